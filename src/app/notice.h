// What the windows hear of a change, gathered while it is under way: the
// slots it writes, the selection it makes and the undo steps it moves; they
// hear of them once, when the outermost change ends.
#pragma once

#include <vector>

#include "world/change_notice.h"

// A change under way begins and ends; the windows hear of what was
// gathered when the outermost one ends.
void notice_begin();
void notice_end();
// The slots a change writes (was_live: whether each held a live object
// before), with the line the command says of each.
void notice_slots(const std::vector<int> &slots, const std::vector<bool> &was_live,
                  const char *said, bool rows_aside);

// The selection changed (app/selection.cpp): the windows hear of it, with
// the change under way when there is one.
void notice_selection(selection_change how);
// An undo step was kept, undone or redone: the title and the Problems window
// hear of it.
void notice_steps();
// What is hidden or locked changed (the slots whose marks did; none for a
// kind): the map, the list and the status bar hear of it.
void notice_seen(const std::vector<int> &slots);
