// From view space to window pixels: the perspective from the eye with its
// near plane, the clip rectangle, and the mapping around the window centre.
// Every intermediate value is a float, as the drawing has always done it, so
// that a segment lands on the same pixels on every machine.
#include <utility>

#include "wirestead.h"

namespace {

struct seg {
    float x1, y1, z1, x2, y2, z2;
};

void swap_ends(seg &s)
{
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
    std::swap(s.z1, s.z2);
}

// The central projection from the eye onto the plane z = 0; z must lie at
// least one unit in front of the eye.
void project(float &x, float &y, float z)
{
    float s = -view.eye[2] / (z - view.eye[2]);
    x = view.eye[0] + (x - view.eye[0]) * s;
    y = view.eye[1] + (y - view.eye[1]) * s;
}

// Cuts the segment at the near plane and projects it; false when all of it
// is at or behind that plane.
bool perspective(seg &s)
{
    if (s.z2 < s.z1)
        swap_ends(s);
    float near = view.eye[2] - 1.0f;
    if (s.z1 > near)
        return false;
    if (s.z2 > near) {
        float t = (near - s.z1) / (s.z2 - s.z1);
        s.x2 = s.x1 + t * (s.x2 - s.x1);
        s.y2 = s.y1 + t * (s.y2 - s.y1);
        s.z2 = near;
    }
    project(s.x1, s.y1, s.z1);
    project(s.x2, s.y2, s.z2);
    return true;
}

bool clip_y(seg &s)
{
    if (s.y2 < s.y1)
        swap_ends(s);
    if (s.y2 < view.clip_y_min)
        return false;
    if (s.y1 < view.clip_y_min) {
        float t = (view.clip_y_min - s.y1) / (s.y2 - s.y1);
        s.x1 = s.x1 + t * (s.x2 - s.x1);
        s.y1 = view.clip_y_min;
    }
    if (s.y1 > view.clip_y_max)
        return false;
    if (s.y2 > view.clip_y_max) {
        float t = (view.clip_y_max - s.y1) / (s.y2 - s.y1);
        s.x2 = s.x1 + t * (s.x2 - s.x1);
        s.y2 = view.clip_y_max;
    }
    return true;
}

bool clip_x(seg &s)
{
    if (s.x1 > s.x2)
        swap_ends(s);
    if (s.x2 < view.clip_x_min)
        return false;
    if (s.x1 < view.clip_x_min) {
        float t = (view.clip_x_min - s.x1) / (s.x2 - s.x1);
        s.y1 = s.y1 + t * (s.y2 - s.y1);
        s.x1 = view.clip_x_min;
    }
    if (s.x1 > view.clip_x_max)
        return false;
    if (s.x2 > view.clip_x_max) {
        float t = (view.clip_x_max - s.x1) / (s.x2 - s.x1);
        s.y2 = s.y1 + t * (s.y2 - s.y1);
        s.x2 = view.clip_x_max;
    }
    return true;
}

// A window coordinate, truncated toward zero. Clipping keeps finite values
// within a few hundred pixels of the window, so only a value that is not a
// number (a map with infinite sizes) fails here; converting it would be
// undefined.
bool to_pixel(float v, int &out)
{
    if (!(v > -1.0e6f && v < 1.0e6f))
        return false;
    out = int(v);
    return true;
}

bool to_window(float x, float y, int &wx, int &wy)
{
    return to_pixel(float(view.center_x) + x, wx) && to_pixel(float(view.center_y) - y, wy);
}

} // namespace

bool view_project_segment(const float p1[3], const float p2[3], int out[4])
{
    seg s = {p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]};
    if (view.perspective && !perspective(s))
        return false;
    if (!clip_y(s) || !clip_x(s))
        return false;
    return to_window(s.x1, s.y1, out[0], out[1]) && to_window(s.x2, s.y2, out[2], out[3]);
}

bool view_project_point(const float p[3], int *wx, int *wy)
{
    float x = p[0], y = p[1], z = p[2];
    if (view.perspective) {
        if (z > view.eye[2] - 1.0f)
            return false;
        project(x, y, z);
    }
    if (!(x >= view.clip_x_min && x <= view.clip_x_max && y >= view.clip_y_min &&
          y <= view.clip_y_max))
        return false;
    int px, py;
    if (!to_window(x, y, px, py))
        return false;
    *wx = px;
    *wy = py;
    return true;
}
