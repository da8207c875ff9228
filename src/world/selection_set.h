// The objects selected together: a mark for every slot and their count, and
// the primary one, the last picked: Object Edit shows it, and every command
// of one object acts on it. What selects is the application's (app/selection.h);
// every window reads the selection here.
#pragma once

#include <cstdint>
#include <vector>

struct selection_set {
    std::vector<uint8_t> marked;  // by slot; slots past its end are not marked
    int count = 0;
    int primary = 0;  // the primary object's slot; -1 for none
};
extern selection_set picked;

bool is_picked(int slot);
void pick_clear();
// Keeps count; a slot outside the table is let be.
void pick_add(int slot);
// The marked slots, in slot order.
std::vector<int> picked_slots();

// Whether the primary object's slot holds an object, live or deleted.
bool primary_exists();
// The objects selected, in slot order: the live ones of the set and the
// primary one (live or deleted), or that one alone when the set lacks it.
std::vector<int> selected_slots();
// Whether object i is drawn as selected: the primary one, and the others of
// the set that holds it.
bool drawn_selected(int i);
