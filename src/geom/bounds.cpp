// Boxes around what the view draws: an outline's box in world space, a box
// carried by a transform, and the union of boxes. The redraw leaves out the
// objects whose box lies outside the view, and the framing keys fit boxes
// into the window.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geom/bounds.h"

namespace {

const float INF = std::numeric_limits<float>::infinity();

// How much larger than the exact box transform_bounds makes its box, for
// every unit of the magnitudes the arithmetic handles: far more than the
// rounding of the few float steps between a point and its window position.
const double WIDEN = 1e-6;

bounds_box make(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return bounds_box{{x0, y0, z0}, {x1, y1, z1}};
}

} // namespace

bounds_box bounds_empty()
{
    return make(INF, INF, INF, -INF, -INF, -INF);
}

bounds_box bounds_unbounded()
{
    return make(-INF, -INF, -INF, INF, INF, INF);
}

bool bounds_is_empty(const bounds_box &b)
{
    // A NaN makes a box unbounded, not empty.
    for (int k = 0; k < 3; k++)
        if (b.lo[k] > b.hi[k])
            return true;
    return false;
}

bool bounds_finite(const bounds_box &b)
{
    if (bounds_is_empty(b))
        return false;
    for (int k = 0; k < 3; k++)
        if (!std::isfinite(b.lo[k]) || !std::isfinite(b.hi[k]))
            return false;
    return true;
}

void bounds_add(bounds_box &into, const bounds_box &b)
{
    if (bounds_is_empty(b))
        return;
    for (int k = 0; k < 3; k++) {
        into.lo[k] = std::min(into.lo[k], b.lo[k]);
        into.hi[k] = std::max(into.hi[k], b.hi[k]);
    }
}

bounds_box transform_bounds(const Transform &m, const bounds_box &b)
{
    if (bounds_is_empty(b))
        return bounds_empty();
    if (!bounds_finite(b))
        return bounds_unbounded();
    double mid[3], half[3];
    for (int j = 0; j < 3; j++) {
        mid[j] = 0.5 * (double(b.lo[j]) + b.hi[j]);
        half[j] = 0.5 * (double(b.hi[j]) - b.lo[j]);
    }
    bounds_box out;
    for (int k = 0; k < 3; k++) {
        const float *r = m.m + 3 * k;
        double c = m.m[9 + k], e = 0, size = std::fabs(double(m.m[9 + k]));
        for (int j = 0; j < 3; j++) {
            c += double(r[j]) * mid[j];
            e += std::fabs(double(r[j])) * half[j];
            size += std::fabs(double(r[j])) * (std::fabs(mid[j]) + half[j]);
        }
        e += WIDEN * size + 1e-6;
        out.lo[k] = float(c - e);
        out.hi[k] = float(c + e);
    }
    if (!bounds_finite(out))
        return bounds_unbounded();
    return out;
}

bounds_box box_outline_bounds(const float size[3], const float pos[3], float rot)
{
    float top = pos[2] + size[2];
    float reach_x = std::fabs(size[0]), reach_y = std::fabs(size[1]);
    if (rot != 0) {
        // Turned, a corner reaches as far along x and y as the turned
        // half-widths add up to, with the entries the drawing turns it by.
        const Transform turn = transform_turned_at(pos, rot);
        const float *t = turn.m;
        double x = std::fabs(double(t[0])) * reach_x + std::fabs(double(t[1])) * reach_y;
        double y = std::fabs(double(t[3])) * reach_x + std::fabs(double(t[4])) * reach_y;
        if (!std::isfinite(x + y))
            return bounds_unbounded();
        reach_x = float(x);
        reach_y = float(y);
    }
    return make(pos[0] - reach_x, pos[1] - reach_y, std::min(pos[2], top), pos[0] + reach_x,
                pos[1] + reach_y, std::max(pos[2], top));
}

bounds_box pyramid_outline_bounds(const float size[3], const float pos[3])
{
    // Its base corners turn on a circle through (size x, size y).
    float r = float(std::sqrt(double(size[0]) * size[0] + double(size[1]) * size[1]) * (1 + 1e-6));
    float top = pos[2] + size[2];
    return make(pos[0] - r, pos[1] - r, std::min(pos[2], top), pos[0] + r, pos[1] + r,
                std::max(pos[2], top));
}

bounds_box points_bounds(const std::vector<float> &points)
{
    bounds_box b = bounds_empty();
    for (size_t k = 0; k + 2 < points.size(); k += 3)
        for (int j = 0; j < 3; j++) {
            float v = points[k + j];
            if (std::isnan(v))
                return bounds_unbounded();
            b.lo[j] = std::min(b.lo[j], v);
            b.hi[j] = std::max(b.hi[j], v);
        }
    return b;
}
