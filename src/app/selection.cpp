// Selecting objects: the one way every key, click and command takes. The set
// of selected objects and its primary one (g.selected, the last picked) change
// here only; the list selects their rows, Object Edit shows the primary one,
// the map shows them all highlighted.
#include <gtk/gtk.h>

#include <algorithm>

#include "wirestead.h"
#include "view/view.h"
#include "world/selection_set.h"

namespace {

bool live(int i)
{
    return i >= 0 && i <= doc.last && i < MAX_OBJECTS && doc.objs[i] && !doc.objs[i]->deleted;
}

// The list, Object Edit and the map follow a change of the set.
void show_set()
{
    if (picked.count == 1)
        list_select(g.selected);
    else
        list_select_set(picked_slots(), g.selected);
    edit_show_selected();
    redraw_map();
}

} // namespace

void edit_show_selected()
{
    if (live(g.selected))
        edit_fill(g.selected);
    else
        edit_clear();
    edit_show_mixed(selected_slots());
}

void select_object(int i)
{
    g.selected = i;
    pick_clear();
    // A deleted object is still shown (undo puts one back selected).
    if (i >= 0 && i < MAX_OBJECTS && doc.objs[i])
        pick_add(i);
    list_select(i);
    edit_fill(i);
    edit_show_mixed({});
    redraw_map();
}

void select_nothing()
{
    pick_clear();
    edit_clear();
}

bool apply_typed_first()
{
    if (!edit_shows(g.selected) || !edit_has_unapplied())
        return false;
    cmd_apply();
    return true;
}

static const char TYPED_APPLIED[] = "The change typed into Object Edit was applied first";

void select_by_user(int i)
{
    // Said in the status bar once the selection has moved.
    bool applied = i != g.selected && apply_typed_first();
    select_object(i);
    if (applied)
        status_message(TYPED_APPLIED);
}

void select_slots(const std::vector<int> &slots, int primary)
{
    bool applied = apply_typed_first();
    pick_clear();
    for (int i : slots)
        if (live(i))
            pick_add(i);
    if (!is_picked(primary))
        primary = picked.count ? picked_slots().back() : -1;
    g.selected = primary;
    show_set();
    if (applied)
        status_message(TYPED_APPLIED);
}

void select_toggle(int i)
{
    if (!live(i))
        return;
    std::vector<int> slots = picked_slots();
    if (is_picked(i)) {
        slots.erase(std::find(slots.begin(), slots.end(), i));
        select_slots(slots, i == g.selected ? -1 : g.selected);
    } else {
        slots.push_back(i);
        select_slots(slots, i);
    }
}

void select_all()
{
    std::vector<int> slots;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (live(i))
            slots.push_back(i);
    select_slots(slots, live(g.selected) ? g.selected : -1);
}

void select_none()
{
    select_slots({}, -1);
}

void select_invert()
{
    std::vector<int> slots;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (live(i) && !is_picked(i))
            slots.push_back(i);
    select_slots(slots, -1);
}

std::vector<int> selected_slots()
{
    // A primary object set without this file (a test, an old caller) that is
    // not in the set stands alone: the set is one it has left.
    bool exists = g.selected >= 0 && g.selected < MAX_OBJECTS && doc.objs[g.selected];
    if (exists && !is_picked(g.selected))
        return {g.selected};
    std::vector<int> out;
    for (int i : picked_slots())
        if (live(i) || i == g.selected)
            out.push_back(i);
    return out;
}

bool drawn_selected(int i)
{
    return i == g.selected || (is_picked(i) && is_picked(g.selected));
}
