// The commit of every change to objects: one undo step, the map's lines kept
// in step with the fields, and the windows told once (app/notice.cpp).
#include "app/commit.h"

#include "app/app.h"
#include "app/seen_file.h"
#include "app/showing.h"
#include "list/list.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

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

// Hidden and locked are the user's marks on objects, kept by slot: when
// objects move to other slots the marks go with them, and undo moves them back.
void marks_follow(int at, int by)
{
    move_marks(at, by);
    undo_note_slots_moved(at, by);
    seen_keep_soon();
}

}  // namespace

std::string commit_change(const object_change &change)
{
    notice_begin();
    if (change.run)
        undo_begin_run(change.label, change.run);
    else
        undo_begin(change.label);
    for (int slot : change.slots)
        undo_note(slot);
    if (change.frame)
        undo_note_frame(change.frame_lines);
    std::vector<bool> was_live = liveness(change.slots);
    std::vector<int> made;
    for (int slot : change.slots)
        if (!object_in(slot))
            made.push_back(slot);
    notice_slots(change.slots, was_live, change.said, change.rows_aside);
    if (change.write)
        change.write();
    // What a command makes is shown, whatever stood in its slot before; then
    // the marks of objects moved on follow them there.
    show_made(made);
    if (change.opens > 0)
        marks_follow(change.opens_at, change.opens);
    std::string refused = change.edit ? edit_objects(change) : "";
    // Before the step is recorded: the editor, the list and the writer see
    // the same texts, and undo puts back what they saw.
    for (size_t k = 0; k < change.slots.size(); k++)
        if (live(change.slots[k]))
            prepare_for_row(change.slots[k], !was_live[k]);
    if (change.select)
        change.select();
    undo_commit();
    notice_end();
    return refused;
}

void commit_put_back(const std::vector<int> &slots, bool rows_aside,
                     const std::function<void()> &put)
{
    notice_begin();
    notice_slots(slots, liveness(slots), nullptr, rows_aside);
    put();
    notice_end();
}
