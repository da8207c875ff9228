// Top-level windows: the set-up every window of the program shares, the two
// tool windows ("Object Edit", "Object List") that are built once a run, and
// the warning dialogs.
#include <gtk/gtk.h>

#include "wirestead.h"
#include "app/app.h"

GtkWidget *toplevel_new(const char *title)
{
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    // The user may grow the window but not shrink it below what it asks for.
    gtk_window_set_policy(GTK_WINDOW(window), FALSE, TRUE, TRUE);
    return window;
}

GtkWidget *tool_window_new(const char *title, int (*on_delete)(GtkWidget *, GdkEvent *, void *))
{
    GtkWidget *window = toplevel_new(title);
    gtk_window_resize(GTK_WINDOW(window), 400, 400);
    // Beside the main window of 700 x 500: Object Edit to its right, the
    // Object List under it, below the map's 500 and the menu and status bars.
    if (g_str_equal(title, "Object Edit"))
        window_place(window, "edit", 720, 0);
    else
        window_place(window, "list", 0, 580);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_tool_key_press), nullptr);
    return window;
}

void tool_window_show(GtkWidget *window, flag_t &shown)
{
    gtk_widget_show_all(window);
    shown = 1;
}

void warning_dialog_run(const char *text)
{
    message_dialog_run(nullptr, GTK_MESSAGE_WARNING, text);
}
