// Setting objects aside in a crowded map: hiding and showing them, one by
// one or by kind, and locking and unlocking them. None of it changes the
// map: no undo step, no unsaved mark. The windows hear of it through the
// notice (notice_seen), and what is set aside is kept for the map in the
// user's data folder.
#pragma once

#include <vector>

// ---------------------------------------------------------------- app/hiding.cpp

// The kinds of zones and links shown by the view's toggles (z and l).
void hiding_start();

// View > Hide Selected (Ctrl+H), Hide Others (Ctrl+Alt+H), Show All
// (Ctrl+Shift+H): a hidden object leaves the selection. Show All shows every
// object and every kind but zones and links, which keep their display
// toggles (z and l).
void hide_selected();
void hide_others();
void show_all();
// View > Lock Selected (Ctrl+L), Unlock Selected, Unlock All (Ctrl+Shift+L).
void lock_selected();
void unlock_selected();
void unlock_all();
// View > Show: kind k (world/visibility.h) hidden, or shown again; the
// selected objects it sets aside leave the selection. z and l for zones and
// links, the view's display toggles, which only keep them out of the drawing.
void toggle_kind(int k);

// The user's choice in the Object List (or a row of the Problems window):
// what it chose is shown first, the hidden objects and the kinds that set
// them aside.
void select_shown_by_user(int slot);
void select_shown_slots(const std::vector<int> &slots, int primary);
