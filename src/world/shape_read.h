// The outlines of the blocks kept as text, read from their lines.
#pragma once

#include <string_view>

#include "world/kept_shape.h"

// Reads the block whose lines are given, from its keyword line to its end
// line, as the game reads them: keywords in any case, values one after
// another, those past the first that does not read keeping what they had.
// With faces, the faces as well as the outlines.
kept_shape read_kept_shape(std::string_view text, bool faces = false);
