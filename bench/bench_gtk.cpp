#include "bench_gtk.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "app/app.h"
// The tests' key press, so that a benchmark presses keys as the tests do.
#include "../tests/support/gui_support.h"

void bench_start_program()
{
    state_init();
    main_window_new();
    list_store_new();
    while (!view.gcs_ready) {
        gdk_flush();
        gtk_main_iteration_do(TRUE);
    }
    bench_settle();
}

void bench_arrange_windows()
{
    if (g.list_window)
        gtk_window_move(GTK_WINDOW(g.list_window), 710, 0);
    if (g.edit_window)
        gtk_window_move(GTK_WINDOW(g.edit_window), 0, 530);
}

// One round trip: XSync sends what Xlib holds (GDK queues nothing of its own)
// and waits for the reply (gdk_flush would be a second XSync).
void bench_sync_server()
{
    XSync(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), False);
}

void bench_settle()
{
    do {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        bench_sync_server();
    } while (gtk_events_pending());
}

void bench_send_key(guint keyval, guint state)
{
    send_key(keyval, state);
}

void bench_send_button(GdkEventType type, guint button, double x, double y)
{
    send_button(view.drawing_area, type, button, x, y);
}

void bench_send_motion(double x, double y, guint state)
{
    send_motion(view.drawing_area, x, y, state);
}

void bench_send_click(double x, double y)
{
    send_click(view.drawing_area, x, y);
}

GtkWidget *bench_widget_inside(GtkWidget *w, GType type)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(w, type))
        return w;
    if (!GTK_IS_CONTAINER(w))
        return nullptr;
    GList *children = gtk_container_get_children(GTK_CONTAINER(w));
    GtkWidget *found = nullptr;
    for (GList *l = children; l && !found; l = l->next)
        found = bench_widget_inside(GTK_WIDGET(l->data), type);
    g_list_free(children);
    return found;
}

GtkWidget *bench_list_view()
{
    return g.list_window ? bench_widget_inside(g.list_window, GTK_TYPE_TREE_VIEW) : nullptr;
}
