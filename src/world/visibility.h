// What the user sets aside to work in a crowded map: objects hidden and
// locked one by one, and whole kinds of objects hidden (View > Show). It is
// the user's view of the map, not the map: no undo step records it, no save
// writes it, and it leaves the unsaved mark alone. Every part that draws,
// picks, frames or selects objects, and every command that changes them,
// asks here.
#pragma once

#include <cstdint>
#include <vector>

#include "world/object.h"

// The kinds View > Show lists, in its order. An included object belongs to
// its type's kind and to KIND_INCLUDED; a type Show does not list (materials,
// defines, options...) to none.
enum show_kind {
    KIND_BOXES, KIND_PYRAMIDS, KIND_BASES, KIND_TELEPORTERS, KIND_ZONES, KIND_MESH_SHAPES,
    KIND_MESHES, KIND_GROUPS, KIND_ARCS, KIND_CONES, KIND_SPHERES, KIND_TETRAS,
    KIND_INCLUDED, KIND_LINKS,
    KIND_COUNT
};
constexpr int KIND_NONE = -1;

// The marks a slot bears.
enum : uint8_t { MARK_HIDDEN = 1, MARK_LOCKED = 2 };

struct visibility_state {
    std::vector<uint8_t> marks;  // by slot; slots past its end bear none
    int hidden_marks = 0, locked_marks = 0;  // slots that bear each mark
    flag_t kind_shown[KIND_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The flag a kind is shown by where it is not its own kind_shown: zones
    // and links are the map view's display toggles (z and l), which the
    // application points these at when it starts.
    flag_t *toggle[KIND_COUNT] = {};
};
extern visibility_state seen;

// ---------------------------------------------------------------- world/visibility.cpp

// The kind of o's type, KIND_NONE for a type Show does not list.
int kind_of(const map_object &o);
// The flag that shows kind k: 1 while its objects are shown.
flag_t &kind_flag(int k);
// Whether o is hidden by its kind: its type's, or, read from an included
// file, the included objects'. With toggles, also by the view's display
// toggles of zones and links.
bool hidden_by_kind(const map_object &o, bool toggles);

inline bool slot_bears(int slot, uint8_t mark)
{
    return slot >= 0 && size_t(slot) < seen.marks.size() && (seen.marks[size_t(slot)] & mark);
}
// Whether the object o in slot is hidden: by its own mark or by its kind,
// the display toggles' too. A hidden object is not drawn, picked or framed.
inline bool object_hidden(int slot, const map_object &o)
{
    return (seen.hidden_marks && slot_bears(slot, MARK_HIDDEN)) || hidden_by_kind(o, true);
}
// Whether the user set it aside: hidden by its own mark or by a kind of View
// > Show other than the display toggles z and l, which hide zones and links
// from the drawing only (links start hidden). An object set aside also
// leaves the selection, and n, b, Ctrl+A and Select Same pass over it.
inline bool object_set_aside(int slot, const map_object &o)
{
    return (seen.hidden_marks && slot_bears(slot, MARK_HIDDEN)) || hidden_by_kind(o, false);
}
// The same for the object in slot of the map being edited; false for an empty slot.
bool slot_hidden(int slot);
bool slot_set_aside(int slot);
inline bool slot_locked(int slot)
{
    return seen.locked_marks && slot_bears(slot, MARK_LOCKED);
}

// Gives slot the mark or takes it away; true when that changed it.
bool set_mark(int slot, uint8_t mark, bool on);
// Takes mark from every slot; the slots it was taken from.
std::vector<int> clear_marks(uint8_t mark);
// A new object in slot: whatever the slot's last object bore goes with it.
void forget_slot(int slot);
// The objects from slot at on moved by by slots (up to make room for new
// blocks, down when that is undone): their marks go with them. Moving up
// leaves the slots opened unmarked; moving down drops the marks of the by
// slots below at, whose objects went.
void move_marks(int at, int by);
// Nothing hidden or locked and every kind of its own shown; the display
// toggles the kinds of zones and links are shown by are the view's to reset.
void visibility_reset();

// How many objects of the map are set aside (hidden by a mark or by their
// kind, but for the display toggles) and how many locked, of those not
// deleted.
struct seen_counts {
    int hidden = 0, locked = 0;
};
seen_counts count_seen();
