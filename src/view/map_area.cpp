// The drawing area of the map: its centre and clip bounds follow its size,
// it takes the mouse, draws the map when exposed and again after every
// change of the objects or of the selection.
#include <gtk/gtk.h>

#include "view.h"
#include "world/change_notice.h"

static void on_view_size_allocate(GtkWidget *, GtkAllocation *allocation, void *)
{
    view_set_window(allocation->width, allocation->height);
}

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

// The map, and the status bar with it, after a change of the objects, of
// the selection or of what is hidden and locked; a change of the undo steps
// alone draws nothing new.
static void on_map_change(const map_change &change)
{
    if (!change.slots.empty() || change.selection != SELECTION_KEPT || change.seen)
        redraw_map();
}

GtkWidget *map_area_new()
{
    view.drawing_area = gtk_drawing_area_new();
    gtk_drawing_area_size(GTK_DRAWING_AREA(view.drawing_area), 900, 700);
    g_signal_connect(view.drawing_area, "expose_event", G_CALLBACK(on_expose), nullptr);
    g_signal_connect(view.drawing_area, "size-allocate", G_CALLBACK(on_view_size_allocate), nullptr);
    connect_mouse(view.drawing_area);
    listen_to_changes(on_map_change);
    return view.drawing_area;
}

// The drawing colours, parsed and allocated once and kept. The last, a grey
// halfway to the background, is the objects' of included files; the locked
// objects' has a colour of its own.
static const char *const colour_specs[7] = {"#FF0000", "#0A9900", "#090099", "#730099",
                                            "yellow",  "#FFA812", "#8C8C8C"};
static GdkColor colours[8];

static void make_colours(GdkWindow *window)
{
    GdkGC **gcs[8] = {&view.gc_red,    &view.gc_green,  &view.gc_blue, &view.gc_purple,
                      &view.gc_yellow, &view.gc_orange, &view.gc_dim,  &view.gc_locked};
    for (GdkGC **gc : gcs)
        *gc = gdk_gc_new(window);
    view.colormap = gdk_colormap_get_system();
    for (int k = 0; k < 8; k++) {
        if (k < 7) {
            gdk_color_parse(colour_specs[k], &colours[k]);
        } else {
            colours[k].red = guint16(((LOCKED_RGB >> 16) & 0xFF) * 257);
            colours[k].green = guint16(((LOCKED_RGB >> 8) & 0xFF) * 257);
            colours[k].blue = guint16((LOCKED_RGB & 0xFF) * 257);
        }
        gdk_colormap_alloc_color(view.colormap, &colours[k], TRUE, TRUE);
        gdk_gc_set_foreground(*gcs[k], &colours[k]);
    }
    view.gcs_ready = 1;
}

// The exposed region is not used: every redraw paints the whole map.
int on_expose(GtkWidget *widget, GdkEventExpose *, void *)
{
    if (!view.gcs_ready)
        make_colours(widget->window);
    view.gc_fg = widget->style->fg_gc[GTK_STATE_NORMAL];
    redraw_map();
    return TRUE;
}
