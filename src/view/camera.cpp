// The camera commands: each replaces the view transform g.xform. Without
// subjective mode they zoom and turn the map; with it they move the eye.
#include "wirestead.h"

// Single-precision step sizes: 1.1 and the float nearest 1/1.1 (not the exact
// reciprocal of the stored 1.1), one degree and two degrees in radians.
static const float ZOOM_IN = 1.1f;
static const float ZOOM_OUT = 0.90909094f;
static const float TILT_STEP = 0.017453292f;
static const float TURN_STEP = 0.034906585f;
static const float EYE_Z = 800.0f;

void view_init()
{
    view.perspective = 1;
    view.subjective = 0;
    view.center_x = 700 / 2;
    view.center_y = 500 / 2;
    view.clip_x_min = -700.0f;
    view.clip_y_max = 700.0f;
    view.clip_x_max = 500.0f;
    view.clip_y_min = -500.0f;
}

// Moves the eye by (x, y, z) in view space.
static void move_eye(float x, float y, float z)
{
    g.xform = transform_compose(transform_translate(x, y, z), g.xform);
}

// Turns the view about its vertical axis through the eye point (0, 0, 800).
static void turn_about_eye(float angle)
{
    g.xform = transform_compose(transform_translate(0, 0, -EYE_Z), g.xform);
    g.xform = transform_compose(transform_rotate_y(angle), g.xform);
    g.xform = transform_compose(transform_translate(0, 0, EYE_Z), g.xform);
}

void view_zoom_in()
{
    if (view.subjective)
        move_eye(0, 0, 3.0f);
    else
        g.xform = transform_compose(g.xform, transform_scale(ZOOM_IN));
}

void view_zoom_out()
{
    if (view.subjective)
        move_eye(0, 0, -3.0f);
    else
        g.xform = transform_compose(g.xform, transform_scale(ZOOM_OUT));
}

void view_rotate_up()
{
    if (view.subjective)
        move_eye(0, -1.0f, 0);
    else
        g.xform = transform_compose(transform_rotate_x(TILT_STEP), g.xform);
}

void view_rotate_down()
{
    if (view.subjective)
        move_eye(0, 1.0f, 0);
    else
        g.xform = transform_compose(transform_rotate_x(-TILT_STEP), g.xform);
}

void view_rotate_left()
{
    if (view.subjective)
        turn_about_eye(TURN_STEP);
    else
        g.xform = transform_compose(g.xform, transform_rotate_z(TURN_STEP));
}

void view_rotate_right()
{
    if (view.subjective)
        turn_about_eye(-TURN_STEP);
    else
        g.xform = transform_compose(g.xform, transform_rotate_z(-TURN_STEP));
}
