// The plan views on the keypad: 7 from above, 1 from the front, 3 from the
// side, each without perspective; 0 back to the 3-D view exactly as it was.
// In a plan nothing turns: Page Up and Page Down zoom, the arrows pan. Its
// grid lies in its own plane, and the world coordinates of the grid run
// along the bottom and the left edges.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include <cmath>

#include "geom/placing.h"
#include "view.h"

namespace {

plan_kind plan_of_key(unsigned key)
{
    switch (key) {
    case GDK_KP_7: case GDK_KP_Home: return PLAN_TOP;
    case GDK_KP_1: case GDK_KP_End: return PLAN_FRONT;
    case GDK_KP_3: case GDK_KP_Page_Down: return PLAN_SIDE;
    default: return PLAN_NONE;
    }
}

bool back_key(unsigned key)
{
    return key == GDK_KP_0 || key == GDK_KP_Insert;
}

} // namespace

bool pan_tenth(unsigned key)
{
    float across = 2.0f * float(camera.center_x) / 10, down = 2.0f * float(camera.center_y) / 10;
    switch (key) {
    case GDK_Left:  view_pan(across, 0); return true;
    case GDK_Right: view_pan(-across, 0); return true;
    case GDK_Up:    view_pan(0, -down); return true;
    case GDK_Down:  view_pan(0, down); return true;
    default: return false;
    }
}

void plan_view_show(plan_kind kind)
{
    if (kind == PLAN_NONE)
        return plan_view_leave();
    plan_view_set(kind);
    fit_map();
    redraw_map();
}

void plan_view_leave()
{
    if (plan.kind == PLAN_NONE)
        return;
    plan.kind = PLAN_NONE;
    camera.xform = plan.saved_xform;
    camera.perspective = plan.saved_perspective;
    camera.subjective = plan.saved_subjective;
    redraw_map();
}

bool plan_key(unsigned key, unsigned state)
{
    if (state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))
        return false;
    if (plan_of_key(key) != PLAN_NONE) {
        plan_view_show(plan_of_key(key));
        return true;
    }
    if (back_key(key)) {
        plan_view_leave();
        return true;
    }
    if (plan.kind == PLAN_NONE)
        return false;
    switch (key) {
    case GDK_Page_Up: view_zoom_in(); break;
    case GDK_Page_Down: view_zoom_out(); break;
    // Nothing turns a plan: perspective and the eye's own moves stay off.
    case GDK_p: case GDK_u: case GDK_f: break;
    default:
        // The arrows pan a tenth of the window, as Shift and an arrow in 3-D.
        if (!pan_tenth(key))
            return false;
    }
    redraw_map();
    return true;
}
