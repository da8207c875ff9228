// What an edit does to the lines of the block it changed: the rewrite of the
// changed values, and the texts a value typed or moved is written with.
#pragma once

#include <string>

#include "world/object.h"

// ---------------------------------------------------------------- world/block_edit.cpp

// After an edit turned before into after: the lines of the fields whose value
// changed are rewritten, the others stay as the map had them. A block kept
// as text rewrites the lines that place it; the text says what it could not
// take ("" when it took every change).
std::string note_edits(const map_object &before, map_object &after);
// Whether o's transforms are more than its fields can show (two of a kind,
// another order): they are then kept as written, and edited in the text.
bool transforms_kept_as_written(const map_object &o);
// The text of value index of field code as o's lines write it, in the line
// the game reads; "" when its lines have none.
std::string written_value_text(const map_object &o, int code, int index);

// ---------------------------------------------------------------- world/moved_value.cpp

// Value index of field code, held in field, is to be written as text, which
// reads as one number: a value typed into a field. Nothing for other text.
void give_value_text(map_object &o, int code, int index, float &field, const std::string &text);
// Value index of field code, held in field, becomes value, moved from where
// it stood in before by step (a grid step, a turn step; 0 for a value
// mirrored): written with as many decimals as its text before or the step
// has, whichever has more, and the record holds the value of that text.
void set_moved_value(map_object &o, const map_object &before, int code, int index, float &field,
                     double value, double step);
