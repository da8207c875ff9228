// Selecting objects: the one way every key, click and command takes. The set
// of selected objects and its primary one (picked.primary, the last picked) change
// here only; the windows hear of it through the change notice: the list
// selects their rows, Object Edit shows the primary one, the map shows them
// all highlighted.
#include <gtk/gtk.h>

#include <algorithm>

#include "app/app.h"
#include "app/notice.h"
#include "app/selection.h"
#include "editor/editor.h"
#include "view/view.h"
#include "world/select_same.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

bool live(int i)
{
    return i >= 0 && i <= doc.last && i < MAX_OBJECTS && doc.objs[i] && !doc.objs[i]->deleted;
}

// An object hidden by itself is never selected: hiding it takes it out of the
// selection, and choosing it in the list shows it first. One hidden by its
// kind left the selection when the kind was hidden; the program may still
// select it (undo).
bool selectable(int i)
{
    return live(i) && !slot_bears(i, MARK_HIDDEN);
}

// What Ctrl+A and Select Same take: the objects the map shows and a click picks.
bool within_reach(int i)
{
    return live(i) && !slot_set_aside(i) && !slot_locked(i);
}

bool out_of_reach(int i)
{
    return !within_reach(i);
}

} // namespace

void select_object(int i)
{
    if (slot_bears(i, MARK_HIDDEN)) {
        select_slots({}, -1);
        return;
    }
    picked.primary = i;
    pick_clear();
    // A deleted object is still shown (undo puts one back selected).
    if (i >= 0 && i < MAX_OBJECTS && doc.objs[i])
        pick_add(i);
    notice_selection(SELECTION_ONE);
}

void select_nothing()
{
    pick_clear();
    notice_selection(SELECTION_EMPTIED);
}

static std::vector<void (*)()> other_typed;

void also_typed_first(void (*apply)())
{
    if (std::find(other_typed.begin(), other_typed.end(), apply) == other_typed.end())
        other_typed.push_back(apply);
}

bool apply_typed_first()
{
    for (void (*apply)() : other_typed)
        apply();
    if (!edit_shows(picked.primary) || !edit_has_unapplied())
        return false;
    cmd_apply();
    return true;
}

static const char TYPED_APPLIED[] = "The change typed into Object Edit was applied first";

void select_by_user(int i)
{
    // Said in the status bar once the selection has moved.
    bool applied = i != picked.primary && apply_typed_first();
    select_object(i);
    if (applied)
        status_message(TYPED_APPLIED);
}

void set_selection(const std::vector<int> &slots, int primary)
{
    pick_clear();
    for (int i : slots)
        if (selectable(i))
            pick_add(i);
    if (!is_picked(primary))
        primary = picked.count ? picked_slots().back() : -1;
    picked.primary = primary;
    notice_selection(SELECTION_SET);
}

void select_slots(const std::vector<int> &slots, int primary)
{
    bool applied = apply_typed_first();
    set_selection(slots, primary);
    if (applied)
        status_message(TYPED_APPLIED);
}

void select_toggle(int i)
{
    if (!selectable(i))
        return;
    std::vector<int> slots = picked_slots();
    if (is_picked(i)) {
        slots.erase(std::find(slots.begin(), slots.end(), i));
        select_slots(slots, i == picked.primary ? -1 : picked.primary);
    } else {
        slots.push_back(i);
        select_slots(slots, i);
    }
}

void select_all()
{
    std::vector<int> slots;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (within_reach(i))
            slots.push_back(i);
    select_slots(slots, within_reach(picked.primary) ? picked.primary : -1);
}

void select_none()
{
    select_slots({}, -1);
}

void select_invert()
{
    std::vector<int> slots;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (within_reach(i) && !is_picked(i))
            slots.push_back(i);
    select_slots(slots, -1);
}

void select_same(int rule)
{
    std::vector<int> slots = same_slots(doc, selected_slots(), rule, out_of_reach);
    // A box has no define, a mesh without a matref no material: nothing to
    // select, and the selection stays.
    if (slots.empty()) {
        status_message("No object shares that with the selection");
        return;
    }
    select_slots(slots, std::find(slots.begin(), slots.end(), picked.primary) != slots.end()
                            ? picked.primary
                            : -1);
}
