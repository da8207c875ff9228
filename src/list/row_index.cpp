// The Object List's rows: the listed slots in slot order. A Fenwick tree over
// the slots counts the listed ones, so that the row of a slot and the slot of
// a row are each found in a few steps, however long the list; appending the
// next slot, removing one and putting one back are as quick.
#include <algorithm>

#include "list/list.h"

// The tree's node k (from 1) counts the listed slots k - lowbit(k) .. k - 1.
static int lowbit(int k)
{
    return k & -k;
}

static void add(row_index &ri, int slot, int delta)
{
    for (int k = slot + 1; k <= int(ri.tree.size()); k += lowbit(k))
        ri.tree[k - 1] += delta;
}

// Makes room for slots 0 .. slot: at least twice the room there was, so a map
// listed slot by slot rebuilds the tree only a few times.
static void grow(row_index &ri, int slot)
{
    size_t size = std::max<size_t>(64, ri.listed.size());
    while (size <= size_t(slot))
        size *= 2;
    ri.listed.resize(size, 0);
    ri.tree.assign(size, 0);
    for (size_t k = 1; k <= size; k++) {
        ri.tree[k - 1] += ri.listed[k - 1];
        size_t up = k + lowbit(int(k));
        if (up <= size)
            ri.tree[up - 1] += ri.tree[k - 1];
    }
}

bool row_index_listed(const row_index &ri, int slot)
{
    return slot >= 0 && size_t(slot) < ri.listed.size() && ri.listed[slot];
}

bool row_index_insert(row_index &ri, int slot)
{
    if (slot < 0 || row_index_listed(ri, slot))
        return false;
    if (size_t(slot) >= ri.listed.size())
        grow(ri, slot);
    ri.listed[slot] = 1;
    add(ri, slot, 1);
    ri.rows++;
    return true;
}

bool row_index_erase(row_index &ri, int slot)
{
    if (!row_index_listed(ri, slot))
        return false;
    ri.listed[slot] = 0;
    add(ri, slot, -1);
    ri.rows--;
    return true;
}

int row_index_row(const row_index &ri, int slot)
{
    if (!row_index_listed(ri, slot))
        return -1;
    // The listed slots before it.
    int before = 0;
    for (int k = slot; k > 0; k -= lowbit(k))
        before += ri.tree[k - 1];
    return before;
}

// Slots listed at most this far apart are found by looking at each one.
static const int NEAR_SLOTS = 32;

int row_index_next(const row_index &ri, int slot)
{
    int size = int(ri.listed.size());
    if (slot < -1 || slot >= size)
        return -1;
    for (int s = slot + 1; s < size && s <= slot + NEAR_SLOTS; s++)
        if (ri.listed[s])
            return s;
    // Farther: the row after the listed slots up to this one.
    int through = 0;
    for (int k = slot + 1; k > 0; k -= lowbit(k))
        through += ri.tree[k - 1];
    return row_index_slot(ri, through);
}

int row_index_slot(const row_index &ri, int row)
{
    if (row < 0 || row >= ri.rows)
        return -1;
    // Down the tree from its widest node: the slot after the last prefix of
    // the slots that holds no more than row listed ones.
    int size = int(ri.tree.size());
    int top = 1;
    while (top * 2 <= size)
        top *= 2;
    int pos = 0, left = row;
    for (int step = top; step > 0; step /= 2)
        if (pos + step <= size && ri.tree[pos + step - 1] <= left) {
            pos += step;
            left -= ri.tree[pos - 1];
        }
    return pos;
}
