// The four panes' drawing areas: the one drawing area split into the 3-D view
// and the top, front and side plans, and joined again; each takes the mouse
// and draws with its own camera (view/panes.cpp).
#include <gtk/gtk.h>

#include <cstring>

#include "view.h"
#include "view/panes.h"

namespace {

gboolean on_pane_expose(GtkWidget *area, GdkEventExpose *event, void *)
{
    if (!view.gcs_ready)
        return on_expose(area, event, nullptr);
    with_pane(pane_of(area), redraw_this_pane);
    return TRUE;
}

void on_pane_size_allocate(GtkWidget *area, GtkAllocation *allocation, void *)
{
    int k = pane_of(area);
    with_pane(k, [&] {
        view_set_window(allocation->width, allocation->height);
        if (k >= 0 && !panes.p[k].framed) {
            fit_map();
            panes.p[k].framed = true;
            panes.p[k].as_framed = camera.xform;
        }
    });
}

// The mouse acts on the pane it is in, which becomes the active one.
gboolean on_pane_press(GtkWidget *area, GdkEventButton *event, void *)
{
    activate_pane(pane_of(area));
    return on_view_button_press(area, event, nullptr);
}

gboolean on_pane_motion(GtkWidget *area, GdkEventMotion *event, void *)
{
    // Not while a button is held: a drag stays with the pane it began in.
    if (!(event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)))
        activate_pane(pane_of(area));
    return on_view_motion(area, event, nullptr);
}

gboolean on_pane_scroll(GtkWidget *area, GdkEventScroll *event, void *)
{
    activate_pane(pane_of(area));
    return on_view_scroll(area, event, nullptr);
}

GtkWidget *new_pane_area()
{
    GtkWidget *area = gtk_drawing_area_new();
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK |
                                    GDK_SCROLL_MASK);
    g_signal_connect(area, "expose_event", G_CALLBACK(on_pane_expose), nullptr);
    g_signal_connect(area, "size-allocate", G_CALLBACK(on_pane_size_allocate), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(on_pane_press), nullptr);
    g_signal_connect(area, "button-release-event", G_CALLBACK(on_view_button_release), nullptr);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(on_pane_motion), nullptr);
    g_signal_connect(area, "scroll-event", G_CALLBACK(on_pane_scroll), nullptr);
    g_signal_connect(area, "leave-notify-event", G_CALLBACK(on_view_leave), nullptr);
    return area;
}

// A plan's camera, framed once its pane has its size.
pane_camera plan_camera(plan_kind kind)
{
    pane_camera kept = current_camera();
    plan_view_set(kind);
    pane_camera c = current_camera();
    use_camera(kept, view.drawing_area);
    return c;
}

void split()
{
    panes.single = view.drawing_area;
    GtkWidget *parent = gtk_widget_get_parent(panes.single);
    panes.table = gtk_table_new(2, 2, TRUE);
    gtk_table_set_row_spacings(GTK_TABLE(panes.table), 2);
    gtk_table_set_col_spacings(GTK_TABLE(panes.table), 2);
    const plan_kind kinds[4] = {PLAN_NONE, PLAN_TOP, PLAN_FRONT, PLAN_SIDE};
    pane_camera three_d = current_camera();
    panes.single_camera = three_d;
    for (int k = 0; k < 4; k++) {
        panes.p[k].area = new_pane_area();
        panes.p[k].camera = k == 0 ? three_d : plan_camera(kinds[k]);
        panes.p[k].framed = false;
        gtk_table_attach_defaults(GTK_TABLE(panes.table), panes.p[k].area, k % 2, k % 2 + 1,
                                  k / 2, k / 2 + 1);
    }
    // In the single area's place, the same size: the window keeps its own.
    gtk_box_pack_start(GTK_BOX(parent), panes.table, TRUE, TRUE, 0);
    gtk_box_reorder_child(GTK_BOX(parent), panes.table, 1);
    gtk_widget_hide(panes.single);
    gtk_widget_show_all(panes.table);
    panes.four = true;
    panes.active = 0;
    use_camera(panes.p[0].camera, panes.p[0].area);
}

void join()
{
    panes.p[panes.active].camera = current_camera();
    // The 3-D view as it was split, unless it was turned or moved in its pane.
    const pane &p0 = panes.p[0];
    bool untouched = !p0.framed || std::memcmp(p0.camera.cam.xform.m, p0.as_framed.m,
                                               sizeof p0.as_framed.m) == 0;
    pane_camera three_d = untouched ? panes.single_camera : p0.camera;
    panes.four = false;
    gtk_widget_destroy(panes.table);
    panes.table = nullptr;
    for (pane &p : panes.p)
        p.area = nullptr;
    gtk_widget_show(panes.single);
    use_camera(three_d, panes.single);
    if (GTK_WIDGET_REALIZED(panes.single))
        view_set_window(panes.single->allocation.width, panes.single->allocation.height);
}

} // namespace

void panes_toggle()
{
    if (!view.drawing_area && !panes.four)
        return;
    if (panes.four)
        join();
    else
        split();
    redraw_map();
}
