// Reading a block the editor models, line by line as the game reads it: a
// property takes its values from its own line and nothing else, a keyword
// is a whole word in the case the game reads it. The lines stay as they are
// in the document's text; the fields hold what the game reads from them.
#include <algorithm>
#include <climits>

#include "world/block_fields.h"
#include "world/format.h"
#include "world/keyword_codes.h"
#include "world/reading.h"
#include "world/world.h"

namespace {

// ---------------------------------------------------------------- values

// The world size is a whole number; truncate toward zero and keep it in range.
int truncate_size(float v)
{
    if (v <= float(INT_MIN))
        return INT_MIN;
    if (v >= float(INT_MAX))
        return INT_MAX;
    return int(v);
}

// Reads the values of a numbers line from p on, storing each where the
// table keeps it as it reads, the others keeping what they had.
void read_number_values(map_document &d, map_object &o, const property_rule &rule,
                        std::string_view values, size_t p)
{
    const field_access &f = rule.field;
    if (f.kind == WHOLE_VALUE) {
        read_stream_int(values, p, *f.whole(o));
        return;
    }
    for (int k = 0; k < rule.takes.max; k++) {
        float v;
        if (!read_stream_float(values, p, v))
            return;
        *f.number(o, k) = v;
        if (f.flag)
            *f.flag(o) = 1;
    }
    // The object keeps the world's size as read, so that a save gives the
    // game the same world; the document's boundary takes the whole number.
    if (o.type == OBJ_WORLD && rule.code == TOK_SIZE)
        d.world_size = truncate_size(o.world_size);
}

// The whole numbers of a team or safety line: number lo + k sets flags[k]
// and has, for k below count. False when a value does not read.
bool read_team_values(std::string_view values, size_t &p, flag_t *flags, int lo, int count,
                      flag_t &has)
{
    int n;
    while (read_stream_int(values, p, n)) {
        if (n >= lo && n < lo + count) {
            flags[n - lo] = 1;
            has = 1;
        }
    }
    return only_blanks(values.substr(p));
}

bool is_number_word(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
}

// from or to: a face number, or the name of a teleporter and its face
// ("portal:f"), kept as text together with the number the field then holds.
bool read_link_end(std::string_view values, size_t &p, int &field, rare_text &text, int &text_value)
{
    size_t begin, end;
    stream_word(values, p, begin, end);
    if (begin == end)
        return false;
    std::string_view word = values.substr(begin, end - begin);
    if (!is_number_word(word)) {
        text = std::string(word);
        text_value = field;
        p = end;
        return true;
    }
    int v;
    if (!read_stream_int(values, p, v))
        return false;
    field = v;
    text = "";
    return true;
}


// ---------------------------------------------------------------- lines

// A text property: the text starts after the one character that follows the
// keyword and runs to the end of the line. A keyword alone on its line has
// an empty text. Of a zone's zoneflag lines, which the game reads every one
// of, the first is the field's, as of its flag lines.
void read_text_line(map_object &o, const property_rule &rule, std::string_view line, size_t word_end)
{
    std::string text(word_end < line.size() ? line.substr(word_end + 1) : std::string_view());
    const field_access &f = rule.field;
    bool first = !read_keyword(o, rule.code);
    mark_keyword(o, rule.code);
    if (first || o.type != OBJ_ZONE || rule.code != TOK_ZONEFLAG) {
        f.set_text(o, text);
        *f.flag(o) = 1;
    }
    if (f.log)
        log_printf(f.log, text.c_str());
}

// Reads the values of a field line, echoing it.
void read_values_line(reading &r, map_object &o, const property_rule &rule, std::string_view values,
                      size_t end, echo_line &e)
{
    switch (rule.field.kind) {
    case TEAM_NUMBERS:
        if (rule.code == TOK_TEAM) {
            echo_team_numbers(e, r.echo, "team color %i \n");
            read_team_values(values, end, o.team, 0, 5, o.has_team);
        } else {
            echo_team_numbers(e, r.echo, "safety zone %i \n");
            read_team_values(values, end, o.safety, 1, 4, o.has_safety);
        }
        return;
    case LINK_END: {
        bool from = rule.code == TOK_FROM;
        read_link_end(values, end, from ? o.from : o.to, from ? o.from_text : o.to_text,
                      from ? o.from_text_value : o.to_text_value);
        break;
    }
    case FLAG_WORD: *rule.field.flag(o) = 1; break;
    default: read_number_values(r.d, o, rule, values, end); break;
    }
    echo_rest_of_line(e, r.echo);
}

void read_field_line(reading &r, map_object &o, int code, std::string_view line, size_t word_end,
                     echo_line &e)
{
    const property_rule &rule = *field_rule(o.type, code);
    if (rule.field.kind == TEXT_VALUE) {
        if (!echo_at_line_end(e))
            echo_finish_line(e);
        read_text_line(o, rule, line, word_end);
        return;
    }
    mark_keyword(o, code);
    std::string_view values = line.substr(0, comment_start(line));
    read_values_line(r, o, rule, values, std::min(word_end, values.size()), e);
}

// ---------------------------------------------------------------- options

// Whether an options line ends its block: "end" in any case, indented or
// not, with nothing after it but blanks or a comment. A line such as
// "  end of nothing" is an option like any other.
bool ends_options(std::string_view line)
{
    size_t begin, end;
    stream_word(line, 0, begin, end);
    if (!same_word(line.substr(begin, end - begin), "end"))
        return false;
    size_t rest = end;
    while (rest < line.size() && is_stream_blank(line[rest]))
        rest++;
    return rest == line.size() || line[rest] == '#';
}

// An option line as the options keep it: zero bytes left out.
std::string without_zero_bytes(std::string_view line)
{
    std::string text;
    for (char c : line)
        if (c != 0)
            text += c;
    return text;
}

// One option line, rest of line l; true when it ends the block. A last line
// without a line end is no option: only an end line there ends the block.
bool read_option_line(reading &r, map_object &o, const text_line &l, std::string_view rest,
                      bool &closed)
{
    std::string line = without_zero_bytes(rest);
    if (ends_options(line)) {
        // A comment on the end line stays in the block, as a comment line
        // among the options is kept.
        size_t hash = line.find('#');
        if (hash != std::string::npos && !l.end.empty())
            set_option(o, r.d.n_options++, line.substr(hash) + (l.end == "\r\n" ? "\r" : ""));
        closed = true;
        return true;
    }
    if (l.end.empty())
        return true;
    set_option(o, r.d.n_options, line + (l.end == "\r\n" ? "\r" : ""));
    log_printf("\noption: %s", line.c_str());
    r.d.n_options++;
    return false;
}

// Reads option lines into o up to the line that ends the block, the first
// of them the rest of the line of the options word, after the one character
// that follows it. Where the block's lines end.
size_t read_options(reading &r, map_object &o, const text_line &line, echo_line &e, size_t block_begin)
{
    size_t begin, word_end;
    stream_word(line.text, 0, begin, word_end);
    bool closed = false, done = false;
    size_t end = line.next();
    if (word_end < line.text.size()) {
        echo_finish_line(e);
        done = read_option_line(r, o, line, line.text.substr(word_end + 1), closed);
    }
    while (!done && more_lines(r)) {
        text_line l = take_line(r);
        echo_line le = echo_of(r, l);
        echo_whole_line(le);
        done = read_option_line(r, o, l, l.text, closed);
        end = l.next();
    }
    echo_set_token(r.echo, TOK_END);
    if (closed)
        return end;
    o.unclosed = 1;
    return end_of_cut_block(r.text, block_begin);
}

// ---------------------------------------------------------------- the block

// What a line of the block's body holds, as the game reads it.
enum line_read { LINE_GOES_ON, LINE_ENDS_BLOCK };

// A line that the reader does not handle: it stays in the block as it is.
void pass_unknown_line(echo_line &e)
{
    if (!echo_at_line_end(e))
        echo_finish_line(e);
    log_printf("\nmissing, parse error\n");
}

// One line of the block, from its first word as the game reads it.
line_read read_body_line(reading &r, map_object &o, const text_line &l, echo_line &e)
{
    size_t begin, end;
    stream_word(l.text, 0, begin, end);
    std::string_view word = l.text.substr(begin, end - begin);
    if (word.empty() || word[0] == '#')
        return LINE_GOES_ON;
    if (same_word(word, "end")) {
        echo_rest_of_line(e, r.echo);
        return LINE_ENDS_BLOCK;
    }
    bool short_word = false;
    int code = line_field(o.type, word, short_word);
    if (code == 0 || (code == TOK_FLAG && o.type == OBJ_ZONE && read_keyword(o, TOK_FLAG))) {
        pass_unknown_line(e);
        return LINE_GOES_ON;
    }
    read_field_line(r, o, code, l.text, end, e);
    return LINE_GOES_ON;
}

// The block's lines after its block line, up to its end line.
size_t read_body(reading &r, map_object &o, size_t block_begin)
{
    while (more_lines(r)) {
        text_line l = take_line(r);
        echo_line e = echo_of(r, l);
        echo_next_token(e, r.echo, false);
        // Lines without a word or a number before a comment are passed over,
        // but for a last line that the end of the file cuts off, which is
        // read whatever it holds.
        if (!echo_finds_token(l.text) && (!l.end.empty() || only_blanks(l.text)))
            continue;
        size_t begin, end;
        stream_word(l.text, 0, begin, end);
        if (same_word(l.text.substr(begin, end - begin), "options")) {
            mark_keyword(o, TOK_OPTIONS);
            return read_options(r, o, l, e, block_begin);
        }
        if (read_body_line(r, o, l, e) == LINE_ENDS_BLOCK)
            return l.next();
    }
    o.unclosed = 1;
    return end_of_cut_block(r.text, block_begin);
}

// The block's type, and the count of its kind in the load.
void count_block(map_document &d, map_object &o, block_kind kind)
{
    o.type = block_rule_of(kind).type;
    switch (o.type) {
    case OBJ_BOX: d.n_boxes++; break;
    case OBJ_PYRAMID: d.n_pyramids++; break;
    case OBJ_BASE: d.n_bases++; break;
    case OBJ_TELEPORTER: o.tele_num = ++d.n_teleporters; break;
    case OBJ_LINK: d.n_links++; break;
    case OBJ_ZONE: d.n_zones++; break;
    case OBJ_WORLD: d.got_world = 1; break;
    default: break;
    }
    o.name_from_map = 0;
}

// What follows the block word on its line: the game reads none of it but a
// teleporter's name, the word after the block word.
void read_block_line(map_object &o, const text_line &line, echo_line &e, echo_state &s)
{
    size_t begin, end;
    stream_word(line.text, 0, begin, end);
    size_t keyword_end = end;
    echo_skip_blanks(e);
    if (!echo_at_line_end(e)) {
        if (o.type != OBJ_TELEPORTER && echo_at_word(e))
            echo_next_token(e, s, true);
        if (!echo_at_line_end(e))
            echo_finish_line(e);
    }
    stream_word(line.text, keyword_end, begin, end);
    if (o.type == OBJ_TELEPORTER && begin < end) {
        o.name = std::string(line.text.substr(begin, end - begin));
        o.name_from_map = 1;
        log_printf("\nobject name: %s\n", o.name.c_str());
    }
}

} // namespace

size_t read_block(reading &r, map_object &o, block_kind kind, const text_line &block_line,
                  echo_line &e)
{
    count_block(r.d, o, kind);
    if (o.type == OBJ_OPTIONS)
        return read_options(r, o, block_line, e, block_line.begin);
    read_block_line(o, block_line, e, r.echo);
    return read_body(r, o, block_line.begin);
}
