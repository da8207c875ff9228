// The walk over the map that every redraw makes: the world square, then
// every live object in slot order that is not hidden, each drawn by the
// routine of its kind. A
// maths walk and a pick make the same walk, only doing something else with
// each segment (render_walk says what).
//
// Objects are drawn in slot order, each with all its lines, so where lines
// cross, the later object's colour ends on top. The selected object comes
// after all others, so that nothing hides it; in its place it only chooses
// its colour, which the labels of a link after it take.
#include <gtk/gtk.h>

#include <algorithm>

#include "view.h"
#include "view/drag_marks.h"
#include "view/render_batch.h"
#include "view/solid.h"
#include "view/view_app.h"
#include "world/selection_set.h"

namespace {

void draw_object(int i, const map_object &o)
{
    if (solid_hides_outline(i, o))
        return;
    switch (object_drawing(o)) {
    case DRAW_BOX:
        draw_box_outline(i, o.size, o.pos, camera.xform, o.rot);
        break;
    case DRAW_PYRAMID:
        draw_pyramid_outline(o.size, o.pos, o.rot, i, camera.xform);
        break;
    case DRAW_LINK:
        draw_link(i, camera.xform);
        break;
    case DRAW_KEPT:
        // Meshes, groups, arcs, cones, spheres: the blocks kept as text.
        draw_kept_block(i, camera.xform);
        break;
    default:
        break;
    }
}

// The selected objects besides the primary one, in slot order, after all
// the others.
void draw_others_selected()
{
    for (int i : picked_slots()) {
        const map_object *o = shown_object(i);
        if (!o || i == picked.primary)
            continue;
        walk.slot = i;
        draw_object(i, *o);
    }
    walk.slot = -1;
}

void draw_objects()
{
    // With several selected, each is drawn after the rest; the primary one last.
    bool several = picked.count > 1 && is_picked(picked.primary);
    for (int i = 0; i <= last_walked_slot(); i++) {
        prefetch_object(i + PREFETCH_AHEAD);
        const map_object *o = shown_object(i);
        if (!o)
            continue;
        walk.slot = i;
        walk.colour_only = i == picked.primary || (several && is_picked(i));
        draw_object(i, *o);
        walk.colour_only = false;
    }
    walk.slot = -1;
    if (several)
        draw_others_selected();
    if (const map_object *o = shown_object(picked.primary)) {
        walk.slot = picked.primary;
        draw_object(picked.primary, *o);
        walk.slot = -1;
        draw_corner_handles(*o, camera.xform);
    }
}

} // namespace

bool walk_begin(bool maths_only, bool picking, const view_rect &cull)
{
    if (walk.active)
        return false;
    walk.active = true;
    walk.maths_only = maths_only;
    walk.picking = picking;
    walk.colour_only = false;
    walk.slot = -1;
    walk.cull_rect = cull;
    walk.teles_indexed = false;
    walk.segments = 0;
    walk.measure = nullptr;
    walk.faces_hide = solid_shown();
    return true;
}

void walk_map()
{
    shape_walk_start();
    // In a plan the grid and the world's boundary lie in the plan's plane.
    Transform plane = plan_grid_transform();
    draw_grid(float(doc.world_size), plane);
    draw_solid_faces();
    draw_world_square(float(doc.world_size), plane);
    if (view_app.map_shown())
        draw_objects();
    draw_drag_trail();
    draw_select_rect();
    draw_plan_labels();
}

void walk_end()
{
    walk.active = false;
    walk.maths_only = false;
    walk.picking = false;
}
