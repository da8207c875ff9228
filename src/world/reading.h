// What the two halves of the map reader share: the load of a whole file with
// its top-level lines and kept blocks (reader.cpp), and the blocks the editor
// models, read line by line (read_block.cpp).
#pragma once

#include <string>
#include <vector>

#include "wirestead.h"

inline bool reader_at_end()
{
    return g.ch == -1;
}

inline bool reader_line_end(int c)
{
    return c == '\n' || c == '\r';
}

// The comments the tokenizer passed over, taken from it.
std::vector<std::string> take_comments();
// The line of the word or number just read, kept as written up to its end.
std::string keep_rest(FILE *f);
// Reads the block whose keyword the last next_token read (a whole word) into
// o, to its end line.
void read_block(FILE *f, map_object &o);
// Comments that a blank line sets apart from what follows stay at the top
// level instead of going with the next block.
void keep_loose_comments();
