// The blocks the editor keeps as written: their lines captured as the reader
// meets them, and the name the Object List shows for one.
#include "world/format.h"
#include "world/reading.h"
#include "world/world.h"

// The first word of a line, in lower case: up to a blank or a comment.
static std::string first_word(std::string_view line)
{
    return lower_word(split_map_line(line).word);
}

// The lines of a kept block as written, from its keyword line to the line
// whose first word is its closer ("enddef" for a define, whose inner blocks
// end with "end"; a mesh's own "end", after those of its drawinfo). A block
// that the end of the file cuts off gets its end lines, so that what a save
// writes after it stays outside it.
std::vector<std::string> read_kept_block(block_kind kind)
{
    const std::string end_word = block_rule_of(kind).closer;
    std::vector<std::string> lines{keep_rest()};
    int depth = 0;
    for (;;) {
        std::optional<std::string> line = next_line();
        if (!line)
            break;
        lines.push_back(*line);
        const std::string word = first_word(*line);
        int inner = kind == B_MESH ? mesh_inner_depth(word, depth) : 0;
        if (word == end_word && depth == 0)
            return lines;
        depth = inner;
    }
    while (lines.size() > 1 && only_blanks(lines.back()))
        lines.pop_back();
    // A drawinfo or lod block left open is closed too, or the mesh's end
    // line would close it instead and the next load would add another.
    for (; depth > 0; depth--)
        lines.push_back(block_rule_of(B_LOD).closer);
    lines.push_back(end_word);
    return lines;
}

std::string kept_block_name(const map_object &o)
{
    const std::vector<std::string> &lines = o.block_lines;
    if (lines.empty())
        return "";
    map_line first = split_map_line(lines[0]);
    block_kind kind = block_opened(lower_word(first.word), B_KIND_COUNT);
    if (kind == B_GROUP || kind == B_DEFINE) {
        size_t begin, end;
        stream_word(first.body, first.values_at, begin, end);
        return std::string(first.body.substr(begin, end - begin));
    }
    int inner = 0;
    for (size_t k = 1; k < lines.size(); k++) {
        map_line l = split_map_line(lines[k]);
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
