// The blocks the editor keeps as written: where their lines end as the
// reader meets them, and the name the Object List shows for one.
#include <algorithm>

#include "world/format.h"
#include "world/reading.h"
#include "world/world.h"

// The first word of a line, in lower case: up to a blank or a comment.
static std::string first_word(std::string_view line)
{
    return lower_word(split_map_line(line).word);
}

// A kept block runs from its block line to the line whose first word is its
// closer ("enddef" for a define, whose inner blocks end with "end"; a mesh's
// own "end", after those of its drawinfo and lod blocks). A block that the
// end of the file cuts off is closed by a save, its inner blocks first, so
// that what follows it stays outside it.
size_t read_kept_block(reading &r, map_object &o, block_kind kind, const text_line &block_line,
                       echo_line &e)
{
    o.type = block_rule_of(kind).type;
    echo_finish_line(e);
    const std::string end_word = block_rule_of(kind).closer;
    int depth = 0;
    while (more_lines(r)) {
        text_line l = take_line(r);
        echo_line line_echo = echo_of(r, l);
        echo_whole_line(line_echo);
        const std::string word = first_word(l.text);
        int inner = kind == B_MESH ? mesh_inner_depth(word, depth) : 0;
        if (word == end_word && depth == 0)
            return l.next();
        depth = inner;
    }
    o.unclosed = uint8_t(std::min(depth + 1, 255));
    return end_of_cut_block(r.text, block_line.begin);
}

std::string kept_block_name(const map_object &o)
{
    std::string_view text = o.lines.view();
    if (text.empty())
        return "";
    text_line block_line = line_at(text, 0, 1);
    map_line first = split_map_line(block_line.text);
    block_kind kind = block_opened(lower_word(first.word), B_KIND_COUNT);
    if (kind == B_GROUP || kind == B_DEFINE) {
        size_t begin, end;
        stream_word(first.body, first.values_at, begin, end);
        return std::string(first.body.substr(begin, end - begin));
    }
    int inner = 0;
    for (size_t at = block_line.next(); at < text.size();) {
        text_line line = line_at(text, at, 0);
        at = line.next();
        map_line l = split_map_line(line.text);
        std::string word = lower_word(l.word);
        if (word.empty())
            continue;
        int deeper = mesh_inner_depth(word, inner);
        if (word == block_rule_of(B_FACE).word || deeper > inner)
            inner++;
        else if (inner > 0 && (word == "end" || word == block_rule_of(B_FACE).closer))
            inner--;
        else if (inner == 0 && word == "name")
            return std::string(text_after_word(l));
        else if (inner == 0 && word == "end")
            break;
    }
    return "";
}
