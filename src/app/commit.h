// The one path of every change to the map's objects: a command says what it
// changes, commit_change makes it one undo step, keeps the map's lines in
// step with the fields and tells the windows once. Undo and redo, and the
// selection, tell them through the same notice (world/change_notice.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/notice.h"

// What a command changes.
struct object_change {
    const char *label = "";  // the undo step's
    int run = 0;             // the key of a run of steps that join (undo_begin_run), 0 for none
    // Every slot the change writes, in the order the windows hear of them.
    std::vector<int> slots;
    // Puts whole records into the slots: new objects, a paste, the deleted mark.
    std::function<void()> write;
    // Then changes the fields of the object in slots[k], which the map's lines
    // follow (note_edits); false when it left the object alone. Called for
    // the slots that hold an object.
    std::function<bool(size_t k)> edit;
    // Then makes the selection the change leaves, if it changes it.
    std::function<void()> select;
    // The change writes the document's frame as well (a file read again):
    // undo puts it back, with the lines of the objects in frame_lines.
    bool frame = false;
    std::vector<int> frame_lines;
    // The write moves the objects from slot opens_at on up by opens slots
    // (more blocks put where fewer stood): their marks of hidden and locked
    // go with them.
    int opens_at = -1, opens = 0;
    const char *said = nullptr;  // the command's line for each slot, before its list row follows
    bool rows_aside = false;     // the list lets its rows be while they change
};

// Makes the change as one undo step: the slots noted as they are, written,
// edited, their shown texts given (prepare_shown_texts), the selection made,
// the step recorded; then the windows hear of it once. A change made while
// another is under way joins it, and the windows hear of both at its end.
// Returns what a kept block could not take of an edit (the first reason),
// "" when it took everything.
std::string commit_change(const object_change &change);

// Undo and redo: put puts a step's records back whole (no step is recorded,
// no line rewritten) and selects as the step was taken; the windows hear of
// slots as of any change.
void commit_put_back(const std::vector<int> &slots, bool rows_aside,
                     const std::function<void()> &put);
