// What a drag, a nudge and a corner handle do to an object, worked out from
// the window pixels through the view: no widget and no undo here, only the
// numbers.
#include <algorithm>
#include <cmath>

#include "geom/camera.h"
#include "geom/placing.h"
#include "geom/projection.h"
#include "world/edits.h"
#include "world/kept_place.h"

namespace {

// Arcs and cones stand on their position as boxes do, their size the radii
// and the height, turned by their rotation: their corners size them as a
// box's do. A sphere's position is its middle, and a group's or a mesh's
// size is no half-width: those are sized in Object Edit.
bool shape_on_its_position(const map_object &o)
{
    return o.type == OBJ_ARC || o.type == OBJ_CONE;
}

// The angle an object's outline is turned by about its upright axis, in
// radians counter-clockwise: every sizeable object is drawn turned by its
// rotation (box-like objects, pyramids, arcs and cones).
double outline_turn(const map_object &o)
{
    return sizeable(o) ? o.rot * DEGREE : 0;
}

void turn(double angle, double &x, double &y)
{
    double c = std::cos(angle), s = std::sin(angle);
    double rx = c * x - s * y, ry = s * x + c * y;
    x = rx;
    y = ry;
}

bool ground_offset(const double start[2], const double now[2], double z, double out[3])
{
    double a[3], b[3];
    if (!ray_at_height(pointer_ray(start[0], start[1]), z, a) ||
        !ray_at_height(pointer_ray(now[0], now[1]), z, b))
        return false;
    out[0] = b[0] - a[0];
    out[1] = b[1] - a[1];
    out[2] = 0;
    return true;
}

bool upright_offset(const double start[2], const double now[2], const double anchor[3],
                    double out[3])
{
    double a, b;
    if (!ray_on_upright(pointer_ray(start[0], start[1]), anchor[0], anchor[1], a) ||
        !ray_on_upright(pointer_ray(now[0], now[1]), anchor[0], anchor[1], b))
        return false;
    out[0] = out[1] = 0;
    out[2] = b - a;
    return true;
}

// The ends of a span, one moved by d and the other kept: the span's new low
// end and its length, never negative.
void span_after(double moved, double kept, double &low, double &length)
{
    low = std::min(moved, kept);
    length = std::fabs(moved - kept);
}

} // namespace

bool drag_offset(const double start[2], const double now[2], const double anchor[3],
                 drag_axes axes, double out[3])
{
    double d[3];
    if (axes == DRAG_UPRIGHT || axes == DRAG_ONLY_Z) {
        if (!upright_offset(start, now, anchor, d))
            return false;
    } else if (!ground_offset(start, now, anchor[2], d)) {
        return false;
    }
    if (axes == DRAG_ONLY_X)
        d[1] = 0;
    if (axes == DRAG_ONLY_Y)
        d[0] = 0;
    for (int k = 0; k < 3; k++)
        out[k] = d[k];
    return true;
}

void snap_offset(double offset[3])
{
    for (int k = 0; k < 3; k++)
        offset[k] = snap_to_grid(offset[k]);
}

bool placeable(const map_object &o)
{
    switch (o.type) {
    case OBJ_BOX:
    case OBJ_PYRAMID:
    case OBJ_BASE:
    case OBJ_TELEPORTER:
    case OBJ_ZONE:
    case OBJ_MESHBOX:
    case OBJ_MESHPYR:
        return true;
    default:
        return kept_placed_kind(o);
    }
}

bool sizeable(const map_object &o)
{
    return placeable(o) && (!kept_placed_kind(o) || shape_on_its_position(o));
}

bool pyramid_shaped(const map_object &o)
{
    return o.type == OBJ_PYRAMID || o.type == OBJ_MESHPYR;
}

// The box a kept block's placement spans: a mesh's is its box of vertices
// about its middle, a sphere's its radii about its middle; a group's is only
// where it puts its define, whose contents the drawing knows.
static bounds_box kept_placed_bounds(const map_object &o)
{
    bounds_box b = bounds_empty();
    float half[3] = {o.size[0] / 2, o.size[1] / 2, o.size[2] / 2};
    if (o.type == OBJ_SPHERE)
        std::copy(o.size, o.size + 3, half);
    else if (o.type == OBJ_GROUP)
        std::fill(half, half + 3, 0.0f);
    for (int k = 0; k < 3; k++) {
        b.lo[k] = o.pos[k] - std::fabs(half[k]);
        b.hi[k] = o.pos[k] + std::fabs(half[k]);
    }
    return b;
}

