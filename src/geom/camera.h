// The camera: the record the maths work from, and the commands that turn,
// tilt, zoom, pan and frame the view transform. No widget: the view's
// drawing and its tests build on these.
#pragma once

#include "geom/bounds.h"
#include "geom/transform.h"
#include "world/object.h"

// The camera the maths work from: the view transform, from world to view
// space, and the projection from view space to window pixels. The map view
// puts here the camera of the pane it draws or that takes the mouse.
struct camera_state {
    Transform xform = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
    flag_t perspective = 1;
    flag_t subjective = 0;
    int center_x = 350;
    int center_y = 250;
    float clip_x_min = -700.0f;
    float clip_y_max = 700.0f;
    float clip_x_max = 500.0f;
    float clip_y_min = -500.0f;
    float eye[3] = {0, 0, 800};
};
extern camera_state camera;

// ---------------------------------------------------------------- geom/camera.cpp

void view_init();
void view_zoom_in();
void view_zoom_out();
void view_rotate_up();
void view_rotate_down();
void view_rotate_left();
void view_rotate_right();
// Turns (as Left does for a positive angle) and tilts (as Up does) by any
// angle in radians; with subjective on they move the eye as those keys do,
// the tilt by one unit for every degree.
void view_turn(float angle);
void view_tilt(float angle);
// Moves the picture by (dx, dy) view units, which are window pixels in the
// plane z = 0: x to the right, y up.
void view_pan(float dx, float dy);
// Zooms in (steps > 0) or out by the zoom keys' factor for every step, about
// the view-space point (x, y, 0), which stays where it is in the window.
void view_zoom_at(float x, float y, int steps);
// The drawing area's size: its centre is half of it, and the clip bounds
// grow on each side by as much as the centre moves from (350, 250).
void view_set_window(int width, int height);
// Scales and moves the view, keeping its direction, so that the box seen
// (the view transform's matrix applied to what is to be shown, without its
// translation) fills the window but for a margin, in the middle: the box's
// top (its highest z) comes to the plane z = 0, so that with perspective all
// of it lies at or behind that plane and none of it is drawn larger than
// there. Nothing changes for a box that is empty or not finite.
void view_fit(const bounds_box &seen);
