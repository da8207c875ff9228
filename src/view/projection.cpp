// From view space to window pixels: the perspective from the eye with its
// near plane, the clip rectangle, and the mapping around the window centre.
// Every intermediate value is a float, as the drawing has always done it, so
// that a segment lands on the same pixels on every machine.
#include <utility>

#include "wirestead.h"

namespace {

enum { X, Y, Z };

// The two ends of a segment, x y z each.
struct seg {
    float a[3], b[3];
};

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
    if (s.b[Z] < s.a[Z])
        std::swap(s.a, s.b);
    float near = view.eye[Z] - 1.0f;
    if (s.a[Z] > near)
        return false;
    if (s.b[Z] > near) {
        float t = (near - s.a[Z]) / (s.b[Z] - s.a[Z]);
        s.b[X] = s.a[X] + t * (s.b[X] - s.a[X]);
        s.b[Y] = s.a[Y] + t * (s.b[Y] - s.a[Y]);
        s.b[Z] = near;
    }
    project(s.a[X], s.a[Y], s.a[Z]);
    project(s.b[X], s.b[Y], s.b[Z]);
    return true;
}

// Clips the segment to lo..hi along axis k of the window plane, moving the
// other axis with it; false when it lies wholly outside. The ends are put in
// order along k first, so end a is cut at lo and end b at hi.
bool clip_axis(seg &s, int k, float lo, float hi)
{
    int o = k == X ? Y : X;
    if (s.b[k] < s.a[k])
        std::swap(s.a, s.b);
    if (s.b[k] < lo)
        return false;
    if (s.a[k] < lo) {
        float t = (lo - s.a[k]) / (s.b[k] - s.a[k]);
        s.a[o] = s.a[o] + t * (s.b[o] - s.a[o]);
        s.a[k] = lo;
    }
    if (s.a[k] > hi)
        return false;
    if (s.b[k] > hi) {
        float t = (hi - s.a[k]) / (s.b[k] - s.a[k]);
        s.b[o] = s.a[o] + t * (s.b[o] - s.a[o]);
        s.b[k] = hi;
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
    seg s = {{p1[X], p1[Y], p1[Z]}, {p2[X], p2[Y], p2[Z]}};
    if (view.perspective && !perspective(s))
        return false;
    if (!clip_axis(s, Y, view.clip_y_min, view.clip_y_max) ||
        !clip_axis(s, X, view.clip_x_min, view.clip_x_max))
        return false;
    return to_window(s.a[X], s.a[Y], out[0], out[1]) && to_window(s.b[X], s.b[Y], out[2], out[3]);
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