bounds_box placed_bounds(const map_object &o)
{
    if (kept_placed_kind(o) && !shape_on_its_position(o))
        return kept_placed_bounds(o);
    return pyramid_shaped(o) ? pyramid_outline_bounds(o.size, o.pos)
                             : box_outline_bounds(o.size, o.pos, o.rot);
}

std::vector<corner_handle> corner_handles(const map_object &o)
{
    std::vector<corner_handle> out;
    if (!sizeable(o))
        return out;
    bool pyramid = pyramid_shaped(o);
    double angle = outline_turn(o);
    // In the order the outline draws its corners.
    const int signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int level = 0; level < (pyramid ? 1 : 2); level++)
        for (const auto &s : signs) {
            double x = s[0] * double(o.size[0]), y = s[1] * double(o.size[1]);
            turn(angle, x, y);
            double z = level ? double(o.size[2]) : 0;
            out.push_back({{o.pos[0] + x, o.pos[1] + y, o.pos[2] + z}, s[0], s[1], level == 1});
        }
    if (pyramid)
        out.push_back({{o.pos[0], o.pos[1], o.pos[2] + double(o.size[2])}, 0, 0, true});
    return out;
}

int handle_at(const map_object &o, int x, int y, int radius)
{
    std::vector<corner_handle> handles = corner_handles(o);
    int best = -1;
    double best_d2 = double(radius) * radius;
    for (size_t n = 0; n < handles.size(); n++) {
        float p[3] = {float(handles[n].at[0]), float(handles[n].at[1]), float(handles[n].at[2])};
        transform_apply(camera.xform, p, p);
        int wx, wy;
        if (!view_project_point(p, &wx, &wy))
            continue;
        double dx = wx - x, dy = wy - y, d2 = dx * dx + dy * dy;
        if (d2 <= best_d2) {
            best_d2 = d2;
            best = int(n);
        }
    }
    return best;
}

void resize_by_handle(map_object &o, const corner_handle &h, const double offset[3],
                      bool height)
{
    if (height) {
        double bottom = o.pos[2], top = bottom + double(o.size[2]);
        double low, length;
        if (h.top)
            span_after(top + offset[2], bottom, low, length);
        else
            span_after(bottom + offset[2], top, low, length);
        o.pos[2] = float(low);
        o.size[2] = float(length);
        return;
    }
    // The apex has no corner in the plane.
    if (!h.sx || !h.sy)
        return;
    // Into the outline's own axes, where the corner is (sx w, sy d) and the
    // opposite one (-sx w, -sy d) stays.
    double angle = outline_turn(o);
    double lx = offset[0], ly = offset[1];
    turn(-angle, lx, ly);
    double corner_x = h.sx * double(o.size[0]), corner_y = h.sy * double(o.size[1]);
    double low_x, width, low_y, depth;
    span_after(corner_x + lx, -corner_x, low_x, width);
    span_after(corner_y + ly, -corner_y, low_y, depth);
    // The middle moves to halfway between the kept corner and the moved one.
    double mid_x = low_x + width / 2, mid_y = low_y + depth / 2;
    turn(angle, mid_x, mid_y);
    o.pos[0] = float(o.pos[0] + mid_x);
    o.pos[1] = float(o.pos[1] + mid_y);
    o.size[0] = float(width / 2);
    o.size[1] = float(depth / 2);
}

std::array<double, 2> nudge_direction(int dx, int dy)
{
    // The view's screen axes taken back into the world: right, up, and into
    // the screen. Away from the viewer on the ground is up on the screen
    // when looking down and into the screen when looking along the ground;
    // a tilted view has some of each.
    const float *m = camera.xform.m;
    // The transpose undoes the turn; the view's scale does not change which
    // axis is nearest.
    double right[2] = {m[0], m[1]};
    double away[2] = {double(m[3]) - m[6], double(m[4]) - m[7]};
    double x = dx * right[0] + dy * away[0], y = dx * right[1] + dy * away[1];
    if (!(std::fabs(x) > 1e-9 || std::fabs(y) > 1e-9))
        return {0, 0};
    if (std::fabs(x) >= std::fabs(y))
        return {x > 0 ? 1.0 : -1.0, 0};
    return {0, y > 0 ? 1.0 : -1.0};
}

void follow_placing(const map_object &before, map_object &o)
{
    if (kept_placed_kind(o))
        note_edits(before, o);
}
