// The commit of every change to objects, and what the windows hear of it.
// While a change is under way the notice gathers its slots, the selection it
// makes and the undo steps it moves; the windows hear of them once, when the
// outermost change ends, so that each is brought up to date once.
#include "app/commit.h"

#include "app/app.h"
#include "app/selection.h"
#include "list/list.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/selection_set.h"

namespace {

struct gathering {
    int depth = 0;  // changes under way, one inside another
    map_change pending;
};
gathering under_way;

// The notice of what was gathered, with the selection as it now stands;
// nothing when nothing changed.
void tell_gathered()
{
    map_change change = std::move(under_way.pending);
    under_way.pending = map_change();
    if (change.slots.empty() && change.selection == SELECTION_KEPT && !change.steps)
        return;
    change.primary = picked.primary;
    change.selected = selected_slots();
    tell_change(change);
}

void gather_begin()
{
    under_way.depth++;
}

void gather_end()
{
    if (--under_way.depth == 0)
        tell_gathered();
}

map_object *object_in(int slot)
{
    return slot >= 0 && slot < MAX_OBJECTS ? doc.objs[slot].get() : nullptr;
}

bool live(int slot)
{
    const map_object *o = object_in(slot);
    return o && !o->deleted;
}

// Which of slots hold a live object, before the change writes them.
std::vector<bool> liveness(const std::vector<int> &slots)
{
    std::vector<bool> out;
    out.reserve(slots.size());
    for (int slot : slots)
        out.push_back(live(slot));
    return out;
}

void gather_slots(const std::vector<int> &slots, const std::vector<bool> &was_live,
                  const char *said, bool rows_aside)
{
    for (size_t k = 0; k < slots.size(); k++)
        under_way.pending.slots.push_back({slots[k], was_live[k], said});
    under_way.pending.rows_aside = under_way.pending.rows_aside || rows_aside;
}

// Each object as change.edit leaves it, its changed fields written in their
// standard form; the first reason a kept block gives for what it could not take.
std::string edit_objects(const object_change &change)
{
    std::string refused;
    for (size_t k = 0; k < change.slots.size(); k++) {
        const map_object *o = object_in(change.slots[k]);
        if (!o)
            continue;
        map_object before = *o;
        if (!change.edit(k))
            continue;
        std::string why = note_edits(before, *doc.objs[change.slots[k]]);
        if (refused.empty())
            refused = why;
    }
    return refused;
}

}  // namespace

std::string commit_change(const object_change &change)
{
    gather_begin();
    if (change.run)
        undo_begin_run(change.label, change.run);
    else
        undo_begin(change.label);
    for (int slot : change.slots)
        undo_note(slot);
    std::vector<bool> was_live = liveness(change.slots);
    gather_slots(change.slots, was_live, change.said, change.rows_aside);
    if (change.write)
        change.write();
    std::string refused = change.edit ? edit_objects(change) : "";
    // Before the step is recorded: the editor, the list and the writer see
    // the same texts, and undo puts back what they saw.
    for (size_t k = 0; k < change.slots.size(); k++)
        if (live(change.slots[k]))
            prepare_for_row(change.slots[k], !was_live[k]);
    if (change.select)
        change.select();
    undo_commit();
    gather_end();
    return refused;
}

void commit_put_back(const std::vector<int> &slots, bool rows_aside,
                     const std::function<void()> &put)
{
    gather_begin();
    gather_slots(slots, liveness(slots), nullptr, rows_aside);
    put();
    gather_end();
}

void notice_selection(selection_change how)
{
    gather_begin();
    under_way.pending.selection = how;
    gather_end();
}

void notice_steps()
{
    gather_begin();
    under_way.pending.steps = true;
    gather_end();
}
