// The main window's keyboard: camera keys in two modes, display toggles, the
// two tool windows, stepping the selection, save, help, undo and redo, and
// quit; framing the map or the selected object, and panning with Shift and
// the arrows; and the tool windows' undo and redo keys.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "view.h"
#include "view/solid.h"

static void toggle(flag_t &f)
{
    f = f ? 0 : 1;
}

// Page_Up, Page_Down, Up and Down swap zooming and tilting in the flipped mode.
static void zoom_tilt_key(guint key, flag_t flipped)
{
    switch (key) {
    case GDK_Page_Up:   flipped ? view_rotate_up() : view_zoom_in(); break;
    case GDK_Page_Down: flipped ? view_rotate_down() : view_zoom_out(); break;
    case GDK_Up:        flipped ? view_zoom_in() : view_rotate_up(); break;
    case GDK_Down:      flipped ? view_zoom_out() : view_rotate_down(); break;
    default: break;
    }
}

// Shows or hides a tool window. The windows hide themselves when closed
// through the window manager, so a window once built always exists.
static void show_or_hide(GtkWidget *window, flag_t &shown)
{
    if (!shown) {
        tool_window_show(window, shown);
    } else {
        gtk_widget_hide_all(window);
        shown = 0;
    }
}

static void edit_window_key()
{
    if (!g.edit_window)
        edit_window_new();
    else
        show_or_hide(g.edit_window, g.edit_shown);
}

static void list_window_key()
{
    // Before a map is loaded or made there is no list window to show.
    if (g.list_window)
        show_or_hide(g.list_window, g.list_shown);
}

// Steps the selection by delta within 0..last; deleted objects are not
// skipped. True when it selected, which redraws the map.
static bool step_selection(int delta)
{
    // Before a map is loaded or made there is no object to select or show.
    if (g.state < ST_LOADED)
        return false;
    int i = g.selected;
    if (delta > 0 && i < doc.last)
        i++;
    else if (delta < 0 && i > 0)
        i--;
    select_by_user(i);
    return true;
}

bool pan_tenth(unsigned key)
{
    float across = 2.0f * float(view.center_x) / 10, down = 2.0f * float(view.center_y) / 10;
    switch (key) {
    case GDK_Left:  view_pan(across, 0); return true;
    case GDK_Right: view_pan(-across, 0); return true;
    case GDK_Up:    view_pan(0, -down); return true;
    case GDK_Down:  view_pan(0, down); return true;
    default: return false;
    }
}

// Shift with an arrow key pans; true when the key was one of those.
static bool pan_key(guint key, guint state)
{
    return (state & GDK_SHIFT_MASK) && pan_tenth(key);
}

static void save_key()
{
    // Before a map is loaded or made there is nothing to save, and a save
    // would replace the named file with an empty map.
    if (g.state >= ST_LOADED)
        save_map();
}

// True when the key's command has redrawn the map.
static bool command_key(guint key)
{
    switch (key) {
    case GDK_Left:  view_rotate_left(); break;
    case GDK_Right: view_rotate_right(); break;
    case GDK_u: toggle(view.subjective); break;
    case GDK_p: toggle(view.perspective); break;
    case GDK_t: toggle(g.tele_color); break;
    case GDK_c: toggle(g.map_color); break;
    case GDK_f: toggle(g.flipped_keys); break;
    case GDK_l: toggle(g.show_links); break;
    case GDK_z: toggle(g.show_zones); break;
    case GDK_w: solid_toggle(); break;
    case GDK_s: save_key(); break;
    case GDK_e: edit_window_key(); break;
    case GDK_v: list_window_key(); break;
    case GDK_n: return step_selection(+1);
    case GDK_b: return step_selection(-1);
    case GDK_h:
    case GDK_H: show_help(); break;
    case GDK_Home: fit_map(); break;
    // The commands of Object Edit's buttons that the Edit menu shows on these
    // keys: the map view takes every plain key, so they run from here.
    case GDK_Delete: cmd_delete(); return true;
    case GDK_Insert: cmd_new_object(); return true;
    case GDK_period: fit_selected(); break;
    case GDK_4: panes_toggle(); return true;
    default: break;
    }
    return false;
}

// Esc drops a selection rectangle being dragged, else selects nothing.
static void escape_key()
{
    if (rect_selecting())
        rect_select_cancel();
    else if (g.state >= ST_LOADED)
        select_none();
}

void main_window_key(unsigned key)
{
    if (plan_key(key, 0) || place_key(key, 0))
        return;
    zoom_tilt_key(key, g.flipped_keys);
    if (!command_key(key))
        redraw_map();
}

