// The marks of hidden and locked objects, by slot, and the kinds shown.
#include "world/visibility.h"

#include <algorithm>

#include "world/document.h"

visibility_state seen;

static_assert(KIND_COUNT == 14, "every kind is shown at the start: kind_shown names each");

int kind_of(const map_object &o)
{
    switch (o.type) {
    case OBJ_BOX: return KIND_BOXES;
    case OBJ_PYRAMID: return KIND_PYRAMIDS;
    case OBJ_BASE: return KIND_BASES;
    case OBJ_TELEPORTER: return KIND_TELEPORTERS;
    case OBJ_ZONE: return KIND_ZONES;
    case OBJ_MESHBOX: case OBJ_MESHPYR: return KIND_MESH_SHAPES;
    case OBJ_MESH: return KIND_MESHES;
    case OBJ_GROUP: return KIND_GROUPS;
    case OBJ_ARC: return KIND_ARCS;
    case OBJ_CONE: return KIND_CONES;
    case OBJ_SPHERE: return KIND_SPHERES;
    case OBJ_TETRA: return KIND_TETRAS;
    case OBJ_LINK: return KIND_LINKS;
    default: return KIND_NONE;
    }
}

flag_t &kind_flag(int k)
{
    // The reference is to the live flag, so writing through it for a kind with a toggle changes
    // the view's own flag.
    return seen.toggle[k] ? *seen.toggle[k] : seen.kind_shown[k];
}

bool hidden_by_kind(const map_object &o, bool toggles)
{
    int k = kind_of(o);
    // KIND_NONE is ruled out first because -1 must not index the arrays. A link whose toggle is 0
    // is hidden when toggles is true but not when it is false; the included test applies either
    // way.
    return (k != KIND_NONE && (toggles || !seen.toggle[k]) && !kind_flag(k)) ||
           (o.included && !kind_flag(KIND_INCLUDED));
}

static const map_object *object_in(int slot)
{
    const object_table &objs = doc.objs;
    return slot >= 0 ? objs[size_t(slot)].get() : nullptr;
}

bool slot_hidden(int slot)
{
    const map_object *o = object_in(slot);
    return o && object_hidden(slot, *o);
}

bool slot_set_aside(int slot)
{
    const map_object *o = object_in(slot);
    return o && object_set_aside(slot, *o);
}

static int &count_of(uint8_t mark)
{
    return mark == MARK_HIDDEN ? seen.hidden_marks : seen.locked_marks;
}

bool set_mark(int slot, uint8_t mark, bool on)
{
    // An unchanged mark returns here, which keeps the counts exact. A slot past the end of the
    // marks bears none, so only setting a mark gets as far as growing them.
    if (slot < 0 || slot >= MAX_OBJECTS || slot_bears(slot, mark) == on)
        return false;
    // Growth at least doubles, up to the table's size: with 100 marks, slot 150 gives max(200,
    // 151) = 200.
    if (size_t(slot) >= seen.marks.size())
        seen.marks.resize(std::min<size_t>(MAX_OBJECTS, std::max<size_t>(2 * seen.marks.size(), size_t(slot) + 1)));
    uint8_t &m = seen.marks[size_t(slot)];
    m = on ? uint8_t(m | mark) : uint8_t(m & ~mark);
    count_of(mark) += on ? 1 : -1;
    return true;
}

std::vector<int> clear_marks(uint8_t mark)
{
    std::vector<int> out;
    // set_mark lowers the count at each hit, so the walk stops right after the last slot that
    // bears the mark.
    for (size_t i = 0; i < seen.marks.size() && count_of(mark) > 0; i++)
        if (seen.marks[i] & mark) {
            set_mark(int(i), mark, false);
            out.push_back(int(i));
        }
    return out;
}

void forget_slot(int slot)
{
    set_mark(slot, MARK_HIDDEN, false);
    set_mark(slot, MARK_LOCKED, false);
}

void move_marks(int at, int by)
{
    std::vector<uint8_t> &m = seen.marks;
    // Past the end of the marks every slot bears none: nothing moves there.
    size_t from = size_t(std::max(0, by > 0 ? at : at + by));
    if (by == 0 || from >= m.size())
        return;
    if (by > 0) {
        m.insert(m.begin() + at, size_t(by), uint8_t(0));
        if (m.size() > size_t(MAX_OBJECTS))
            m.resize(size_t(MAX_OBJECTS));
    } else {
        // The marks may end before at, so the end of the erased run is held to their size.
        m.erase(m.begin() + long(from), m.begin() + long(std::min(m.size(), size_t(at))));
    }
    // Erasing or cutting to the table's size can drop set marks, so both are counted afresh;
    // object_hidden and slot_locked skip the marks when their count is 0.
    seen.hidden_marks = int(std::count_if(m.begin(), m.end(), [](uint8_t b) { return b & MARK_HIDDEN; }));
    seen.locked_marks = int(std::count_if(m.begin(), m.end(), [](uint8_t b) { return b & MARK_LOCKED; }));
}

void visibility_reset()
{
    seen.marks.clear();
    seen.hidden_marks = seen.locked_marks = 0;
    std::fill(seen.kind_shown, seen.kind_shown + KIND_COUNT, flag_t(1));
}

seen_counts count_seen()
{
    seen_counts n;
    bool kinds_all_shown = true;
    // A kind with a toggle counts as shown whatever its flag, as object_set_aside ignores toggles
    // too; otherwise a hidden link kind would force the full walk below.
    for (int k = 0; k < KIND_COUNT; k++)
        kinds_all_shown = kinds_all_shown && (seen.toggle[k] || kind_flag(k));
    if (kinds_all_shown && !seen.hidden_marks && !seen.locked_marks)
        return n;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++) {
        const map_object *o = object_in(i);
        if (!o || o->deleted)
            continue;
        // Each test adds 0 or 1, so an object both set aside and locked is counted in both.
        n.hidden += object_set_aside(i, *o);
        n.locked += slot_locked(i);
    }
    return n;
}
