// The file read again, against the map in the editor: the alike objects at
// both ends stay, the middle is replaced.
#include "world/reload_plan.h"

#include <algorithm>

namespace {

map_object *at(const map_document &d, int i)
{
    return i >= 0 && i <= d.last ? d.objs[size_t(i)].get() : nullptr;
}

// Whether b, read from the file, is what a stands for: the same record but
// for the line it stands at.
bool alike(const map_object *a, map_object *b)
{
    if (!a || !b || a->deleted)
        return false;
    int line = b->line;
    b->line = a->line;
    bool same = same_object(*a, *b);
    b->line = line;
    return same;
}

void note_line(reload_plan &plan, int slot, const map_object &kept, const map_object &read)
{
    if (kept.line != read.line)
        plan.lines.push_back({slot, read.line});
}

}  // namespace

reload_plan plan_reload(const map_document &d, map_document &fresh)
{
    reload_plan plan;
    int first = 0;
    while (alike(at(d, first), at(fresh, first)))
        first++;
    int same_at_end = 0;
    while (d.last - same_at_end >= first && fresh.last - same_at_end >= first &&
           alike(at(d, d.last - same_at_end), at(fresh, fresh.last - same_at_end)))
        same_at_end++;
    int old_end = d.last - same_at_end, new_end = fresh.last - same_at_end;
    plan.splice.clear_before = true;
    plan.splice.insert_at = old_end + 1;
    for (int i = first; i <= old_end; i++)
        plan.splice.slots.push_back(i);
    for (int i = first; i <= new_end; i++) {
        std::unique_ptr<map_object> &o = fresh.objs[size_t(i)];
        if (i <= old_end && alike(at(d, i), o.get())) {
            note_line(plan, i, *at(d, i), *o);
            plan.records.push_back(nullptr);
        } else {
            plan.records.push_back(std::move(o));
        }
    }
    int moved = std::max(0, new_end - old_end);
    for (int k = 0; k < same_at_end; k++)
        note_line(plan, d.last - k + moved, *at(d, d.last - k), *at(fresh, fresh.last - k));
    return plan;
}

std::vector<int> take_reload(map_document &d, reload_plan &plan, const map_document &fresh)
{
    std::vector<int> placed = carry_out_splice(d, plan.splice, std::move(plan.records));
    for (const auto &[slot, line] : plan.lines)
        d.objs[size_t(slot)]->line = line;
    document_frame f = frame_of(fresh);
    f.file_last = d.last;
    put_frame(d, f);
    return placed;
}
