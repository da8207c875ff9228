// The projection from view space to window pixels, under the camera's
// projection record: segments and points projected and clipped, and the
// tests that leave out what cannot be seen.
#pragma once

#include <utility>

#include "geom/bounds.h"
#include "geom/camera.h"
#include "geom/transform.h"

// Projects and clips the view-space segment p1-p2 to window coordinates
// x1, y1, x2, y2 in out. False when nothing of it is visible.
bool view_project_segment(const float p1[3], const float p2[3], int out[4]);
// Whether the view-space point p is visible and, if so, its window position.
bool view_project_point(const float p[3], int *wx, int *wy);
// A point of an outline in view space, projected once for every segment that
// ends there: inside when it lies in front of the near plane and its
// projection within the clip rectangle, with that projection and its window
// position. A segment between two points inside is drawn from them as they
// are, with neither a cut nor a second projection.
struct view_corner {
    float p[3];
    bool inside;
    float x, y;
    int wx, wy;
};
void view_project_corner(const float p[3], view_corner &c);
// The same for the point (x, y, z), from the three numbers: a copy through an
// array just stored would wait for the stores to land.
void view_corner_at(float x, float y, float z, view_corner &c);
// view_project_segment of the two points, to the same pixels. Inline: a box
// has twelve such lines, most between two points inside.
bool view_outside_segment(const view_corner &a, const view_corner &b, int out[4]);
inline bool view_corner_segment(const view_corner &a, const view_corner &b, int out[4])
{
    if (!a.inside || !b.inside)
        return view_outside_segment(a, b, out);
    // What view_project_segment does with two such ends: it orders them by
    // z (with perspective), then by y, then by x, and cuts nothing.
    const view_corner *c1 = &a, *c2 = &b;
    if (camera.perspective && c2->p[2] < c1->p[2])
        std::swap(c1, c2);
    if (c2->y < c1->y)
        std::swap(c1, c2);
    if (c2->x < c1->x)
        std::swap(c1, c2);
    out[0] = c1->wx;
    out[1] = c1->wy;
    out[2] = c2->wx;
    out[3] = c2->wy;
    return true;
}
// The rectangle of the window plane, in view units, that a drawing keeps.
struct view_rect {
    float x_min, x_max, y_min, y_max;
};
// The clip rectangle of the camera.
view_rect view_clip_rect();
// Whether no point of the world-space box b, mapped by m, can be drawn inside
// rect: the whole box lies behind the near plane or, once projected, beyond
// one side of rect. False whenever that is not certain (a box not finite).
bool view_box_outside(const Transform &m, const bounds_box &b, const view_rect &rect);

// A view without perspective that looks along a world axis, as the plans do:
// window-plane x is scale_x * (world axis along_x) + the translation, y
// likewise, and the axis seen along (depth) moves neither. Under it a point's
// x and y are those transform_apply gives, from two numbers each.
struct view_flat {
    int along_x, along_y, depth;
    float scale_x, scale_y;
};
// Whether m, with view's projection, is such a view, and if so which.
bool view_flat_of(const Transform &m, view_flat &out);
// The coordinate local * scale + origin, formed as transform_apply and
// transform_compose form it when the other two terms of the row are zero:
// the product of two floats is exact in double, so this is their result.
inline float flat_coordinate(float scale, float local, float origin)
{
    return float(double(scale) * local + origin);
}
