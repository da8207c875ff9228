// Selecting and placing objects: the set of selected objects and its primary
// one, the commands that place, delete, copy and paste the selection. Every
// part of the program reaches them through the shared header, which ends
// with this one.
#pragma once

#include <string>
#include <vector>

#include "world/object.h"
#include "geom/placing.h"

// ---------------------------------------------------------------- app/selection.cpp

// The one way to select object i (keys, clicks in the map and in the list,
// commands, undo): sets picked.primary; the windows hear of it (the change
// notice): the list selects its row, Object Edit fills from it and the map
// is drawn again.
void select_object(int i);
// No object left to show (the last one deleted): Object Edit is emptied.
void select_nothing();
// A selection the user makes (a key, a click in the map or the list): a
// change typed into Object Edit and not applied is applied first, as an undo
// step of its own.
void select_by_user(int i);
// The set becomes the live objects of slots, primary the one Object Edit
// shows (the last of them when primary is not among them; -1 for none).
void select_slots(const std::vector<int> &slots, int primary);
// Object Edit shows the primary object, with the fields that the selected
// objects do not share marked mixed; nothing when no live object is primary.
void edit_show_selected();
// Ctrl+click: i joins the set as its primary object, or leaves it.
void select_toggle(int i);
void select_all();
void select_none();
void select_invert();
// ---------------------------------------------------------------- app/clipboard.cpp

// The selected objects on the desktop's clipboard as map text, with the
// links both of whose teleporters go too; Cut then deletes the selection.
void cmd_copy();
void cmd_cut();
// The clipboard's map text as new objects at the end of the table, one undo
// step, and the selection. In place they stand where the text puts them;
// else they move by whole grid steps so that the middle of their outlines
// comes under the pointer, or under the view's centre when the pointer is
// not over the map. Text that is no map, or too much for the table, pastes
// nothing and the status bar says why.
void cmd_paste(bool in_place);

// ---------------------------------------------------------------- app/delete_objects.cpp

// The slots a Delete of slots marks deleted, in the order it marks them: the
// live objects of slots (a single slot's object even when it already was),
// then the live links that join a teleporter among them that no live
// duplicate carries on.
std::vector<int> slots_deleted_with(const std::vector<int> &slots);

// ---------------------------------------------------------------- app/read_only.cpp

// The objects read from included files (read_only) are changed only in their
// own files. Of slots, own gets the map's own objects, in order; the text
// says what was left ("read from walls.map: it can be changed only in its own
// file"), "" when nothing was.
std::string read_only_left(const std::vector<int> &slots, std::vector<int> &own);
// The note on the console and in the status bar; nothing for "".
void say_read_only(const std::string &note);
// The map's own objects of slots; the status bar and the console say what was left.
std::vector<int> refuse_read_only(const std::vector<int> &slots);

// ---------------------------------------------------------------- app/placing_commands.cpp

// The selected object when it is live and a drag, a nudge or a turn can place
// it; nullptr otherwise.
map_object *placeable_selected();
// The selected objects that a drag, a nudge or a turn can place, as they are;
// those of included files are left, and the status bar says so.
std::vector<placed_object> placeable_selection();
// Leaves out the objects of included files, saying so as refuse_read_only does.
void refuse_read_only(std::vector<placed_object> &objects);
// A change typed into Object Edit and not applied is applied, as an undo step
// of its own, before the selection moves or is placed by hand; true when
// there was one.
bool apply_typed_first();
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
