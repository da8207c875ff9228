// The commands that place the selected objects by hand: the end of a drag, the
// nudge keys and the turn keys. Each change is one undo step (a run of the
// same key joins into one) and takes the path Apply takes: the saved file
// writes the changed fields in their standard form, and the list, Object Edit
// and the title follow at once.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/commit.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "geom/placing.h"
#include "view/view.h"
#include "world/edits.h"
#include "world/kept_place.h"
#include "world/keyword_codes.h"
#include "world/selection_set.h"

namespace {

map_object *placeable_at(int i)
{
    if (g.state < ST_LOADED || i < 0 || i > doc.last || i >= MAX_OBJECTS)
        return nullptr;
    map_object *o = doc.objs[i].get();
    return o && !o->deleted && placeable(*o) ? o : nullptr;
}

} // namespace

map_object *placeable_selected()
{
    return placeable_at(picked.primary);
}

// A define is not in the world itself: the groups that use it place it, and
// a change to it would move every one of them.
static const char DEFINE_NOT_PLACED[] =
    "A define is placed by the groups that use it: move one of those groups";

std::vector<placed_object> placeable_selection()
{
    std::vector<placed_object> out;
    bool define = false;
    for (int i : selected_slots()) {
        if (const map_object *o = placeable_at(i))
            out.push_back({i, *o});
        else if (doc.objs[i] && doc.objs[i]->type == OBJ_DEFINE)
            define = true;
    }
    refuse_read_only(out);
    if (out.empty() && define)
        status_message(DEFINE_NOT_PLACED);
    return out;
}

void commit_placing_all(const std::vector<placed_object> &before, const char *label, int run)
{
    if (before.empty())
        return;
    // Each object goes back as it was for a moment, so that the undo step
    // notes it as it was before the change, and the change puts it where the
    // drag or the key took it.
    std::vector<map_object> after;
    after.reserve(before.size());
    object_change change;
    change.label = label;
    change.run = run;
    for (const placed_object &b : before) {
        after.push_back(*doc.objs[b.slot]);
        *doc.objs[b.slot] = b.object;
        change.slots.push_back(b.slot);
    }
    change.edit = [&after, &change](size_t k) {
        *doc.objs[change.slots[k]] = after[k];
        return true;
    };
    std::string refused = commit_change(change);
    // After the selection was shown, which clears the message part.
    if (!refused.empty())
        status_message(refused);
}

void nudge_by(double dx, double dy, double dz, int key)
{
    apply_typed_first();
    std::vector<placed_object> before = placeable_selection();
    const double d[3] = {dx, dy, dz};
    for (const placed_object &b : before) {
        map_object &o = *doc.objs[b.slot];
        for (int k = 0; k < 3; k++)
            if (d[k] != 0)
                set_moved_value(o, b.object, TOK_POSITION, k, o.pos[k],
                                b.object.pos[k] + d[k] * grid.spacing, d[k] * grid.spacing);
    }
    commit_placing_all(before, "Move", key);
}

void nudge_in_view(int dx, int dy, int key)
{
    std::array<double, 2> d = nudge_direction(dx, dy);
    nudge_by(d[0], d[1], 0, key);
}

void nudge_up(int dz, int key)
{
    nudge_by(0, 0, dz, key);
}

// The middle of the box that holds the objects' outlines, in the ground plane.
static std::array<double, 2> middle_of(const std::vector<placed_object> &objects)
{
    bounds_box all = bounds_empty();
    for (const placed_object &b : objects)
        bounds_add(all, placed_bounds(b.object));
    return {(double(all.lo[0]) + all.hi[0]) / 2, (double(all.lo[1]) + all.hi[1]) / 2};
}

// Each object turns by a step; several turn together about the middle of
// their outlines' box, their positions going round it by the step.
void turn_selected(int direction, int key)
{
    apply_typed_first();
    std::vector<placed_object> before = placeable_selection();
    if (before.empty())
        return;
    std::array<double, 2> mid = middle_of(before);
    double angle = direction * grid.turn_step * M_PI / 180;
    double c = std::cos(angle), s = std::sin(angle);
    for (const placed_object &b : before) {
        map_object &o = *doc.objs[b.slot];
        set_moved_value(o, b.object, TOK_ROTATION, 0, o.rot, turned_rotation(b.object.rot, direction),
                        direction * grid.turn_step);
        if (before.size() < 2)
            continue;
        double x = b.object.pos[0] - mid[0], y = b.object.pos[1] - mid[1];
        o.pos[0] = float(mid[0] + c * x - s * y);
        o.pos[1] = float(mid[1] + s * x + c * y);
    }
    commit_placing_all(before, "Turn", key);
}
