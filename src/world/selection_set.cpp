// The selection set's marks.
#include "world/selection_set.h"

#include <algorithm>

#include "world/document.h"

// Keeps one byte per slot beside a running count that must equal the number of marks, because
// clearing and listing rely on it to stop early.
selection_set picked;

bool is_picked(int slot)
{
    return slot >= 0 && size_t(slot) < picked.marked.size() && picked.marked[slot];
}

void pick_clear()
{
    // Only as far as marks were made: a clear of one selected object stays cheap.
    if (picked.count)
        std::fill(picked.marked.begin(), picked.marked.end(), 0);
    picked.count = 0;
}

void pick_add(int slot)
{
    // A repeated add ends here; counting slot 5 twice would leave count at 2 with one mark.
    if (slot < 0 || slot >= MAX_OBJECTS || is_picked(slot))
        return;
    if (picked.marked.size() <= size_t(slot))
        picked.marked.resize(MAX_OBJECTS, 0);
    picked.marked[slot] = 1;
    picked.count++;
}

std::vector<int> picked_slots()
{
    std::vector<int> out;
    out.reserve(picked.count);
    // With slots 2 and 5 marked, the scan ends after slot 5.
    for (size_t i = 0; i < picked.marked.size() && int(out.size()) < picked.count; i++)
        if (picked.marked[i])
            out.push_back(int(i));
    return out;
}

static bool live(int i)
{
    return i >= 0 && i <= doc.last && i < MAX_OBJECTS && doc.objs[i] && !doc.objs[i]->deleted;
}

bool primary_exists()
{
    int primary = picked.primary;
    return primary >= 0 && primary < MAX_OBJECTS && doc.objs[primary];
}

std::vector<int> selected_slots()
{
    // A primary object set without the selection's commands (a test, an old
    // caller) that is not in the set stands alone: the set is one it has left.
    int primary = picked.primary;
    if (primary_exists() && !is_picked(primary))
        return {primary};
    std::vector<int> out;
    for (int i : picked_slots())
        if (live(i) || i == primary)
            out.push_back(i);
    return out;
}

bool drawn_selected(int i)
{
    return i == picked.primary || (is_picked(i) && is_picked(picked.primary));
}
