// From view space to window pixels: the perspective from the eye with its
// near plane, the clip rectangle, and the mapping around the window centre.
// Every intermediate value is a float, as the drawing has always done it, so
// that a segment lands on the same pixels on every machine.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/camera.h"
#include "geom/projection.h"

namespace {

enum { X, Y, Z };

// Every segment drawn passes the steps below: they are kept inline, so that
// the segment's ends stay in registers throughout.
#define PROJECTION_STEP [[gnu::always_inline]] inline

// The two ends of a segment. Kept as six scalars, not two arrays, so that
// swapping the ends leaves them in registers.
struct seg {
    float x1, y1, z1, x2, y2, z2;
};

PROJECTION_STEP void swap_ends(seg &s)
{
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
    std::swap(s.z1, s.z2);
}

// The central projection from the eye onto the plane z = 0; z must lie at
// least one unit in front of the eye.
PROJECTION_STEP void project(float &x, float &y, float z)
{
    float s = -camera.eye[2] / (z - camera.eye[2]);
    x = camera.eye[0] + (x - camera.eye[0]) * s;
    y = camera.eye[1] + (y - camera.eye[1]) * s;
}

// Cuts the segment at the near plane and projects it; false when all of it
// is at or behind that plane.
PROJECTION_STEP bool perspective(seg &s)
{
    if (s.z2 < s.z1)
        swap_ends(s);
    float near = camera.eye[Z] - 1.0f;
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

// Clips the segment to lo..hi along one axis of the window plane (k1, k2 the
// ends along it, o1, o2 along the other axis, which moves with it); false
// when it lies wholly outside. The ends are put in order along the axis
// first, so end 1 is cut at lo and end 2 at hi.
PROJECTION_STEP bool clip_axis(float &k1, float &o1, float &k2, float &o2, float lo, float hi)
{
    if (k2 < k1) {
        std::swap(k1, k2);
        std::swap(o1, o2);
    }
    if (k2 < lo)
        return false;
    if (k1 < lo) {
        float t = (lo - k1) / (k2 - k1);
        o1 = o1 + t * (o2 - o1);
        k1 = lo;
    }
    if (k1 > hi)
        return false;
    if (k2 > hi) {
        float t = (hi - k1) / (k2 - k1);
        o2 = o1 + t * (o2 - o1);
        k2 = hi;
    }
    return true;
}

// A window coordinate, truncated toward zero. Clipping keeps finite values
// within a few hundred pixels of the window, so only a value that is not a
// number (a map with infinite sizes) fails here; converting it would be
// undefined.
PROJECTION_STEP bool to_pixel(float v, int &out)
{
    if (!(v > -1.0e6f && v < 1.0e6f))
        return false;
    out = int(v);
    return true;
}

PROJECTION_STEP bool to_window(float x, float y, int &wx, int &wy)
{
    return to_pixel(float(camera.center_x) + x, wx) && to_pixel(float(camera.center_y) - y, wy);
}

} // namespace

bool view_project_segment(const float p1[3], const float p2[3], int out[4])
{
    seg s = {p1[X], p1[Y], p1[Z], p2[X], p2[Y], p2[Z]};
    if (camera.perspective && !perspective(s))
        return false;
    if (!clip_axis(s.y1, s.x1, s.y2, s.x2, camera.clip_y_min, camera.clip_y_max) ||
        !clip_axis(s.x1, s.y1, s.x2, s.y2, camera.clip_x_min, camera.clip_x_max))
        return false;
    return to_window(s.x1, s.y1, out[0], out[1]) && to_window(s.x2, s.y2, out[2], out[3]);
}

namespace {

PROJECTION_STEP void corner_at(float px, float py, float pz, view_corner &c)
{
    c.p[X] = px;
    c.p[Y] = py;
    c.p[Z] = pz;
    c.inside = false;
    float x = px, y = py;
    if (camera.perspective) {
        if (pz > camera.eye[Z] - 1.0f)
            return;
        project(x, y, pz);
    }
    if (!(x >= camera.clip_x_min && x <= camera.clip_x_max && y >= camera.clip_y_min &&
          y <= camera.clip_y_max))
        return;
    if (!to_window(x, y, c.wx, c.wy))
        return;
    c.x = x;
    c.y = y;
    c.inside = true;
}

} // namespace

void view_project_corner(const float p[3], view_corner &c)
{
    corner_at(p[X], p[Y], p[Z], c);
}

void view_corner_at(float x, float y, float z, view_corner &c)
{
    corner_at(x, y, z, c);
}

bool view_outside_segment(const view_corner &a, const view_corner &b, int out[4])
{
    return view_project_segment(a.p, b.p, out);
}

bool view_project_point(const float p[3], int *wx, int *wy)
{
    float x = p[0], y = p[1], z = p[2];
    if (camera.perspective) {
        if (z > camera.eye[2] - 1.0f)
            return false;
        project(x, y, z);
    }
    if (!(x >= camera.clip_x_min && x <= camera.clip_x_max && y >= camera.clip_y_min &&
          y <= camera.clip_y_max))
        return false;
    int px, py;
    if (!to_window(x, y, px, py))
        return false;
    *wx = px;
    *wy = py;
    return true;
}

view_rect view_clip_rect()
{
    return view_rect{camera.clip_x_min, camera.clip_x_max, camera.clip_y_min, camera.clip_y_max};
}

namespace {

// The one world axis that row r of m takes into the window plane, -1 when
// the row mixes axes or takes none.
int sole_axis(const float r[3])
{
    int axis = -1;
    for (int k = 0; k < 3; k++) {
        if (r[k] == 0)
            continue;
        if (axis >= 0 || !std::isfinite(r[k]))
            return -1;
        axis = k;
    }
    return axis;
}

} // namespace

bool view_flat_of(const Transform &m, view_flat &out)
{
    if (camera.perspective)
        return false;
    int ax = sole_axis(m.m), ay = sole_axis(m.m + 3);
    if (ax < 0 || ay < 0 || ax == ay)
        return false;
    out = view_flat{ax, ay, 3 - ax - ay, m.m[ax], m.m[3 + ay]};
    return true;
}

namespace {

// Whether every point of the view-space box lo..hi whose z is at most zmax
// projects beyond one side of rect along axis k, the projection being
// eye[k] + (v - eye[k]) * ez / (ez - z). Beyond the upper side means
// ez * (v - eye[k]) - (side - eye[k]) * (ez - z) > 0, a function linear in v
// and z, so its least value over the box is at one of its corners.
bool beyond(const double lo[3], const double hi[3], int k, double side, bool upper,
            double zmax)
{
    double ez = camera.eye[2], e = camera.eye[k], a = side - e;
    double v = upper ? lo[k] : hi[k];
    double least = INFINITY;
    for (double z : {lo[2], zmax}) {
        double f = ez * (v - e) - a * (ez - z);
        least = std::min(least, upper ? f : -f);
    }
    return least > 0;
}

} // namespace

bool view_box_outside(const Transform &m, const bounds_box &b, const view_rect &rect)
{
    double mid[3], half[3], reach[3];
    for (int j = 0; j < 3; j++) {
        // Written so that a NaN, as an empty box, counts as not outside.
        if (!(b.lo[j] <= b.hi[j]))
            return false;
        mid[j] = 0.5 * (double(b.lo[j]) + b.hi[j]);
        half[j] = 0.5 * (double(b.hi[j]) - b.lo[j]);
        reach[j] = std::fabs(mid[j]) + half[j];
    }
    // The box in view space, as transform_bounds makes it but without its
    // checks: a box that is not finite gives a NaN or an infinity here.
    double lo[3], hi[3];
    for (int k = 0; k < 3; k++) {
        const float *r = m.m + 3 * k;
        double a0 = std::fabs(double(r[0])), a1 = std::fabs(double(r[1])), a2 = std::fabs(double(r[2]));
        double c = (m.m[9 + k] + double(r[0]) * mid[0]) + (double(r[1]) * mid[1] + double(r[2]) * mid[2]);
        double e = a0 * half[0] + a1 * half[1] + a2 * half[2];
        double size = (std::fabs(double(m.m[9 + k])) + a0 * reach[0]) + (a1 * reach[1] + a2 * reach[2]);
        // Room for the rounding of the drawing's own arithmetic: its
        // transforms, the perspective and the clipping.
        e += 1e-4 * (size + std::fabs(c) + e) + 1e-3;
        lo[k] = c - e;
        hi[k] = c + e;
    }
    if (!std::isfinite(lo[X] + lo[Y] + lo[Z] + hi[X] + hi[Y] + hi[Z]))
        return false;
    if (!camera.perspective)
        return hi[X] < rect.x_min || lo[X] > rect.x_max || hi[Y] < rect.y_min ||
               lo[Y] > rect.y_max;
    double near = double(camera.eye[Z]) - 1.0;
    // An eye that does not look from in front of the plane z = 0 is not
    // what the redraw sets: nothing is left out then.
    if (!(camera.eye[Z] > 1.0f))
        return false;
    if (lo[Z] > near)
        return true;
    double zmax = std::min(hi[Z], near);
    return beyond(lo, hi, X, rect.x_max, true, zmax) || beyond(lo, hi, X, rect.x_min, false, zmax) ||
           beyond(lo, hi, Y, rect.y_max, true, zmax) || beyond(lo, hi, Y, rect.y_min, false, zmax);
}
