// The commands that place the selected objects by hand: the end of a drag,
// the nudge keys and the turn keys.
#pragma once

#include <vector>

#include "geom/placing.h"
#include "world/object.h"

// The selected object when it is live and a drag, a nudge or a turn can place
// it; nullptr otherwise.
map_object *placeable_selected();
// The selected objects that a drag, a nudge or a turn can place, as they are;
// those of included files are left, and the status bar says so.
std::vector<placed_object> placeable_selection();
// The objects of before as they are now, changed from their copies there,
// as one undo step labelled label (a step of the run of key run unless run
// is 0), by Apply's path: their changed fields written in their standard
// form, the map, the list rows and Object Edit following.
void commit_placing_all(const std::vector<placed_object> &before, const char *label, int run);
// Moves the selected objects one grid step: in the ground plane as the view
// faces (dx right, dy away from the viewer), or up and down; key names the run.
void nudge_in_view(int dx, int dy, int key);
// Moves the selected objects by (dx, dy, dz) grid steps in world axes.
void nudge_by(double dx, double dy, double dz, int key);
void nudge_up(int dz, int key);
// Turns the selected objects by the turn step, counter-clockwise seen from
// above for +1; several turn about the middle of their outlines' box.
void turn_selected(int direction, int key);
