// A block's text as lines for the rewrite of an edit: where its lines are,
// where its values stand in a line, and the text with lines changed.
#include <algorithm>

#include "world/block_lines.h"
#include "world/world.h"

namespace {

std::string indent_of(std::string_view line)
{
    size_t k = 0;
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
        k++;
    return std::string(line.substr(0, k));
}

} // namespace

// The result holds views into text, so the caller's text must outlive it. Lines are split first;
// the field area is then narrowed by scanning for the word that closes it.
block_text split_block(std::string_view text)
{
    block_text b;
    b.text = text;
    for (size_t at = 0; at < text.size();) {
        text_line l = line_at(text, at, int(b.lines.size()));
        b.lines.push_back(l);
        at = l.next();
    }
    // Stands when neither "end" nor "options" turns up: every line may then hold fields.
    b.body_end = int(b.lines.size());
    bool indent_found = false;
    for (size_t k = 1; k < b.lines.size(); k++) {
        map_line l = split_map_line(b.lines[k].text);
        if (l.word.empty())
            continue;
        if (same_word(l.word, "end")) {
            b.end_line = int(k);
            b.body_end = int(k);
            break;
        }
        // What follows an options word is option lines up to the end.
        if (same_word(l.word, "options")) {
            b.body_end = int(k);
            break;
        }
        // Only the first line with a word that is neither closer nor options sets the indent;
        // blank and comment lines don't count.
        if (!indent_found)
            b.indent = indent_of(b.lines[k].text);
        indent_found = true;
    }
    // The first line that has an end decides for new lines; a block with none keeps the "\n"
    // default.
    for (const text_line &l : b.lines)
        if (!l.end.empty()) {
            b.eol = l.end;
            break;
        }
    return b;
}

// Every at counts lines of the original block, so changes don't shift one another. Several inserts
// at one place come out in the order given.
std::string with_changes(const block_text &b, const std::vector<line_change> &changes)
{
    std::string out;
    out.reserve(b.text.size() + 64);
    bool open_line = false;  // the text so far ends inside a line
    // With "box\nend" and an insert at 2, "end" has no line end, so b.eol goes in before the new
    // text instead of joining the two.
    auto add_line = [&](std::string_view text, std::string_view end) {
        if (open_line)
            out += b.eol;
        out += text;
        out += end;
        open_line = end.empty();
    };
    // Runs one past the last line so that inserts after it are reached.
    for (size_t k = 0; k <= b.lines.size(); k++) {
        for (const line_change &c : changes)
            if (c.what == line_change::INSERT && size_t(c.at) == k)
                add_line(c.text, b.eol);
        if (k == b.lines.size())
            break;
        const text_line &l = b.lines[k];
        const line_change *change = nullptr;
        // The last replace or remove for a line wins.
        for (const line_change &c : changes)
            if (c.what != line_change::INSERT && size_t(c.at) == k)
                change = &c;
        if (!change)
            add_line(l.text, l.end);
        else if (change->what == line_change::REPLACE)
            add_line(change->text, l.end);
    }
    return out;
}

// Stops at the first value that does not read, so fewer than count spans may come back: "size 4 5"
// with count 3 gives {5,6} and {7,8}.
value_spans number_spans(std::string_view line, int count, bool whole)
{
    value_spans s;
    std::string_view body = line.substr(0, comment_start(line));
    stream_word(body, 0, s.word_begin, s.word_end);
    size_t p = s.word_end;
    for (int k = 0; k < count; k++) {
        size_t at = p;
        float f;
        int n;
        if (whole ? !read_stream_int(body, p, n) : !read_stream_float(body, p, f))
            break;
        // The read starts at the blanks before the value; the span must not include them.
        while (at < p && is_stream_blank(body[at]))
            at++;
        s.values.push_back({at, p});
    }
    return s;
}

// A comment after the values, with the blanks before it; "" for none.
std::string_view comment_after(std::string_view line, size_t from)
{
    size_t hash = comment_start(line);
    if (hash == std::string_view::npos || hash < from)
        return {};
    size_t begin = hash;
    // Stops at from, so the blanks taken never reach into the values.
    while (begin > from && is_stream_blank(line[begin - 1]))
        begin--;
    return line.substr(begin);
}

std::string value_text(const map_object &o, int code, int index, float v)
{
    // A hint whose text no longer reads as v is passed over, so a changed value never gets its old
    // spelling.
    for (const value_hint &h : o.hints) {
        float read;
        if (h.code == code && h.index == index && read_number_text(h.text, read) && read == v)
            return h.text;
    }
    std::string text;
    append_shortest_number(text, v);
    return text;
}
