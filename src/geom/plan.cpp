// The plan views: the view transforms that look along a world axis, the map
// from the ground plane into each view's own plane, and the spacing of the
// coordinates along a plan's edges.
#include <cmath>

#include "geom/placing.h"

namespace {

Transform rows(float a, float b, float c, float d, float e, float f, float h, float i, float j)
{
    return Transform{{a, b, c, d, e, f, h, i, j, 0, 0, 0}};
}

} // namespace

plan_axes axes_of(plan_kind kind)
{
    switch (kind) {
    case PLAN_FRONT: return {0, 2, 1};
    case PLAN_SIDE: return {1, 2, 0};
    default: return {0, 1, 2};
    }
}

Transform plan_rotation(plan_kind kind)
{
    switch (kind) {
    // Along +y: x to the right, z up, -y towards the eye.
    case PLAN_FRONT: return rows(1, 0, 0, 0, 0, 1, 0, -1, 0);
    // Along -x: y to the right, z up, x towards the eye.
    case PLAN_SIDE: return rows(0, 1, 0, 0, 0, 1, 1, 0, 0);
    default: return transform_identity();
    }
}

Transform plan_plane(plan_kind kind)
{
    switch (kind) {
    // (x, y, z) to (x, -z, y): the ground's x and y become x and z.
    case PLAN_FRONT: return rows(1, 0, 0, 0, 0, -1, 0, 1, 0);
    // (x, y, z) to (z, x, y): the ground's x and y become y and z.
    case PLAN_SIDE: return rows(0, 0, 1, 1, 0, 0, 0, 1, 0);
    default: return transform_identity();
    }
}

double label_step(double pixels_per_unit, double least_pixels)
{
    if (!(pixels_per_unit > 0) || !std::isfinite(pixels_per_unit))
        return 0;
    double want = least_pixels / pixels_per_unit;
    double decade = std::pow(10.0, std::floor(std::log10(want)));
    for (double k : {1.0, 2.0, 5.0, 10.0})
        if (k * decade >= want * (1 - 1e-9))
            return k * decade;
    return 10 * decade;
}

bool plan_offset(const double start[2], const double now[2], const double anchor[3],
                 int depth, double out[3])
{
    double p[2][3];
    const double *px[2] = {start, now};
    for (int n = 0; n < 2; n++) {
        world_ray r = pointer_ray(px[n][0], px[n][1]);
        if (!r.valid || !(std::fabs(r.dir[depth]) > 1e-12))
            return false;
        double t = (anchor[depth] - r.from[depth]) / r.dir[depth];
        for (int k = 0; k < 3; k++)
            p[n][k] = r.from[k] + t * r.dir[k];
    }
    for (int k = 0; k < 3; k++)
        out[k] = k == depth ? 0 : p[1][k] - p[0][k];
    return true;
}
