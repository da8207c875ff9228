// What a Delete of the selected objects takes with them.
#pragma once

#include <vector>

// The slots a Delete of slots marks deleted, in the order it marks them: the
// live objects of slots (a single slot's object even when it already was),
// then the live links that join a teleporter among them that no live
// duplicate carries on (but for those of included files and locked ones).
std::vector<int> slots_deleted_with(const std::vector<int> &slots);
