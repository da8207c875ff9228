// The main window's keys that change only how the map is seen: the camera
// keys in two modes, the display toggles, framing the map or the selected
// object, the panes, and panning with Shift and the arrows. Zones and links
// (z and l) are kinds the application hides and shows.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "view.h"
#include "view/solid.h"

static void toggle(flag_t &f)
{
    f = f ? 0 : 1;
}

// Page_Up, Page_Down, Up and Down swap zooming and tilting in the flipped mode.
void view_zoom_tilt_key(unsigned key)
{
    flag_t flipped = view.flipped_keys;
    switch (key) {
    case GDK_Page_Up:   flipped ? view_rotate_up() : view_zoom_in(); break;
    case GDK_Page_Down: flipped ? view_rotate_down() : view_zoom_out(); break;
    case GDK_Up:        flipped ? view_zoom_in() : view_rotate_up(); break;
    case GDK_Down:      flipped ? view_zoom_out() : view_rotate_down(); break;
    default: break;
    }
}

bool view_key(unsigned key)
{
    switch (key) {
    case GDK_Left:  view_rotate_left(); break;
    case GDK_Right: view_rotate_right(); break;
    case GDK_u: toggle(camera.subjective); break;
    case GDK_p: toggle(camera.perspective); break;
    case GDK_t: toggle(view.tele_color); break;
    case GDK_c: toggle(view.map_color); break;
    case GDK_f: toggle(view.flipped_keys); break;
    case GDK_w: solid_toggle(); break;
    case GDK_Home: fit_map(); break;
    case GDK_period: fit_selected(); break;
    case GDK_4: panes_toggle(); return true;
    default: break;
    }
    return false;
}

bool pan_key(unsigned key, unsigned state)
{
    return (state & GDK_SHIFT_MASK) && pan_tenth(key);
}
