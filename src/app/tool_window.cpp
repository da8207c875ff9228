// Top-level windows: the set-up every window of the program shares, the two
// tool windows ("Object Edit", "Object List") that are built once a run, and
// the warning dialogs.
#include <gtk/gtk.h>

#include "app/app.h"
#include "editor/editor.h"
#include "list/list.h"

GtkWidget *toplevel_new(const char *title)
{
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    // The user may grow the window but not shrink it below what it asks for.
    gtk_window_set_policy(GTK_WINDOW(window), FALSE, TRUE, TRUE);
    return window;
}

// The key of a tool window's place in the layout and in windows.ini.
static const char PLACE_NAME[] = "wirestead-place-name";

GtkWidget *tool_window_new(const char *title, int (*on_delete)(GtkWidget *, GdkEvent *, void *))
{
    GtkWidget *window = toplevel_new(title);
    // Smaller where the layout for the screen has less room for it.
    gtk_window_resize(GTK_WINDOW(window), 400, 400);
    const char *name = g_str_equal(title, "Object Edit") ? "edit" : "list";
    g_object_set_data(G_OBJECT(window), PLACE_NAME, const_cast<char *>(name));
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_tool_key_press), nullptr);
    return window;
}

void tool_window_show(GtkWidget *window, flag_t &shown)
{
    // Placed the first time, once it holds what it shows: a place that
    // would not hold all of it is not taken.
    if (!g_object_get_data(G_OBJECT(window), "place"))
        window_place(window, static_cast<const char *>(g_object_get_data(G_OBJECT(window), PLACE_NAME)));
    gtk_widget_show_all(window);
    shown = 1;
}

// Closing a tool window from the window manager only hides it, so no
// reference to its widgets ever points at a destroyed one; the keys e and v
// and the View menu show it again.
static gboolean on_edit_delete(GtkWidget *window, GdkEvent *, void *)
{
    gtk_widget_hide(window);
    g.edit_shown = 0;
    return TRUE;
}

static gboolean on_list_delete(GtkWidget *window, GdkEvent *, void *)
{
    gtk_widget_hide(window);
    g.list_shown = 0;
    return TRUE;
}

void edit_window_new()
{
    // Built once a run; asked again, it shows the window that exists.
    if (!g.edit_window) {
        g.edit_window = tool_window_new("Object Edit", on_edit_delete);
        edit_window_fill(g.edit_window);
    }
    tool_window_show(g.edit_window, g.edit_shown);
}

void list_window_new()
{
    // One list window a run: a second call shows the one there is rather than
    // building a second view whose selection would replace the first.
    if (g.list_window) {
        list_show_new_rows();
    } else {
        g.list_window = tool_window_new("Object List", on_list_delete);
        list_window_fill(g.list_window);
    }
    tool_window_show(g.list_window, g.list_shown);
}

void warning_dialog_run(const char *text)
{
    message_dialog_run(nullptr, GTK_MESSAGE_WARNING, text);
}

int on_tool_key_press(GtkWidget *, GdkEventKey *event, void *)
{
    return undo_key(event) ? TRUE : FALSE;
}
