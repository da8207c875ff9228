// The main window's keyboard: the view's own keys (view/view_keys.cpp), and
// the program's: the two tool windows, stepping the selection, the zones and
// links shown or hidden, save, help,
// the object commands, undo and redo, the keys of a drag and of placing,
// and quit.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "app/app.h"
#include "app/hiding.h"
#include "app/map_text.h"
#include "app/selection.h"
#include "view/view.h"
#include "world/selection_set.h"
#include "world/visibility.h"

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

// Steps the selection by delta within 0..last, over the objects set aside;
// deleted objects are not skipped. At either end, or with only hidden
// objects that way, the selected object is selected again. True when it
// selected, which redraws the map.
static bool step_selection(int delta)
{
    // Before a map is loaded or made there is no object to select or show.
    if (g.state < ST_LOADED)
        return false;
    int i = picked.primary;
    for (int next = i + delta; next >= 0 && next <= doc.last; next += delta)
        if (!slot_set_aside(next)) {
            i = next;
            break;
        }
    select_by_user(i);
    return true;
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
    case GDK_s: save_key(); break;
    case GDK_e: edit_window_key(); break;
    case GDK_v: list_window_key(); break;
    case GDK_m: map_text_window_key(); break;
    case GDK_n: return step_selection(+1);
    case GDK_b: return step_selection(-1);
    case GDK_h:
    case GDK_H: show_help(); break;
    // Zones and links are kinds of View > Show: hidden, they are set aside as
    // a hidden object is. The notice redraws.
    case GDK_z: toggle_kind(KIND_ZONES); return true;
    case GDK_l: toggle_kind(KIND_LINKS); return true;
    // The commands of Object Edit's buttons that the Edit menu shows on these
    // keys: the map view takes every plain key, so they run from here.
    case GDK_Delete: cmd_delete(); return true;
    case GDK_Insert: cmd_new_object(); return true;
    default: return view_key(key);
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
    view_zoom_tilt_key(key);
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

