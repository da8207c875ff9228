// The keys that place the selected object and set the grid: Alt with the
// arrows and Page Up / Page Down nudge it a grid step, r and R turn it, a
// steps the turn, [ and ] set the grid's spacing, g snapping, G the grid.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "app/app.h"
#include "app/placing_commands.h"
#include "geom/placing.h"
#include "view/view.h"

namespace {

// In a plan an arrow moves the selection along the plan's own axes.
bool plan_nudge_key(guint key)
{
    int dx = key == GDK_Right ? 1 : key == GDK_Left ? -1 : 0;
    int dy = key == GDK_Up ? 1 : key == GDK_Down ? -1 : 0;
    if (!dx && !dy)
        return false;
    plan_axes axes = axes_of(plan.kind);
    double d[3] = {0, 0, 0};
    d[axes.right] = dx;
    d[axes.up] = dy;
    nudge_by(d[0], d[1], d[2], key);
    return true;
}

// Alt with an arrow or a Page key; true when key was one of them.
bool nudge_key(guint key)
{
    if (plan.kind != PLAN_NONE && plan_nudge_key(key))
        return true;
    switch (key) {
    case GDK_Left:      nudge_in_view(-1, 0, key); return true;
    case GDK_Right:     nudge_in_view(+1, 0, key); return true;
    case GDK_Up:        nudge_in_view(0, +1, key); return true;
    case GDK_Down:      nudge_in_view(0, -1, key); return true;
    case GDK_Page_Up:   nudge_up(+1, key); return true;
    case GDK_Page_Down: nudge_up(-1, key); return true;
    default: return false;
    }
}

} // namespace

bool place_key(unsigned key, unsigned state)
{
    if (state & GDK_CONTROL_MASK)
        return false;
    if (state & GDK_MOD1_MASK)
        return nudge_key(key);
    switch (key) {
    case GDK_r: turn_selected(+1, key); return true;
    case GDK_R: turn_selected(-1, key); return true;
    case GDK_a: grid.turn_step = next_turn_step(grid.turn_step); break;
    case GDK_bracketleft: grid_finer(); break;
    case GDK_bracketright: grid_coarser(); break;
    case GDK_g: grid.snap = grid.snap ? 0 : 1; break;
    case GDK_G: grid.shown = grid.shown ? 0 : 1; break;
    default: return false;
    }
    // The grid and the status bar show the change.
    redraw_map();
    return true;
}
