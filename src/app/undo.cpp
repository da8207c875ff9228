// The undo steps: a vector of steps, each the slots one user command changed,
// every one as a copy of its whole record before and after, noted while the
// command's change is under way (undo_step.cpp takes them back).
#include "app/undo.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <unordered_set>

#include "app/app.h"
#include "app/notice.h"
#include "editor/edit_widgets.h"
#include "world/document.h"
#include "world/selection_set.h"

namespace {

struct undo_stack {
    std::vector<undo_record> steps;
    size_t done = 0;      // steps[0 .. done - 1] are done, the rest undone
    long next_id = 1;     // never reused, so a state once left is told apart
    int depth = 0;        // open undo_begin calls
    undo_record open;     // the step being recorded
    std::unordered_set<int> noted;  // the slots the open step has noted
};

undo_stack history;

// A run's steps join while each comes within this long of the last.
const gint64 RUN_JOINS = G_USEC_PER_SEC;

std::unique_ptr<map_object> copy_of(int slot)
{
    if (slot < 0 || slot >= MAX_OBJECTS || !doc.objs[slot])
        return nullptr;
    return std::make_unique<map_object>(*doc.objs[slot]);
}

bool same_copy(const std::unique_ptr<map_object> &a, const std::unique_ptr<map_object> &b)
{
    if (!a || !b)
        return !a && !b;
    return same_object(*a, *b);
}

// The Undo and Redo buttons of the Object Edit window can act or not.
void update_buttons()
{
    if (entrybox.undo_button)
        gtk_widget_set_sensitive(entrybox.undo_button, can_undo());
    if (entrybox.redo_button)
        gtk_widget_set_sensitive(entrybox.redo_button, can_redo());
}

// The selection to note with a step: the set when it holds several objects.
std::vector<int> selection_to_keep()
{
    std::vector<int> set = selected_slots();
    return set.size() > 1 ? set : std::vector<int>();
}

// The last step done, when step continues its run: nothing undone since, the
// same run, and soon enough.
undo_record *run_to_join(const undo_record &step)
{
    if (!step.run || history.done == 0 || history.done != history.steps.size())
        return nullptr;
    undo_record &top = history.steps[history.done - 1];
    if (top.run != step.run || step.committed - top.committed > RUN_JOINS)
        return nullptr;
    return &top;
}

// Joins step to the step before it in its run: each slot keeps its first
// "before" and takes the newest "after". The joined step is a new state,
// with a number of its own.
bool join_run(undo_record &step)
{
    undo_record *top = run_to_join(step);
    if (!top)
        return false;
    for (undo_change &c : step.changes) {
        auto same_slot = [&](const undo_change &t) { return t.slot == c.slot; };
        auto at = std::find_if(top->changes.begin(), top->changes.end(), same_slot);
        if (at != top->changes.end())
            at->after = std::move(c.after);
        else
            top->changes.push_back(std::move(c));
    }
    top->last_after = step.last_after;
    top->selected_after = step.selected_after;
    top->set_after = std::move(step.set_after);
    top->id = step.id;
    top->committed = step.committed;
    return true;
}

}  // namespace

void undo_begin(const char *label)
{
    if (history.depth++ > 0)
        return;
    history.open = undo_record();
    history.noted.clear();
    history.open.label = label;
    history.open.last_before = doc.last;
    history.open.selected_before = picked.primary;
    history.open.set_before = selection_to_keep();
}

void undo_begin_run(const char *label, int run)
{
    bool opens = history.depth == 0;
    undo_begin(label);
    if (opens)
        history.open.run = run;
}

void undo_note(int slot)
{
    if (history.depth == 0 || slot < 0 || slot >= MAX_OBJECTS)
        return;
    // A slot is noted once a step, as it was before the step's first change.
    if (!history.noted.insert(slot).second)
        return;
    history.open.changes.push_back({slot, copy_of(slot), nullptr});
}

void undo_note_frame(const std::vector<int> &line_slots)
{
    if (history.depth == 0 || history.open.frame_before)
        return;
    history.open.frame_before = std::make_unique<document_frame>(frame_of(doc, line_slots));
}

void undo_note_slots_moved(int at, int by)
{
    if (history.depth > 0)
        history.open.slot_moves.push_back({at, by});
}

namespace {

// The frame after the step, kept only when the step changed it.
bool frame_changed(undo_record &step)
{
    if (!step.frame_before)
        return false;
    std::vector<int> line_slots;
    for (const auto &line : step.frame_before->lines)
        line_slots.push_back(line.first);
    step.frame_after = std::make_unique<document_frame>(frame_of(doc, line_slots));
    if (same_frame(*step.frame_before, *step.frame_after)) {
        step.frame_before.reset();
        step.frame_after.reset();
        return false;
    }
    return true;
}

}  // namespace

void undo_commit()
{
    if (history.depth == 0 || --history.depth > 0)
        return;
    undo_record step = std::move(history.open);
    history.open = undo_record();
    std::vector<undo_change> changed;
    for (undo_change &c : step.changes) {
        c.after = copy_of(c.slot);
        if (!same_copy(c.before, c.after))
            changed.push_back(std::move(c));
    }
    if (!frame_changed(step) && changed.empty())
        return;
    step.changes = std::move(changed);
    step.last_after = doc.last;
    step.selected_after = picked.primary;
    step.set_after = selection_to_keep();
    step.id = history.next_id++;
    step.committed = g_get_monotonic_time();
    if (!join_run(step)) {
        history.steps.resize(history.done);
        history.steps.push_back(std::move(step));
        history.done++;
    }
    undo_steps_moved();
}

bool can_undo()
{
    return history.done > 0;
}

bool can_redo()
{
    return history.done < history.steps.size();
}

void undo_clear()
{
    history.steps.clear();
    history.done = 0;
    history.depth = 0;
    history.open = undo_record();
    history.noted.clear();
    update_buttons();
}

long undo_state()
{
    return history.done ? history.steps[history.done - 1].id : 0;
}

const undo_record *undo_take_back()
{
    return can_undo() ? &history.steps[--history.done] : nullptr;
}

const undo_record *undo_take_again()
{
    return can_redo() ? &history.steps[history.done++] : nullptr;
}

void undo_steps_moved()
{
    update_buttons();
    notice_steps();
}
