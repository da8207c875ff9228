// The rewrite of a block's lines after an edit of its fields.
#pragma once

#include <string>

#include "world/block_lines.h"
#include "world/object.h"

// The lines of after, a block read from a map, once the changes from
// before are written into them (note_edits without the record's change).
std::string rewritten_lines(const map_object &before, const map_object &after);
