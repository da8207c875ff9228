// A map's file read again, taken into the map being edited with as few
// slots changed as it can: the objects alike at the start and at the end of
// the table stay where they are, and the records of the new read replace
// those between them, one slot for one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "world/block_splice.h"

struct reload_plan {
    table_splice splice;
    // The new read's records for the splice's slots and after; nullptr
    // where the slot's object is alike and stays.
    std::vector<std::unique_ptr<map_object>> records;
    // The objects that stay but stand at other lines of the file now: the
    // slot each has once the splice is made, and its line.
    std::vector<std::pair<int, int>> lines;
};

// How d becomes fresh, the same file read again; takes the records it
// needs out of fresh. Objects are alike when they hold the same values and
// lines (their line numbers aside); one of d's deleted objects is alike to
// none, since fresh holds none.
reload_plan plan_reload(const map_document &d, map_document &fresh);

// Makes plan in d: the splice, the lines of the objects that stay, and
// fresh's frame (its text, its tail, what it counted), every object now the
// file's. The slots of the new read's objects that the splice wrote.
std::vector<int> take_reload(map_document &d, reload_plan &plan, const map_document &fresh);
