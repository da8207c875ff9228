// The camera commands: each replaces the view transform camera.xform. Without
// subjective mode they zoom and turn the map; with it they move the eye.
// Besides the keys' steps: turns, tilts, pans and zooms by any amount for the
// mouse, the window's size, and framing a box.
#include <algorithm>
#include <cmath>

#include "geom/camera.h"

// Single-precision step sizes: 1.1 and the float nearest 1/1.1 (not the exact
// reciprocal of the stored 1.1), one degree and two degrees in radians.
static const float ZOOM_IN = 1.1f;
static const float ZOOM_OUT = 0.90909094f;
static const float TILT_STEP = 0.017453292f;
static const float TURN_STEP = 0.034906585f;
static const float EYE_Z = 800.0f;

camera_state camera;

void view_init()
{
    camera.perspective = 1;
    camera.subjective = 0;
    camera.center_x = 700 / 2;
    camera.center_y = 500 / 2;
    camera.clip_x_min = -700.0f;
    camera.clip_y_max = 700.0f;
    camera.clip_x_max = 500.0f;
    camera.clip_y_min = -500.0f;
}

// Moves the eye by (x, y, z) in view space.
static void move_eye(float x, float y, float z)
{
    camera.xform = transform_compose(transform_translate(x, y, z), camera.xform);
}

// Turns the view about its vertical axis through the eye point (0, 0, 800).
static void turn_about_eye(float angle)
{
    camera.xform = transform_compose(transform_translate(0, 0, -EYE_Z), camera.xform);
    camera.xform = transform_compose(transform_rotate_y(angle), camera.xform);
    camera.xform = transform_compose(transform_translate(0, 0, EYE_Z), camera.xform);
}

void view_zoom_in()
{
    if (camera.subjective)
        move_eye(0, 0, 3.0f);
    else
        camera.xform = transform_compose(camera.xform, transform_scale(ZOOM_IN));
}

void view_zoom_out()
{
    if (camera.subjective)
        move_eye(0, 0, -3.0f);
    else
        camera.xform = transform_compose(camera.xform, transform_scale(ZOOM_OUT));
}

void view_rotate_up()
{
    view_tilt(TILT_STEP);
}

void view_rotate_down()
{
    view_tilt(-TILT_STEP);
}

void view_rotate_left()
{
    view_turn(TURN_STEP);
}

void view_rotate_right()
{
    view_turn(-TURN_STEP);
}

void view_turn(float angle)
{
    if (camera.subjective)
        turn_about_eye(angle);
    else
        camera.xform = transform_compose(camera.xform, transform_rotate_z(angle));
}

void view_tilt(float angle)
{
    // One unit of eye movement for each degree: a key's step moves it by 1.
    if (camera.subjective)
        move_eye(0, -angle / TILT_STEP, 0);
    else
        camera.xform = transform_compose(transform_rotate_x(angle), camera.xform);
}

void view_pan(float dx, float dy)
{
    camera.xform = transform_compose(transform_translate(dx, dy, 0), camera.xform);
}

void view_zoom_at(float x, float y, int steps)
{
    float k = steps > 0 ? ZOOM_IN : ZOOM_OUT;
    for (int n = 0; n < std::abs(steps); n++) {
        Transform t = transform_compose(transform_translate(-x, -y, 0), camera.xform);
        t = transform_compose(transform_scale(k), t);
        camera.xform = transform_compose(transform_translate(x, y, 0), t);
    }
}

// The window that view_init's values are made for.
static const int START_WIDTH = 700, START_HEIGHT = 500;

void view_set_window(int width, int height)
{
    camera.center_x = width / 2;
    camera.center_y = height / 2;
    float grow_x = float(camera.center_x - START_WIDTH / 2);
    float grow_y = float(camera.center_y - START_HEIGHT / 2);
    camera.clip_x_min = -700.0f - grow_x;
    camera.clip_x_max = 500.0f + grow_x;
    camera.clip_y_min = -500.0f - grow_y;
    camera.clip_y_max = 700.0f + grow_y;
}

// The share of the window's half width and half height that a framed box
// fills: the rest is its margin.
static const double FIT_FILL = 0.9;

// The scale of the view's matrix: the length of its longest row.
static double view_scale(const Transform &m)
{
    double k = 0;
    for (int row = 0; row < 3; row++) {
        const float *r = m.m + 3 * row;
        k = std::max(k, std::sqrt(double(r[0]) * r[0] + double(r[1]) * r[1] + double(r[2]) * r[2]));
    }
    return k;
}

void view_fit(const bounds_box &seen)
{
    if (!bounds_finite(seen))
        return;
    // A box of no width is framed as one world unit across.
    double least = 0.5 * view_scale(camera.xform);
    double half_x = std::max(0.5 * (double(seen.hi[0]) - seen.lo[0]), least);
    double half_y = std::max(0.5 * (double(seen.hi[1]) - seen.lo[1]), least);
    double s = std::min(FIT_FILL * camera.center_x / half_x, FIT_FILL * camera.center_y / half_y);
    if (!(s > 0 && std::isfinite(s)))
        return;
    double mid_x = 0.5 * (double(seen.lo[0]) + seen.hi[0]);
    double mid_y = 0.5 * (double(seen.lo[1]) + seen.hi[1]);
    Transform t = camera.xform;
    for (int k = 0; k < 9; k++)
        t.m[k] = float(s * t.m[k]);
    t.m[9] = float(-s * mid_x);
    t.m[10] = float(-s * mid_y);
    t.m[11] = float(-s * seen.hi[2]);
    camera.xform = t;
}
