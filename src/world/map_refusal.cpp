// What no map is: a file the reader would make an empty map of, or a map of
// nothing but lines it passes over, while the user opened something else.
#include "world/format.h"
#include "world/world.h"

namespace {

// Whether a line begins with a word of the map format: a block's, a
// property's, a closer, an include.
bool begins_with_a_map_word(std::string_view line)
{
    std::string word = lower_word(split_map_line(line).word);
    if (word.empty())
        return false;
    if (word == "include" || is_block_closer(word) || keyword_code(word) != 0)
        return true;
    for (int k = 0; k < B_UNKNOWN; k++)
        if (block_opened(word, block_kind(k)) != B_UNKNOWN || word == block_rule_of(block_kind(k)).word)
            return true;
    return false;
}

} // namespace

std::string map_refusal(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return "it holds NUL bytes, as no map's text does";
    // The first line with a word decides for nearly every map: the rest of
    // a large one is not looked at.
    bool content = false;
    for (size_t at = 0; at < text.size();) {
        text_line l = line_at(text, at, 0);
        at = l.next();
        if (split_map_line(l.text).word.empty())
            continue;
        content = true;
        if (begins_with_a_map_word(l.text))
            return "";
    }
    if (content)
        return "not one line of it begins with a word of the map format";
    return "";
}
