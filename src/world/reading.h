// What the parts of the map reader share: the blocks and top-level lines of
// a map (reader.cpp), the whole file (read_file.cpp), the blocks kept as
// written (kept_block.cpp), and the blocks the editor models, read line by
// line (read_block.cpp, read_layout.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/format.h"
#include "wirestead.h"
#include "world/world.h"

inline bool reader_at_end()
{
    return g.lex.ch == -1;
}

inline bool reader_line_end(int c)
{
    return c == '\n' || c == '\r';
}

// The comments the tokenizer passed over, taken from it.
std::vector<std::string> take_comments();
// The line of the word or number just read, kept as written up to its end.
std::string keep_rest();
// Reads the block of kind, a block the editor models, whose keyword the last
// next_token read (a whole word) into o, to its end line.
void read_block(map_object &o, block_kind kind);
// Comments that a blank line sets apart from what follows stay at the top
// level instead of going with the next block.
void keep_loose_comments();
// Whether the last read_object found a block. The loader's final pass
// normally finds none and leaves an empty object behind; when the map's last
// "end" is the file's last byte, the pass that read the last block is the
// final one and its object must stay.
bool read_found_block();

// ---------------------------------------------------------------- kept_block.cpp

// The lines of a kept block of kind as written, from its keyword line, the
// current line, to its end line.
std::vector<std::string> read_kept_block(block_kind kind);

// ---------------------------------------------------------------- read_layout.cpp

// Keeps text among o's line texts; its index there.
int add_text(map_object &o, std::string text);
// Notes the line just read in o's layout.
void note_line(map_object &o, uint8_t code, bool crlf, uint8_t flags = 0, int text = -1);
// A line kept as written: with the CR of its CR LF line end.
std::string as_written(std::string_view line, bool crlf);
// Reads option lines into o up to the line that ends the block. The slots
// count over the whole map.
void read_options(map_object &o);
// The game applies every transform in the order written: when the fields
// cannot show them, each line is kept as written.
void settle_transforms(map_object &o, const std::vector<std::string> &transform_lines);
