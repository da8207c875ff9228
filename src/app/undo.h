// The undo steps as undo and redo take them: each the slots one user command
// changed, every one as a copy of its whole record before and after. The
// commands that record and take steps are in app/app.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/block_splice.h"
#include "world/object.h"

// One slot of a step. A slot that was empty (a new object's) has no copy.
struct undo_change {
    int slot;
    std::unique_ptr<map_object> before, after;
};

struct undo_record {
    std::string label;
    long id;  // the state the map is in once this step is done
    std::vector<undo_change> changes;
    int last_before, last_after;
    int selected_before, selected_after;
    // The sets of several selected objects, empty when one or none was.
    std::vector<int> set_before, set_after;
    int run = 0;          // the key of a run of steps that join (undo_begin_run), 0 for none
    // What the step changed of the document beyond its slots (a file read
    // again), as it was before and after; nullptr when it changed none of it.
    std::unique_ptr<document_frame> frame_before, frame_after;
    // The slots the step moved up to make room for new blocks, as (from, by),
    // in order: what is hidden and locked moves back with an undo.
    std::vector<std::pair<int, int>> slot_moves;
    int64_t committed = 0; // when, in the monotonic clock's microseconds
};

// The step the next undo takes back, counted as undone from now on;
// nullptr when no step is done.
const undo_record *undo_take_back();
// The step the next redo does again, counted as done from now on; nullptr
// when no step is undone.
const undo_record *undo_take_again();
// The steps moved: Object Edit's Undo and Redo buttons act or not, and the
// title and the Problems window hear of it.
void undo_steps_moved();
