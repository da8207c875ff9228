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
    bool content = false, map_word = false;
    for_each_map_line(text, [&](int, std::string_view line) {
        if (map_word || split_map_line(line).word.empty())
            return;
        content = true;
        map_word = begins_with_a_map_word(line);
    });
    if (content && !map_word)
        return "not one line of it begins with a word of the map format";
    return "";
}
