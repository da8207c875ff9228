// The check of the map being edited, as its save would write it now.
#pragma once

#include <string>
#include <vector>

#include "world/check.h"

// A problem of the map as a save would write it now, and the slot of the
// object it lies in (-1 for none).
struct object_problem {
    map_problem problem;
    int slot;
    bool mended = false;  // the next save mends it: it closes a block left open
};
// Checks the map as it stands, as --check would check its saved file (the
// includes looked for in folder); the editor's objects stay as they are.
std::vector<object_problem> check_map_as_it_stands(const std::string &folder);
