// Four panes: the drawing area split into the 3-D view and the top, front and
// side plans, sharing the map, the selection and the grid. Each pane keeps
// its own camera (the view transform, the projection record and its plan);
// the pane under the pointer is the active one, whose camera the program's
// one camera holds, so that the keys, the mouse and every routine of the view
// act on it unchanged. A redraw draws every pane, each with its own camera.
#include <gtk/gtk.h>

#include <array>
#include <cstring>
#include <utility>

#include "view.h"

namespace {

struct pane_camera {
    camera_state cam;
    plan_view_state plan;
};

struct pane {
    GtkWidget *area = nullptr;
    pane_camera camera;
    bool framed = false;  // a pane frames the map once it has its size
    Transform as_framed;  // its view transform then
};

struct panes_state {
    bool four = false;
    std::array<pane, 4> p;
    int active = 0;
    GtkWidget *single = nullptr;  // the one drawing area, hidden while there are four
    pane_camera single_camera;    // its camera when it was split
    GtkWidget *table = nullptr;
};
panes_state panes;

pane_camera current_camera()
{
    return {camera, plan};
}

void use_camera(const pane_camera &c, GtkWidget *area)
{
    camera = c.cam;
    plan = c.plan;
    view.drawing_area = area;
}

int pane_of(GtkWidget *area)
{
    for (int k = 0; k < 4; k++)
        if (panes.p[k].area == area)
            return k;
    return -1;
}

// Pane k's camera into the program's, the active pane's kept in its own.
void activate(int k)
{
    if (k < 0 || k == panes.active)
        return;
    panes.p[panes.active].camera = current_camera();
    panes.active = k;
    use_camera(panes.p[k].camera, panes.p[k].area);
}

// Runs body with pane k's camera, the active pane's camera kept.
template <typename F> void with_pane(int k, F body)
{
    if (k == panes.active) {
        body();
        return;
    }
    pane_camera kept = current_camera();
    GtkWidget *kept_area = view.drawing_area;
    use_camera(panes.p[k].camera, panes.p[k].area);
    body();
    panes.p[k].camera = current_camera();
    use_camera(kept, kept_area);
}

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
    activate(pane_of(area));
    return on_view_button_press(area, event, nullptr);
}

gboolean on_pane_motion(GtkWidget *area, GdkEventMotion *event, void *)
{
    // Not while a button is held: a drag stays with the pane it began in.
    if (!(event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)))
        activate(pane_of(area));
    return on_view_motion(area, event, nullptr);
}

gboolean on_pane_scroll(GtkWidget *area, GdkEventScroll *event, void *)
{
    activate(pane_of(area));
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

bool four_panes()
{
    return panes.four;
}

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

GtkWidget *pane_area(int k)
{
    return panes.four && k >= 0 && k < 4 ? panes.p[k].area : nullptr;
}

void panes_redraw_others(void (*draw)())
{
    if (!panes.four)
        return;
    for (int k = 0; k < 4; k++)
        if (k != panes.active)
            with_pane(k, draw);
}
