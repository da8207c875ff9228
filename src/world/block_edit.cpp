// What an edit does to the lines a block was read from: only the lines of
// the fields it changed. A changed value is rewritten in its own line, which
// keeps its word as written, its indentation, the values the edit left
// alone, what follows the values and its line end; the other lines of the
// same field, which the game reads over, go. A field the block had no line
// for gets one before the block's end, a flag turned off loses its line.
#include <algorithm>
#include <cstring>

#include "world/block_edit.h"
#include "world/block_fields.h"
#include "world/kept_place.h"
#include "world/keyword_codes.h"
#include "world/world.h"

namespace {

bool same_numbers(const numbers_of &a, const numbers_of &b)
{
    // Bit for bit: a typed -0 or a value equal to one that does not read is an edit too.
    return a.n == b.n && memcmp(a.v, b.v, sizeof(float) * size_t(a.n)) == 0;
}

bool field_changed(const map_object &before, const map_object &after, int code)
{
    if (flag_of(before, code) != flag_of(after, code))
        return true;
    switch (code) {
    case TOK_TEAM: return !std::equal(before.team, before.team + 5, after.team);
    case TOK_SAFETY: return !std::equal(before.safety, before.safety + 4, after.safety);
    case TOK_FROM: return before.from != after.from || before.from_text != after.from_text;
    case TOK_TO: return before.to != after.to || before.to_text != after.to_text;
    default: break;
    }
    return !same_numbers(field_numbers(before, code), field_numbers(after, code)) ||
           field_int(before, code) != field_int(after, code) ||
           field_text(before, code) != field_text(after, code);
}

// The work of one rewrite: the block's lines, the object as the edit left
// it, and the changes to the lines.
struct rewrite {
    block_text b;
    const map_object &before;
    const map_object &o;
    std::vector<line_change> changes;
};

// The lines of the block whose field is code, in order.
std::vector<int> lines_of_field(const rewrite &w, int code)
{
    std::vector<int> found;
    for (int k = 1; k < w.b.body_end; k++) {
        map_line l = split_map_line(w.b.lines[size_t(k)].text);
        bool short_word;
        if (!l.word.empty() && line_field(w.o.type, l.word, short_word) == code)
            found.push_back(k);
    }
    return found;
}

// The game reads every zone flag line, and Object Edit shows the first;
// of any other field the last line wins.
bool first_line_counts(const map_object &o, int code)
{
    return o.type == OBJ_ZONE && (code == TOK_FLAG || code == TOK_ZONEFLAG);
}

// ---------------------------------------------------------------- values

// The values of a field as a line writes them, from the edited object.
std::vector<std::string> field_value_texts(const map_object &o, int code)
{
    std::vector<std::string> texts;
    numbers_of n = field_numbers(o, code);
    for (int k = 0; k < n.n; k++)
        texts.push_back(value_text(o, code, k, n.v[k]));
    if (n.n == 0 && (code == TOK_DIVISIONS || code == TOK_RATIO || code == TOK_ANGLE ||
                     code == TOK_COLOR))
        texts.push_back(std::to_string(field_int(o, code)));
    return texts;
}

// The number field's line with the values that changed written anew: each
// value left alone keeps its text and the blanks before it, a value the line
// lacked is added, and what followed the values stays.
std::string rewritten_numbers(const rewrite &w, int code, std::string_view line)
{
    numbers_of was = field_numbers(w.before, code), now = field_numbers(w.o, code);
    std::vector<std::string> texts = field_value_texts(w.o, code);
    bool whole = now.n == 0;
    value_spans s = number_spans(line, int(texts.size()), whole);
    std::string out(line.substr(0, s.word_end));
    size_t at = s.word_end;
    for (size_t k = 0; k < texts.size(); k++) {
        if (k < s.values.size()) {
            auto [begin, end] = s.values[k];
            out += line.substr(at, begin - at);
            bool changed = whole ? field_int(w.before, code) != field_int(w.o, code)
                                 : memcmp(&was.v[k], &now.v[k], sizeof(float)) != 0;
            out += changed ? texts[k] : std::string(line.substr(begin, end - begin));
            at = end;
        } else {
            out += ' ';
            out += texts[k];
        }
    }
    // What follows values read whole stays; the words that spoiled a line
    // read in part give way to the values it lacked, its comment stays.
    out += s.values.size() == texts.size() ? line.substr(at) : comment_after(line, at);
    return out;
}

std::string teams_text(const flag_t *teams, int first, int count)
{
    std::string out;
    for (int k = 0; k < count; k++)
        if (teams[k])
            out += " " + std::to_string(first + k);
    return out;
}

// A link end: the name the map gave while the number is the one the load
// left beside it, else the number.
std::string link_end_text(int value, const rare_text &name, int name_value)
{
    return !name.empty() && value == name_value ? name.str() : std::to_string(value);
}

// The line of a field with its new value, from the line it was read from.
std::string rewritten_line(const rewrite &w, int code, std::string_view line)
{
    const map_object &o = w.o;
    size_t begin, end;
    stream_word(line, 0, begin, end);
    std::string word(line.substr(0, end));
    switch (code) {
    case TOK_TEAM: return word + teams_text(o.team, 0, 5) + std::string(comment_after(line, end));
    case TOK_SAFETY: return word + teams_text(o.safety, 1, 4) + std::string(comment_after(line, end));
    case TOK_FROM:
    case TOK_TO: {
        bool from = code == TOK_FROM;
        std::string value = link_end_text(from ? o.from : o.to, from ? o.from_text : o.to_text,
                                          from ? o.from_text_value : o.to_text_value);
        size_t vb, ve;
        stream_word(line.substr(0, comment_start(line)), end, vb, ve);
        if (vb == ve)
            return word + " " + value + std::string(line.substr(end));
        return std::string(line.substr(0, vb)) + value + std::string(line.substr(ve));
    }
    default: break;
    }
    if (is_text_code(code)) {
        // The text runs from after the one character that follows the word.
        std::string head = end < line.size() ? std::string(line.substr(0, end + 1)) : word + " ";
        return head + std::string(field_text(o, code));
    }
    return rewritten_numbers(w, code, line);
}

// A new line of the field, as the block's other lines stand.
std::string new_line(const rewrite &w, int code)
{
    std::string word = w.b.indent + field_word(code, false);
    if (flag_of(w.o, code) >= 0 && is_flag_code(code))
        return word;
    return rewritten_line(w, code, word);
}

// The rank of line k's transform (spin, shift, shear, scale); -1 for a
// line of another field.
int rank_of_line(const rewrite &w, int k)
{
    map_line l = split_map_line(w.b.lines[size_t(k)].text);
    bool short_word;
    return l.word.empty() ? -1 : transform_rank(line_field(w.o.type, l.word, short_word));
}

// Where a new line of the field goes: before the end line; a transform
// where the order the fields show puts it among the block's transforms,
// so that the game applies them in that order: before the first of a later
// rank, else after the last.
int new_line_place(const rewrite &w, int code)
{
    int rank = transform_rank(code);
    if (rank < 0)
        return w.b.body_end;
    int after_last = -1;
    for (int k = 1; k < w.b.body_end; k++) {
        int other = rank_of_line(w, k);
        if (other > rank)
            return k;
        if (other >= 0)
            after_last = k + 1;
    }
    return after_last >= 0 ? after_last : w.b.body_end;
}

// ---------------------------------------------------------------- fields

void remove_lines(rewrite &w, const std::vector<int> &lines)
{
    for (int k : lines)
        w.changes.push_back({line_change::REMOVE, k, ""});
}

void rewrite_field(rewrite &w, int code)
{
    std::vector<int> lines = lines_of_field(w, code);
    bool first = first_line_counts(w.o, code);
    if (flag_of(w.o, code) == 0) {
        // Turned off: its line goes; of a zone's flags, the one shown.
        remove_lines(w, first && !lines.empty() ? std::vector<int>{lines.front()} : lines);
        return;
    }
    if (lines.empty()) {
        w.changes.push_back({line_change::INSERT, new_line_place(w, code), new_line(w, code)});
        return;
    }
    int target = first ? lines.front() : lines.back();
    w.changes.push_back({line_change::REPLACE, target,
                         rewritten_line(w, code, w.b.lines[size_t(target)].text)});
    if (!first) {
        lines.pop_back();
        remove_lines(w, lines);
    }
}

// A teleporter named on its block line, with no name line: the name there.
bool rewrite_name_on_block_line(rewrite &w)
{
    if (w.o.type != OBJ_TELEPORTER || !lines_of_field(w, TOK_NAME).empty())
        return false;
    std::string_view line = w.b.lines[0].text;
    size_t begin, end, name_begin, name_end;
    stream_word(line, 0, begin, end);
    std::string_view body = line.substr(0, comment_start(line));
    stream_word(body, end, name_begin, name_end);
    if (name_begin == name_end)
        return false;
    // A name taken away goes with the blanks before it.
    std::string text = w.o.name_from_map ? std::string(line.substr(0, name_begin)) + w.o.name
                                         : std::string(line.substr(0, end));
    text += line.substr(name_end);
    w.changes.push_back({line_change::REPLACE, 0, text});
    return true;
}

// A new type changes the word of the block line.
void rewrite_block_word(rewrite &w)
{
    std::string_view line = w.b.lines[0].text;
    size_t begin, end;
    stream_word(line, 0, begin, end);
    const char *word = block_keyword(w.o.type);
    w.changes.push_back({line_change::REPLACE, 0, std::string(line.substr(0, begin)) + (word ? word : "") +
                                                      std::string(line.substr(end))});
}

// Whether the block's transforms are what the fields can show: at most one
// of each kind, in the order spin, shift, shear, scale, each read whole.
bool transforms_fit_fields(const rewrite &w)
{
    int last_rank = -1;
    for (int k = 1; k < w.b.body_end; k++) {
        int rank = rank_of_line(w, k);
        if (rank < 0)
            continue;
        int count = rank == transform_rank(TOK_SPIN) ? 4 : 3;
        if (rank <= last_rank || int(number_spans(w.b.lines[size_t(k)].text, count, false).values.size()) < count)
            return false;
        last_rank = rank;
    }
    return true;
}

std::string rewrite_fields(const map_object &before, const map_object &after)
{
    rewrite w{split_block(after.lines.view()), before, after, {}};
    if (w.b.lines.empty())
        return std::string(after.lines.view());
    if (after.type != before.type)
        rewrite_block_word(w);
    bool transforms = transforms_fit_fields(w);
    for (const block_field &f : block_fields(after.type)) {
        if (!field_changed(before, after, f.code))
            continue;
        // Transforms the fields cannot show are changed in the text alone.
        if (!transforms && transform_rank(f.code) >= 0)
            continue;
        if (f.code == TOK_NAME && rewrite_name_on_block_line(w))
            continue;
        rewrite_field(w, f.code);
    }
    return w.changes.empty() ? std::string(after.lines.view()) : with_changes(w.b, w.changes);
}

} // namespace

