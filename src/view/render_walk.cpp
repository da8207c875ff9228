// The walk over the map that every redraw makes: the world square, then
// every live object in slot order, each drawn by the routine of its kind. A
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
#include "view/solid.h"
#include "world/selection_set.h"

render_walk walk;

namespace {

void draw_object(int i, const map_object &o)
{
    if (solid_hides_outline(i, o))
        return;
    switch (object_drawing(o)) {
    case DRAW_BOX:
        draw_box_outline(i, o.size, o.pos, g.xform, o.rot);
        break;
    case DRAW_PYRAMID:
        draw_pyramid_outline(o.size, o.pos, o.rot, i, g.xform);
        break;
    case DRAW_LINK:
        draw_link(i, g.xform);
        break;
    case DRAW_KEPT:
        // Meshes, groups, arcs, cones, spheres: the blocks kept as text.
        draw_kept_block(i, g.xform);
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
        const map_object *o = live_object(i);
        if (!o || i == g.selected)
            continue;
        walk.slot = i;
        draw_object(i, *o);
    }
    walk.slot = -1;
}

void draw_objects()
{
    // With several selected, each is drawn after the rest; the primary one last.
    bool several = picked.count > 1 && is_picked(g.selected);
    for (int i = 0; i <= last_walked_slot(); i++) {
        prefetch_object(i + PREFETCH_AHEAD);
        const map_object *o = live_object(i);
        if (!o)
            continue;
        walk.slot = i;
        walk.colour_only = i == g.selected || (several && is_picked(i));
        draw_object(i, *o);
        walk.colour_only = false;
    }
    walk.slot = -1;
    if (several)
        draw_others_selected();
    if (const map_object *o = live_object(g.selected)) {
        walk.slot = g.selected;
        draw_object(g.selected, *o);
        walk.slot = -1;
        draw_corner_handles(*o, g.xform);
    }
}

} // namespace

const map_object *slot_object(int i)
{
    if (i < 0 || i >= MAX_OBJECTS)
        return nullptr;
    return doc.objs[i].get();
}

int last_walked_slot()
{
    return std::min(doc.last, MAX_OBJECTS - 1);
}

const map_object *live_object(int i)
{
    const map_object *o = i <= last_walked_slot() ? slot_object(i) : nullptr;
    return o && !o->deleted ? o : nullptr;
}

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
    if (g.state >= ST_LOADED)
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

void place_eye()
{
    view.eye[0] = 0;
    view.eye[1] = 0;
    view.eye[2] = 800;
}

int object_drawing(const map_object &o)
{
    // A block of a define's included file is drawn where its groups place it.
    if (o.define_back)
        return DRAW_NONE;
    switch (o.type) {
    case OBJ_ZONE:
        return g.show_zones ? DRAW_BOX : DRAW_NONE;
    case OBJ_BOX:
    case OBJ_BASE:
    case OBJ_TELEPORTER:
    case OBJ_MESHBOX:
        return DRAW_BOX;
    case OBJ_PYRAMID:
    case OBJ_MESHPYR:
        return DRAW_PYRAMID;
    case OBJ_LINK:
        return g.show_links ? DRAW_LINK : DRAW_NONE;
    default:
        return o.lines.empty() ? DRAW_NONE : DRAW_KEPT;
    }
}

void redraw_this_pane()
{
    place_eye();
    GtkWidget *area = g.drawing_area;
    if (walk.active || !area || !GTK_WIDGET_REALIZED(area) || !g.gcs_ready)
        return;
    // The style's own gc; looked up again in case the style was replaced
    // since the last expose.
    g.gc_fg = area->style->fg_gc[GTK_STATE_NORMAL];
    walk_begin(false, false, shown_rect());
    frame_begin(area);
    walk_map();
    frame_end(area);
    walk_end();
}

void redraw_map()
{
    // Before the drawing: the bar follows a change even while the map itself
    // cannot be drawn (not yet shown, or inside a walk).
    status_refresh();
    // With four panes each is drawn with its own camera, the active one last.
    panes_redraw_others(redraw_this_pane);
    redraw_this_pane();
}

// A test hook (tests/support/view_hooks.h): the walk of a redraw without the
// drawing, which needs no window. The benchmarks compare a redraw with it.
int redraw_map_maths()
{
    place_eye();
    if (!walk_begin(true, false, shown_rect()))
        return 0;
    walk_map();
    walk_end();
    return walk.segments;
}
