// Selecting objects: the one way every key, click and command selects, and
// the user's own selections, which apply first what was typed into Object
// Edit. The selection itself is the core's (world/selection_set.h).
#pragma once

#include <vector>

// ---------------------------------------------------------------- app/selection.cpp

// The one way to select object i (keys, clicks in the map and in the list,
// commands, undo): sets picked.primary; the windows hear of it (the change
// notice): the list selects its row, Object Edit fills from it and the map
// is drawn again. An object hidden by itself is not selected: nothing is.
void select_object(int i);
// No object left to show (the last one deleted): Object Edit is emptied.
void select_nothing();
// A selection the user makes (a key, a click in the map or the list): a
// change typed into Object Edit and not applied is applied first, as an undo
// step of its own.
void select_by_user(int i);
// The set becomes the live objects of slots but those hidden by themselves,
// primary the one Object Edit shows (the last of them when primary is not
// among them; -1 for none).
void select_slots(const std::vector<int> &slots, int primary);
// The same without applying what was typed first: the selection that a
// change coming from outside the editor's windows leaves.
void set_selection(const std::vector<int> &slots, int primary);
// Ctrl+click: i joins the set as its primary object, or leaves it.
void select_toggle(int i);
// Ctrl+A and Invert Selection take only the objects a click could pick: a
// hidden or locked object is left out.
void select_all();
void select_none();
void select_invert();
// Edit > Select Same: the objects that share rule's property (world/select_same.h)
// with the selected ones, hidden and locked ones left out, as a new selection;
// when none does, the selection stays and the status bar says so.
void select_same(int rule);
// A change typed into Object Edit and not applied is applied, as an undo step
// of its own, before the selection moves or is placed by hand; true when
// there was one.
bool apply_typed_first();
// Another window's text typed and not applied is dealt with first too:
// apply is called before Object Edit's change is applied (it applies the
// text or asks about it, and says so itself).
void also_typed_first(void (*apply)());
