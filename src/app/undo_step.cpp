// Undo and redo: undo puts a step's "before" copies back, last change first;
// redo puts its "after" copies back, with the selection the step was taken
// with. The windows hear of it as of any change.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "app/app.h"
#include "app/commit.h"
#include "app/seen_file.h"
#include "app/selection.h"
#include "app/undo.h"
#include "world/document.h"
#include "world/visibility.h"

namespace {

// A step of more objects than this puts them back with the list view's rows
// set aside: showing them again costs less than their row signals.
const size_t MANY_ROWS = 500;

// Puts state into slot, as the step had it.
void put_back(int slot, const std::unique_ptr<map_object> &state)
{
    if (!state)
        doc.objs[slot].reset();
    else if (doc.objs[slot])
        *doc.objs[slot] = *state;
    else
        doc.objs[slot] = std::make_unique<map_object>(*state);
}

// The selection a step was taken with, again.
void select_again(const std::vector<int> &set, int primary)
{
    if (set.size() > 1)
        select_slots(set, primary);
    else
        select_object(primary);
}

// The marks of hidden and locked objects go where the step's objects go.
void move_marks_again(const undo_record &step, bool forward)
{
    size_t n = step.slot_moves.size();
    for (size_t k = 0; k < n; k++) {
        auto [at, by] = step.slot_moves[forward ? k : n - 1 - k];
        if (forward)
            move_marks(at, by);
        else
            move_marks(at + by, -by);
    }
    if (n > 0)
        seen_keep_soon();
}

// Undoes step (forward false: its "before" copies back, last change first)
// or does it again (forward: its "after" copies, in order), with the
// selection it was taken with; the windows hear of it as of any change.
void put_back_step(const undo_record &step, bool forward)
{
    size_t n = step.changes.size();
    auto change = [&](size_t k) -> const undo_change & {
        return step.changes[forward ? k : n - 1 - k];
    };
    std::vector<int> slots;
    for (size_t k = 0; k < n; k++)
        slots.push_back(change(k).slot);
    commit_put_back(slots, n > MANY_ROWS, [&] {
        for (size_t k = 0; k < n; k++)
            put_back(change(k).slot, forward ? change(k).after : change(k).before);
        doc.last = forward ? step.last_after : step.last_before;
        move_marks_again(step, forward);
        if (step.frame_before)
            put_frame(doc, forward ? *step.frame_after : *step.frame_before);
        // A slot without a row is still shown in the editor, as after a Delete.
        if (forward)
            select_again(step.set_after, step.selected_after);
        else
            select_again(step.set_before, step.selected_before);
        undo_steps_moved();
    });
}

}  // namespace

void undo_step()
{
    if (!can_undo()) {
        printf("Nothing to undo\n");
        return;
    }
    const undo_record &step = *undo_take_back();
    printf("Undone: %s\n", step.label.c_str());
    put_back_step(step, false);
}

void redo_step()
{
    if (!can_redo()) {
        printf("Nothing to redo\n");
        return;
    }
    const undo_record &step = *undo_take_again();
    printf("Redone: %s\n", step.label.c_str());
    put_back_step(step, true);
}

int undo_key(GdkEventKey *event)
{
    if (!(event->state & GDK_CONTROL_MASK))
        return 0;
    bool shift = event->state & GDK_SHIFT_MASK;
    switch (event->keyval) {
    case GDK_z:
    case GDK_Z: shift ? redo_step() : undo_step(); return 1;
    case GDK_y:
    case GDK_Y: redo_step(); return 1;
    default: return 0;
    }
}
