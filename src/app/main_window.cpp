// The main window "Wirestead": the menu bar, the map's drawing area and the
// status bar under it, and the keyboard; it builds the Object Edit window.
#include <gtk/gtk.h>

#include "app/app.h"
#include "view/solid.h"
#include "view/view.h"

// Ends the program with status 0; connecting gtk_exit itself would pass the
// widget as the status.
static void on_main_destroy(GtkWidget *, void *)
{
    gtk_exit(0);
}

void main_window_new()
{
    g.main_window = toplevel_new("Wirestead");
    gtk_widget_set_usize(g.main_window, 700, 500);
    gtk_widget_set_events(g.main_window, GDK_KEY_PRESS_MASK);

    g_signal_connect(g.main_window, "delete-event", G_CALLBACK(on_main_delete), nullptr);
    g_signal_connect(g.main_window, "destroy", G_CALLBACK(on_main_destroy), nullptr);
    g_signal_connect(g.main_window, "key-press-event", G_CALLBACK(on_key_press), nullptr);

    g.main_vbox = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(g.main_window), g.main_vbox);
    // The menu bar above the map and the status bar under it: the window
    // grows by their heights, so that the drawing area keeps its size.
    GtkWidget *menus = menu_bar_new(g.main_window);
    gtk_box_pack_start(GTK_BOX(g.main_vbox), menus, FALSE, FALSE, 0);
    gtk_widget_show_all(menus);
    GtkRequisition bar;
    gtk_widget_size_request(menus, &bar);

    gtk_box_pack_start(GTK_BOX(g.main_vbox), map_area_new(), TRUE, TRUE, 0);

    GtkWidget *status = status_bar_new();
    gtk_box_pack_start(GTK_BOX(g.main_vbox), status, FALSE, FALSE, 0);
    gtk_widget_show_all(status);
    GtkRequisition status_size;
    gtk_widget_size_request(status, &status_size);
    gtk_widget_set_usize(g.main_window, 700, 500 + bar.height + status_size.height);

    window_place(g.main_window, "main");
    view_init();
    solid_remembered();
    gtk_widget_show_all(g.main_window);
    edit_window_new();
}
