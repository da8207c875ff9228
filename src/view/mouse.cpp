// The mouse in the map view. A drag with the left button turns and tilts, as
// Left, Right, Up and Down do, by the distance dragged; with the middle
// button, or Shift and the left button, it pans, the picture following the
// pointer. The wheel zooms about the point under the pointer. A click (press
// and release without a drag) selects the object whose outline is nearest,
// as n and b select; clicking again on the same spot steps through the
// objects there, and a click on empty space selects nothing, as Esc does.
// With Ctrl a click adds or removes an object (on empty space it keeps the
// set), and a drag that does not start on the selected outline selects by a
// rectangle.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geom/placing.h"
#include "view.h"
#include "view/view_app.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

// How far the pointer may move, in pixels, before a press becomes a drag.
const double DRAG_START = 3;
// Half a degree for every pixel dragged, as a turn and as a tilt: four
// pixels across turn as far as Left does once, two up tilt as far as Up.
const float TURN_PER_PIXEL = 0.0087266462f;
const float TILT_PER_PIXEL = 0.0087266462f;
// How near an outline must pass for a click to select its object.
const int PICK_RADIUS = 5;
// Clicks this near the last one count as clicks on the same spot.
const int SAME_SPOT = 2;

struct drag_state {
    guint button = 0;  // the button held, 0 when none
    bool pan = false;
    bool place = false;   // the press was on the selected object: a drag places it
    bool rect = false;    // a Ctrl+press elsewhere: a drag draws a selection rectangle
    bool moving = false;  // gone further than DRAG_START: a drag, not a click
    double press_x = 0, press_y = 0, last_x = 0, last_y = 0;
};
drag_state drag;

// The last click that selected: where it was and the objects found there.
struct click_state {
    bool valid = false;
    int x = 0, y = 0;
    std::vector<int> found;
};
click_state last_click;

// A drag redraws once the events waiting are handled, so that a slow frame
// takes in every move made meanwhile rather than falling behind.
guint redraw_source;

gboolean redraw_now(gpointer)
{
    redraw_source = 0;
    redraw_map();
    return FALSE;
}

void redraw_soon()
{
    if (!redraw_source)
        redraw_source = g_idle_add_full(G_PRIORITY_HIGH_IDLE, redraw_now, nullptr, nullptr);
}

void drag_by(double dx, double dy)
{
    if (drag.pan) {
        view_pan(float(dx), float(-dy));
    } else {
        // Rightwards turns as Right does, upwards tilts as Up does.
        view_turn(-float(dx) * TURN_PER_PIXEL);
        view_tilt(-float(dy) * TILT_PER_PIXEL);
    }
}

bool same_spot(int x, int y, const std::vector<int> &found)
{
    return last_click.valid && std::abs(x - last_click.x) <= SAME_SPOT &&
           std::abs(y - last_click.y) <= SAME_SPOT && found == last_click.found;
}

// The object after the selected one among those found, the first when the
// selected one is not among them.
int next_found(const std::vector<int> &found)
{
    auto at = std::find(found.begin(), found.end(), picked.primary);
    if (at == found.end() || ++at == found.end())
        return found.front();
    return *at;
}

// A click selects the nearest object; with Ctrl it joins the selection or
// leaves it.
void click_at(int x, int y, bool toggle)
{
    if (!view_app.map_shown())
        return;
    std::vector<int> found = objects_at(x, y, PICK_RADIUS);
    // A locked object is drawn, and picked only in the list.
    found.erase(std::remove_if(found.begin(), found.end(), slot_locked), found.end());
    if (found.empty()) {
        last_click = {};
        // No object stays selected that the user no longer sees chosen; a
        // selection of nothing is left as it is.
        if (!toggle && !selected_slots().empty())
            view_app.select_none();
        return;
    }
    if (toggle) {
        view_app.select_toggle(found.front());
        return;
    }
    int pick = same_spot(x, y, found) ? next_found(found) : found.front();
    last_click = {true, x, y, found};
    view_app.select_by_user(pick);
}

} // namespace

