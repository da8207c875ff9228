// The name of a block kept as text, as the Object List shows it.
#pragma once

#include <string>

#include "world/object.h"

// The name the Object List shows for a kept block: the define a group places,
// a define's own name, else the block's name line; "" when it has none.
std::string kept_block_name(const map_object &o);
