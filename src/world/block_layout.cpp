// What an edit does to the lines a block was read from: each field whose
// value changed is written again in its standard form, on the line of it
// that the game reads last, and its other lines go. Fields left alone keep
// their lines as written, short words and odd values included.
#include <algorithm>
#include <cstring>

#include "world/block_fields.h"
#include "world/format.h"
#include "world/kept_place.h"

namespace {

bool same_numbers(const numbers_of &a, const numbers_of &b)
{
    // Bit for bit: a typed -0 or a value equal to one that does not read is an edit too.
    return a.n == b.n && memcmp(a.v, b.v, sizeof(float) * size_t(a.n)) == 0;
}

bool same_flags(const flag_t *a, const flag_t *b, int n)
{
    return std::equal(a, a + n, b);
}

bool field_changed(const map_object &before, const map_object &after, int code)
{
    if (flag_of(before, code) != flag_of(after, code))
        return true;
    switch (code) {
    case TOK_TEAM: return !same_flags(before.team, after.team, 5);
    case TOK_SAFETY: return !same_flags(before.safety, after.safety, 4);
    case TOK_FROM: return before.from != after.from || before.from_text != after.from_text;
    case TOK_TO: return before.to != after.to || before.to_text != after.to_text;
    default: break;
    }
    return !same_numbers(field_numbers(before, code), field_numbers(after, code)) ||
           field_int(before, code) != field_int(after, code) ||
           field_text(before, code) != field_text(after, code);
}

// What an edited line keeps of the text after its values: a comment, which
// says something to the next reader of the file; the words the game passed
// over go.
std::string comment_of_rest(std::string_view rest)
{
    size_t hash = comment_start(rest);
    // A "#" right after the last value is part of that value's word.
    if (hash == std::string_view::npos || hash == 0)
        return "";
    size_t begin = hash;
    while (begin > 0 && is_stream_blank(rest[begin - 1]))
        begin--;
    return std::string(rest.substr(begin));
}

// The field's lines in o's layout become one line in the standard form,
// where the last of them stood: the game takes that one's values.
void rewrite_field_lines(map_object &o, int code)
{
    const std::vector<layout_line> &old = o.layout.all();
    auto last = std::find_if(old.rbegin(), old.rend(),
                             [code](const layout_line &l) { return l.code == code; });
    if (last == old.rend())
        return;
    layout_line line = *last;
    std::string comment;
    if ((line.flags & LINE_REST) && line.text >= 0)
        comment = comment_of_rest(o.line_texts[size_t(line.text)]);
    line.flags &= LINE_CRLF;
    line.text = -1;
    if (!comment.empty()) {
        line.flags |= LINE_REST;
        line.text = int(o.line_texts.size());
        o.line_texts.push_back(std::move(comment));
    }
    const layout_line *rewritten = &*last;
    std::vector<layout_line> lines;
    for (const layout_line &l : old)
        if (&l == rewritten)
            lines.push_back(line);
        else if (l.code != code)
            lines.push_back(l);
    o.layout = std::move(lines);
}

} // namespace

// A kept block's placement lives in its lines: they are rewritten from the
// lines before had, so that a drag that rewrote them at every step and its
// commit give the same lines.
static std::string note_placing_edits(const map_object &before, map_object &after)
{
    if (after.block_lines.stamp() != before.block_lines.stamp())
        after.block_lines = before.block_lines;
    return kept_apply_place(before, after);
}

std::string note_edits(const map_object &before, map_object &after)
{
    if (after.type == before.type && kept_placed_kind(after))
        return note_placing_edits(before, after);
    if (after.layout.empty() || after.type != before.type)
        return "";
    for (const block_field &f : block_fields(after.type)) {
        // Transforms kept as written are not edited through the fields.
        if (after.transforms_as_written && transform_rank(f.code) >= 0)
            continue;
        if (field_changed(before, after, f.code))
            rewrite_field_lines(after, f.code);
    }
    return "";
}