int on_key_press(GtkWidget *, GdkEventKey *event, void *)
{
    guint key = event->keyval;
    // While a drag places an object, its keys come first.
    if (place_drag_key(key, event->state))
        return TRUE;
    if (plan_key(key, event->state))
        return TRUE;
    if (key == GDK_Escape && !(event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) {
        escape_key();
        return TRUE;
    }
    if (place_key(key, event->state))
        return TRUE;
    // Keys with Ctrl or Alt that undo does not take go on to the menus.
    if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) {
        return undo_key(event) ? TRUE : FALSE;
    }
    if (key == GDK_q || key == GDK_Q) {
        // At once, with unsaved work kept in a recovery copy first.
        recovery_keep();
        gtk_exit(0);
    }
    if (pan_key(key, event->state))
        key = GDK_VoidSymbol;   // panned: the arrow's own command does not run

    // The mode is taken before f can change it, so f itself never zooms.
    main_window_key(key);
    // The main window holds no widget that could want a plain key.
    return TRUE;
}

// The keys as the help's original text names them, in its order; the usage
// text and the manual page (data/wirestead.1.in) list them first.
const std::vector<key_help> main_window_keys = {
    {"Page Up, Page Down", "zoom in, zoom out (flipped mode: tilt up, tilt down)"},
    {"Up, Down", "tilt up, tilt down (flipped mode: zoom in, zoom out)"},
    {"Left, Right", "turn left, turn right"},
    {"u", "subjective view on/off: the zoom keys move the eye"},
    {"p", "perspective on/off"},
    {"t", "teleporter colours on/off"},
    {"c", "map colours on/off"},
    {"f", "flipped key mode on/off"},
    {"l", "links between teleporters shown/hidden"},
    {"z", "zones shown/hidden"},
    {"e", "Object Edit window shown/hidden"},
    {"v", "Object List window shown/hidden"},
    {"n, b", "select the next, the previous object"},
    {"s", "save the map (the first save asks for a file name)"},
    {"h, H", "help"},
    {"q, Q", "quit at once; unsaved changes go to a recovery copy first"},
};

// The keys added since, by what they act on; the help, the usage text and
// the manual page list them after the keys above. A new key gets its row
// in its group here and the same line in the manual page.
const std::vector<key_group> added_key_groups = {
    {"The view",
     {
         {"Home", "frame the whole map, from the same direction"},
         {". (period)", "frame the selected object, in the middle"},
         {"Shift+arrow keys", "pan by a tenth of the window"},
         {"G", "grid shown/hidden"},
         {"4", "four panes: 3-D, top, front, side; again for one"},
         {"w", "solid faces/wireframe; kept for the next run"},
     }},
    {"Selection",
     {
         {"Esc", "select nothing; while a rectangle is dragged, drop it"},
         {"Ctrl+A, Ctrl+Shift+A", "select all objects, select none"},
         {"Ctrl+I", "invert the selection"},
     }},
    {"Moving",
     {
         {"Alt+arrow keys", "move the selected object a grid step on the ground"},
         {"Alt+Page Up, Down", "move the selected object a grid step up, down"},
         {"r, R", "turn the selected object by the turn step, left, right"},
         {"a", "turn step 1, 5, 15, 45, 90 degrees; 15 at the start"},
         {"[, ]", "grid spacing halved, doubled, 0.125 to 256; 8 at the start"},
         {"g", "snapping to the grid on/off; on at the start"},
     }},
    {"Plans",
     {
         {"keypad 7, 1, 3", "top, front, side plan view: no perspective, nothing turns"},
         {"keypad 0", "back to the 3-D view as it was"},
     }},
    {"Map files",
     {
         {"Ctrl+N", "a new map in this window"},
         {"Ctrl+O", "open a map in this window"},
         {"Ctrl+Shift+S", "save the map as another file"},
         {"Ctrl+Q", "quit, asking first about unsaved changes"},
     }},
    {"The map",
     {
         {"Ctrl+Z", "undo the last change to the map"},
         {"Ctrl+Shift+Z, Ctrl+Y", "redo what was undone"},
         {"Delete, Insert", "delete the selected objects, add a new object"},
         {"Ctrl+D", "duplicate the selected object"},
         {"Ctrl+C, Ctrl+X", "copy, cut the selected objects as map text"},
         {"Ctrl+V", "paste map text under the pointer, on the grid"},
         {"Ctrl+Shift+V", "paste map text where it places its objects"},
         {"Ctrl+K", "check the map: the Problems window lists its problems"},
     }},
};

int on_tool_key_press(GtkWidget *, GdkEventKey *event, void *)
{
    return undo_key(event) ? TRUE : FALSE;
}