bool transforms_kept_as_written(const map_object &o)
{
    rewrite w{split_block(o.lines.view()), o, o, {}};
    return !w.b.lines.empty() && !transforms_fit_fields(w);
}

std::string written_value_text(const map_object &o, int code, int index)
{
    rewrite w{split_block(o.lines.view()), o, o, {}};
    std::vector<int> lines = lines_of_field(w, code);
    if (lines.empty())
        return "";
    std::string_view line = w.b.lines[size_t(first_line_counts(o, code) ? lines.front() : lines.back())].text;
    value_spans s = number_spans(line, index + 1, field_numbers(o, code).n == 0);
    if (size_t(index) >= s.values.size())
        return "";
    auto [begin, end] = s.values[size_t(index)];
    return std::string(line.substr(begin, end - begin));
}

std::string rewritten_lines(const map_object &before, const map_object &after)
{
    return rewrite_fields(before, after);
}

std::string note_edits(const map_object &before, map_object &after)
{
    std::string why;
    if (after.type == before.type && kept_placed_kind(after)) {
        // The placement lives in the lines: they are rewritten from the lines
        // before had, so that a drag that rewrote them at every step and its
        // commit give the same lines.
        after.lines = before.lines;
        why = kept_apply_place(before, after);
    } else if (!after.lines.empty() && !type_kept_as_text(after.type)) {
        std::string text = rewrite_fields(before, after);
        if (std::string_view(text) != after.lines.view())
            after.lines = own_piece(std::move(text));
    }
    after.hints.clear();
    return why;
}
