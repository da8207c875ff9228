// The main window "Wirestead" and its drawing area, whose centre and clip
// bounds follow its size, and which takes the mouse.
#include <gtk/gtk.h>

#include "view.h"
#include "view/solid.h"
#include "world/change_notice.h"

// Ends the program with status 0; connecting gtk_exit itself would pass the
// widget as the status.
static void on_main_destroy(GtkWidget *, void *)
{
    gtk_exit(0);
}

static void on_view_size_allocate(GtkWidget *, GtkAllocation *allocation, void *)
{
    view_set_window(allocation->width, allocation->height);
}

// The pointer left the map: the status bar no longer names a point under it.
// The drawing area's mouse: presses, releases, every move (the status bar
// follows the pointer without a button held), leaving, and the wheel.
static void connect_mouse(GtkWidget *area)
{
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_BUTTON_MOTION_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK);
    g_signal_connect(area, "leave-notify-event", G_CALLBACK(on_view_leave), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(on_view_button_press), nullptr);
    g_signal_connect(area, "button-release-event", G_CALLBACK(on_view_button_release), nullptr);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(on_view_motion), nullptr);
    g_signal_connect(area, "scroll-event", G_CALLBACK(on_view_scroll), nullptr);
}

// The map, and the status bar with it, after a change of the objects or of
// the selection; a change of the undo steps alone draws nothing new.
static void on_map_change(const map_change &change)
{
    if (!change.slots.empty() || change.selection != SELECTION_KEPT)
        redraw_map();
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

    g.drawing_area = gtk_drawing_area_new();
    gtk_drawing_area_size(GTK_DRAWING_AREA(g.drawing_area), 900, 700);
    gtk_box_pack_start(GTK_BOX(g.main_vbox), g.drawing_area, TRUE, TRUE, 0);
    g_signal_connect(g.drawing_area, "expose_event", G_CALLBACK(on_expose), nullptr);
    g_signal_connect(g.drawing_area, "size-allocate", G_CALLBACK(on_view_size_allocate), nullptr);
    connect_mouse(g.drawing_area);

    GtkWidget *status = status_bar_new();
    gtk_box_pack_start(GTK_BOX(g.main_vbox), status, FALSE, FALSE, 0);
    gtk_widget_show_all(status);
    GtkRequisition status_size;
    gtk_widget_size_request(status, &status_size);
    gtk_widget_set_usize(g.main_window, 700, 500 + bar.height + status_size.height);
    listen_to_changes(on_map_change);

    window_place(g.main_window, "main");
    view_init();
    solid_remembered();
    gtk_widget_show_all(g.main_window);
    edit_window_new();
}

// The drawing colours, parsed and allocated once and kept. The last, a grey
// halfway to the background, is the objects' of included files.
static const char *const colour_specs[7] = {"#FF0000", "#0A9900", "#090099", "#730099",
                                            "yellow",  "#FFA812", "#8C8C8C"};
static GdkColor colours[7];

static void make_colours(GdkWindow *window)
{
    GdkGC **gcs[7] = {&g.gc_red,    &g.gc_green,  &g.gc_blue, &g.gc_purple,
                      &g.gc_yellow, &g.gc_orange, &g.gc_dim};
    for (GdkGC **gc : gcs)
        *gc = gdk_gc_new(window);
    g.colormap = gdk_colormap_get_system();
    for (int k = 0; k < 7; k++) {
        gdk_color_parse(colour_specs[k], &colours[k]);
        gdk_colormap_alloc_color(g.colormap, &colours[k], TRUE, TRUE);
        gdk_gc_set_foreground(*gcs[k], &colours[k]);
    }
    g.gcs_ready = 1;
}

// The exposed region is not used: every redraw paints the whole map.
int on_expose(GtkWidget *widget, GdkEventExpose *, void *)
{
    if (!g.gcs_ready)
        make_colours(widget->window);
    g.gc_fg = widget->style->fg_gc[GTK_STATE_NORMAL];
    redraw_map();
    return TRUE;
}
