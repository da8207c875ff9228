// What the two halves of the writer share: the whole map (writer.cpp) and
// the blocks of the objects the editor models (block_write.cpp).
#pragma once

#include <string>

#include "wirestead.h"

// Where each teleporter the save writes stands among them, for the face
// numbers of links: worked out once before the blocks are written. A copy
// writes the objects of included files too (with_included).
void place_teleporters(bool with_included = false);
// Whether o is a block a map can hold: live, and of a type a map holds.
bool is_block(const map_object &o);
// Whether a save writes o: a block of the map's own, not of an included file.
bool is_written(const map_object &o);
// Appends o's block to out, with the comments before it and the blank lines
// after it.
void write_object(std::string &out, const map_object &o);
// The line end of lines a save writes anew: that of the map's first line.
const char *new_line_end();
