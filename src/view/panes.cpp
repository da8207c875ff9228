// Four panes: the drawing area split into the 3-D view and the top, front and
// side plans, sharing the map, the selection and the grid. Each pane keeps
// its own camera (the view transform, the projection record and its plan);
// the pane under the pointer is the active one, whose camera the program's
// one camera holds, so that the keys, the mouse and every routine of the view
// act on it unchanged. A redraw draws every pane, each with its own camera.
#include "view/panes.h"

#include "view.h"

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
void activate_pane(int k)
{
    if (k < 0 || k == panes.active)
        return;
    panes.p[panes.active].camera = current_camera();
    panes.active = k;
    use_camera(panes.p[k].camera, panes.p[k].area);
}

// Runs body with pane k's camera, the active pane's camera kept.
void with_pane(int k, const std::function<void()> &body)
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

bool four_panes()
{
    return panes.four;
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
