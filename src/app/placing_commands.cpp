// The commands that place the selected object by hand: the end of a drag, the
// nudge keys and the turn keys. Each change is one undo step (a run of the
// same key joins into one) and takes the path Apply takes: the saved file
// writes the changed fields in their standard form, and the list, Object Edit
// and the title follow at once.
#include <gtk/gtk.h>

#include <cmath>

#include "wirestead.h"
#include "geom/placing.h"

map_object *placeable_selected()
{
    if (g.state < ST_LOADED || g.selected < 0 || g.selected > g.last ||
        g.selected >= MAX_OBJECTS)
        return nullptr;
    map_object *o = objs[g.selected].get();
    return o && !o->deleted && placeable(*o) ? o : nullptr;
}

void apply_typed_first()
{
    if (edit_shows(g.selected) && edit_has_unapplied())
        cmd_apply();
}

void commit_placing(const map_object &before, const char *label, int run)
{
    int i = g.selected;
    map_object after = *objs[i];
    *objs[i] = before;
    if (run)
        undo_begin_run(label, run);
    else
        undo_begin(label);
    undo_note(i);
    *objs[i] = after;
    note_edits(before, *objs[i]);
    redraw_map();
    list_update(i);
    edit_fill(i);
    undo_commit();
}

// The selected object moved by one grid step along (dx, dy, dz) in world
// axes, as a step of the run of key.
static void nudge(double dx, double dy, double dz, int key)
{
    map_object *o = placeable_selected();
    if (!o)
        return;
    apply_typed_first();
    map_object before = *o;
    const double d[3] = {dx, dy, dz};
    for (int k = 0; k < 3; k++)
        o->pos[k] = float(o->pos[k] + d[k] * grid.spacing);
    commit_placing(before, "Move", key);
}

void nudge_in_view(int dx, int dy, int key)
{
    std::array<double, 2> d = nudge_direction(dx, dy);
    nudge(d[0], d[1], 0, key);
}

void nudge_up(int dz, int key)
{
    nudge(0, 0, dz, key);
}

void turn_selected(int direction, int key)
{
    map_object *o = placeable_selected();
    if (!o)
        return;
    apply_typed_first();
    map_object before = *o;
    o->rot = float(turned_rotation(o->rot, direction));
    commit_placing(before, "Turn", key);
}
