// The four panes' record and their cameras: what the drawing areas of the
// panes (view/pane_areas.cpp) and a redraw of them share.
#pragma once

#include <array>
#include <functional>

#include "geom/camera.h"
#include "view/view.h"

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
extern panes_state panes;

// The camera the program holds now, with its plan; and c made the program's,
// for the drawing area area.
pane_camera current_camera();
void use_camera(const pane_camera &c, GtkWidget *area);
// The pane of a drawing area; -1 for none.
int pane_of(GtkWidget *area);
// Pane k's camera into the program's, the active pane's kept in its own.
void activate_pane(int k);
// Runs body with pane k's camera, the active pane's camera kept.
void with_pane(int k, const std::function<void()> &body);
