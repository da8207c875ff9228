// Helpers for tests of the real widgets under a private X server.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "test_support.h"
#include "view_hooks.h"
#include "app/app.h"
#include "app/clipboard.h"
#include "app/commit.h"
#include "app/delete_objects.h"
#include "app/placing_commands.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"

// Empties the object table and gives every record of the program its start
// values.
inline void reset_program()
{
    reset_world();
    state_init();
}

// Runs the main loop until done() holds or timeout_ms have passed; true if it held.
inline bool pump_until(const std::function<bool()> &done, int timeout_ms = 2000)
{
    gint64 end = g_get_monotonic_time() + gint64(timeout_ms) * 1000;
    for (;;) {
        gdk_flush();
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        if (done())
            return true;
        if (g_get_monotonic_time() > end)
            return false;
        g_usleep(2000);
    }
}

// Lets every pending event be handled.
inline void pump()
{
    pump_until([] { return false; }, 30);
}

// Sends one key press, with the modifiers in state held, to a toplevel (the
// main window unless told) and returns once its handlers have run.
inline void send_key(guint keyval, guint state = 0, GtkWidget *window = nullptr)
{
    GdkEvent *ev = gdk_event_new(GDK_KEY_PRESS);
    ev->key.window = GDK_WINDOW(g_object_ref((window ? window : g.main_window)->window));
    ev->key.send_event = TRUE;
    ev->key.time = GDK_CURRENT_TIME;
    ev->key.keyval = keyval;
    ev->key.state = state;
    GdkKeymapKey *keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n) && n)
        ev->key.hardware_keycode = keys[0].keycode;
    g_free(keys);
    gtk_main_do_event(ev);
    gdk_event_free(ev);
}

// Sends one key press to a toplevel, with the modifiers in state (Shift:
// GDK_SHIFT_MASK), and returns once it has been handled.
inline void send_key_to(GtkWidget *toplevel, guint keyval, guint state = 0)
{
    send_key(keyval, state, toplevel);
}

// The fields every pointer event has, for a send from the core pointer at
// window point (x, y) of widget.
template <typename E> void aim_pointer_event(E &e, GtkWidget *widget, double x, double y)
{
    e.window = GDK_WINDOW(g_object_ref(widget->window));
    e.send_event = TRUE;
    e.time = GDK_CURRENT_TIME;
    e.x = x;
    e.y = y;
    e.device = gdk_device_get_core_pointer();
}

// Hands ev to the toolkit, which has handled it when this returns, and frees it.
inline void deliver(GdkEvent *ev)
{
    gtk_main_do_event(ev);
    gdk_event_free(ev);
}

// Sends a press (GDK_BUTTON_PRESS) or release of a mouse button at window
// point (x, y) of widget, with the modifiers in state.
inline void send_button(GtkWidget *widget, GdkEventType type, guint button, double x, double y,
                        guint state = 0)
{
    GdkEvent *ev = gdk_event_new(type);
    aim_pointer_event(ev->button, widget, x, y);
    ev->button.button = button;
    ev->button.state = state;
    deliver(ev);
}

// Sends a move of the pointer to (x, y) of widget with the buttons and
// modifiers in state (GDK_BUTTON1_MASK while the left button is held).
inline void send_motion(GtkWidget *widget, double x, double y, guint state)
{
    GdkEvent *ev = gdk_event_new(GDK_MOTION_NOTIFY);
    aim_pointer_event(ev->motion, widget, x, y);
    ev->motion.state = state;
    deliver(ev);
}

// Sends one turn of the wheel (GDK_SCROLL_UP or GDK_SCROLL_DOWN) at (x, y).
inline void send_scroll(GtkWidget *widget, GdkScrollDirection direction, double x, double y)
{
    GdkEvent *ev = gdk_event_new(GDK_SCROLL);
    aim_pointer_event(ev->scroll, widget, x, y);
    ev->scroll.direction = direction;
    deliver(ev);
}

// A press and release of button at (x, y) of widget, without moving.
inline void send_click(GtkWidget *widget, double x, double y, guint button = 1, guint state = 0)
{
    send_button(widget, GDK_BUTTON_PRESS, button, x, y, state);
    send_button(widget, GDK_BUTTON_RELEASE, button, x, y, state);
}

// A press and release of the left button in the middle of the first cell of
// a row of a tree view, where the view takes its clicks: in its own window of
// rows.
inline void click_tree_row(GtkTreeView *tree, int row)
{
    GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle cell;
    gtk_tree_view_get_cell_area(tree, path, gtk_tree_view_get_column(tree, 0), &cell);
    gtk_tree_path_free(path);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent *ev = gdk_event_new(type);
        ev->button.window = GDK_WINDOW(g_object_ref(gtk_tree_view_get_bin_window(tree)));
        ev->button.send_event = TRUE;
        ev->button.time = GDK_CURRENT_TIME;
        ev->button.x = cell.x + cell.width / 2;
        ev->button.y = cell.y + cell.height / 2;
        ev->button.device = gdk_device_get_core_pointer();
        ev->button.button = 1;
        deliver(ev);
    }
}

// Gives a toplevel the keyboard focus, as a window manager would: from then
// on its widgets get their focus-in and focus-out as the focus moves.
inline void give_focus(GtkWidget *toplevel)
{
    GdkEvent *ev = gdk_event_new(GDK_FOCUS_CHANGE);
    ev->focus_change.window = GDK_WINDOW(g_object_ref(toplevel->window));
    ev->focus_change.send_event = TRUE;
    ev->focus_change.in = TRUE;
    gtk_main_do_event(ev);
    gdk_event_free(ev);
}

// The children of a container, in packing order.
inline std::vector<GtkWidget *> children_of(GtkWidget *container)
{
    std::vector<GtkWidget *> out;
    GList *list = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList *l = list; l; l = l->next)
        out.push_back(GTK_WIDGET(l->data));
    g_list_free(list);
    return out;
}

// Asks a toplevel to close, as the window manager's close button does.
inline void send_delete(GtkWidget *window)
{
    GdkEvent *ev = gdk_event_new(GDK_DELETE);
    ev->any.window = GDK_WINDOW(g_object_ref(window->window));
    ev->any.send_event = TRUE;
    gtk_main_do_event(ev);
    gdk_event_free(ev);
}

// The colour of one pixel of a drawable as 0xRRGGBB.
inline unsigned pixel_at(GdkDrawable *d, int x, int y)
{
    GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, d, nullptr, x, y, 0, 0, 1, 1);
    if (!pb)
        return 0xFFFFFFFFu;
    const guchar *p = gdk_pixbuf_get_pixels(pb);
    unsigned rgb = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    g_object_unref(pb);
    return rgb;
}

// The toplevels on screen, in the toolkit's order.
inline std::vector<GtkWidget *> mapped_toplevels()
{
    std::vector<GtkWidget *> out;
    GList *windows = gtk_window_list_toplevels();
    for (GList *l = windows; l; l = l->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            out.push_back(GTK_WIDGET(l->data));
    g_list_free(windows);
    return out;
}

// Answers the modal dialog that opens next with response, from inside its own loop.
inline void answer_next_dialog(int response = GTK_RESPONSE_CLOSE)
{
    static int pending;
    pending = response;
    g_timeout_add(20, [](gpointer) -> gboolean {
        GtkDialog *dialog = nullptr;
        for (GtkWidget *w : mapped_toplevels())
            if (GTK_IS_DIALOG(w)) {
                dialog = GTK_DIALOG(w);
                break;
            }
        if (dialog)
            gtk_dialog_response(dialog, pending);
        return dialog ? FALSE : TRUE;
    }, nullptr);
}
