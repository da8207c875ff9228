// The objects selected together: a mark for every slot and their count. The
// primary one, the last picked, is g.selected: Object Edit shows it, and
// every command of one object acts on it.
#pragma once

#include <cstdint>
#include <vector>

struct selection_set {
    std::vector<uint8_t> marked;  // by slot; slots past its end are not marked
    int count = 0;
};
extern selection_set picked;

bool is_picked(int slot);
void pick_clear();
// Keeps count; a slot outside the table is let be.
void pick_add(int slot);
// The marked slots, in slot order.
std::vector<int> picked_slots();
