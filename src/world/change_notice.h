// The one notice of a change to the map's objects or to the selection. The
// windows (the Object List, Object Edit, the map view with its status bar,
// the title, the Problems window) each register a listener when they are
// built, and each brings itself up to date once a change, from the notice
// alone: none of them calls another, nor the commands that made the change.
#pragma once

#include <vector>

// How the selection changed with the objects.
enum selection_change {
    SELECTION_KEPT,     // as it was
    SELECTION_ONE,      // one object is selected; Object Edit shows it even when deleted
    SELECTION_SET,      // a set is selected, of any size, its primary object shown when live
    SELECTION_EMPTIED,  // nothing is shown any more; the list keeps its rows as they are
};

// One slot the change wrote: whether it held a live object before (else its
// object, if live now, is new to the list), and the line the command says of
// it before its list row follows (Delete's "Deleted Object"), nullptr for none.
struct changed_slot {
    int slot;
    bool was_live;
    const char *said;
};

struct map_change {
    std::vector<changed_slot> slots;  // in the order they were written
    // So many rows change that the list lets its rows be while they do.
    bool rows_aside = false;
    selection_change selection = SELECTION_KEPT;
    int primary = -1;           // the object Object Edit shows once the change is made
    std::vector<int> selected;  // the objects selected then, in slot order
    bool steps = false;         // an undo step was kept, undone or redone
    // What is hidden or locked changed: the user's view, not the map. The
    // slots whose marks changed; a kind hidden or shown names none.
    bool seen = false;
    std::vector<int> seen_slots;
};

using change_listener = void (*)(const map_change &change);

// Listener hears of every change from now on, after those registered before
// it; registered again, it is still told once.
void listen_to_changes(change_listener listener);
// Tells every listener of change, in the order they registered.
void tell_change(const map_change &change);