int on_view_button_press(GtkWidget *, GdkEventButton *event, void *)
{
    // A double click also sends each of its presses on its own.
    if (event->type != GDK_BUTTON_PRESS || drag.button)
        return TRUE;
    if (event->button != 1 && event->button != 2)
        return FALSE;
    drag.button = event->button;
    // Shift pans, unless Ctrl makes it a rectangle that selects what it touches.
    bool ctrl = event->state & GDK_CONTROL_MASK;
    drag.pan = event->button == 2 || ((event->state & GDK_SHIFT_MASK) && !ctrl);
    drag.place = !drag.pan && place_drag_begins(int(event->x), int(event->y));
    drag.rect = event->button == 1 && !drag.pan && !drag.place && ctrl;
    // Nothing turns a plan: a left drag on empty space pans it.
    if (plan.kind != PLAN_NONE && !drag.place && !drag.rect)
        drag.pan = true;
    if (drag.rect)
        rect_select_begin(int(event->x), int(event->y));
    drag.moving = false;
    drag.press_x = drag.last_x = event->x;
    drag.press_y = drag.last_y = event->y;
    return TRUE;
}

namespace {

// Where the pointer was last seen over the map view.
struct pointer_state {
    bool over = false;
    double x = 0, y = 0;
};
pointer_state pointer;

// The status bar's point under the pointer, on the ground plane.
void show_pointer(double x, double y)
{
    pointer = {true, x, y};
    double ground[2];
    if (plan.kind != PLAN_NONE && plane_under(plan_grid_transform(), x, y, ground)) {
        plan_axes axes = axes_of(plan.kind);
        status_pointer_in(axis_name(axes.right), ground[0], axis_name(axes.up), ground[1]);
    } else if (plan.kind == PLAN_NONE && ground_under(x, y, ground)) {
        status_pointer(ground[0], ground[1]);
    } else {
        status_pointer_gone();
    }
}

} // namespace

bool pointer_ground(double out[2])
{
    if (pointer.over && ground_under(pointer.x, pointer.y, out))
        return true;
    return ground_under(camera.center_x, camera.center_y, out);
}

int on_view_leave(GtkWidget *, GdkEventCrossing *, void *)
{
    pointer.over = false;
    status_pointer_gone();
    return FALSE;
}

int on_view_motion(GtkWidget *, GdkEventMotion *event, void *)
{
    show_pointer(event->x, event->y);
    if (!drag.button)
        return FALSE;
    if (!drag.moving && std::fabs(event->x - drag.press_x) <= DRAG_START &&
        std::fabs(event->y - drag.press_y) <= DRAG_START)
        return TRUE;
    drag.moving = true;
    if (drag.place && place_dragging())
        place_drag_to(event->x, event->y, event->state & GDK_CONTROL_MASK);
    else if (drag.rect && rect_selecting())
        rect_select_to(int(event->x), int(event->y));
    else if (!drag.place && !drag.rect)
        drag_by(event->x - drag.last_x, event->y - drag.last_y);
    drag.last_x = event->x;
    drag.last_y = event->y;
    redraw_soon();
    return TRUE;
}

int on_view_button_release(GtkWidget *, GdkEventButton *event, void *)
{
    if (event->button != drag.button)
        return FALSE;
    bool click = !drag.moving && drag.button == 1;
    drag.button = 0;
    if (drag.place) {
        // A press on the selected object that never moved far is a click.
        if (click)
            place_drag_cancel();
        else
            place_drag_end();
        drag.place = false;
    }
    if (drag.rect) {
        if (click)
            rect_select_cancel();
        else
            rect_select_end(event->state & GDK_SHIFT_MASK);
        drag.rect = false;
    }
    if (click)
        click_at(int(event->x), int(event->y), event->state & GDK_CONTROL_MASK);
    return TRUE;
}

int on_view_scroll(GtkWidget *, GdkEventScroll *event, void *)
{
    int steps = event->direction == GDK_SCROLL_UP ? 1 : event->direction == GDK_SCROLL_DOWN ? -1 : 0;
    if (!steps)
        return FALSE;
    // The window point under the pointer, in view units on the plane z = 0.
    view_zoom_at(float(event->x) - float(camera.center_x), float(camera.center_y) - float(event->y),
                 steps);
    redraw_map();
    return TRUE;
}
