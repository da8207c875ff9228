// Copy, cut and paste of the selected objects as map text.
#pragma once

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
