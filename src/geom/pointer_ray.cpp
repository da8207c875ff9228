// The world line under a window pixel: the view transform undone for the eye
// and the pixel's point on the view plane, or for the pixel and the view's
// own depth direction without perspective.
#include <cmath>

#include "geom/camera.h"
#include "geom/placing.h"

namespace {

// The inverse of the view transform's matrix, false when it has none (a
// view scaled to nothing).
bool invert(const float *m, double inv[9])
{
    double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], h = m[6], i = m[7],
           k = m[8];
    double det = a * (e * k - f * i) - b * (d * k - f * h) + c * (d * i - e * h);
    if (!(std::fabs(det) > 1e-30) || !std::isfinite(det))
        return false;
    double r[9] = {e * k - f * i, c * i - b * k, b * f - c * e,
                   f * h - d * k, a * k - c * h, c * d - a * f,
                   d * i - e * h, b * h - a * i, a * e - b * d};
    for (int n = 0; n < 9; n++)
        inv[n] = r[n] / det;
    return true;
}

void apply(const double inv[9], const double v[3], double out[3])
{
    for (int row = 0; row < 3; row++)
        out[row] = inv[3 * row] * v[0] + inv[3 * row + 1] * v[1] + inv[3 * row + 2] * v[2];
}

} // namespace

world_ray pointer_ray(double wx, double wy)
{
    return pointer_ray_under(camera.xform, wx, wy);
}

world_ray pointer_ray_under(const Transform &t, double wx, double wy)
{
    world_ray ray;
    double inv[9];
    const float *m = t.m;
    if (!invert(m, inv))
        return ray;
    // The pixel's point on the view plane z = 0, as to_window placed it.
    double plane[3] = {wx - camera.center_x, camera.center_y - wy, 0};
    double from[3], dir[3];
    if (camera.perspective) {
        for (int k = 0; k < 3; k++) {
            from[k] = camera.eye[k];
            dir[k] = plane[k] - camera.eye[k];
        }
    } else {
        for (int k = 0; k < 3; k++)
            from[k] = plane[k];
        dir[0] = dir[1] = 0;
        dir[2] = -1;
    }
    const double shift[3] = {from[0] - m[9], from[1] - m[10], from[2] - m[11]};
    apply(inv, shift, ray.from);
    apply(inv, dir, ray.dir);
    ray.valid = true;
    return ray;
}

bool ray_at_height(const world_ray &ray, double z, double out[3])
{
    if (!ray.valid || !(std::fabs(ray.dir[2]) > 1e-12))
        return false;
    double t = (z - ray.from[2]) / ray.dir[2];
    // Behind the eye there is nothing on screen; without perspective the
    // whole line is seen.
    if (camera.perspective && !(t > 0))
        return false;
    for (int k = 0; k < 3; k++)
        out[k] = ray.from[k] + t * ray.dir[k];
    out[2] = z;
    return std::isfinite(out[0]) && std::isfinite(out[1]);
}

bool ray_on_upright(const world_ray &ray, double x, double y, double &z)
{
    if (!ray.valid)
        return false;
    // The nearest points of the ray p + t d and the line (x, y, 0) + s (0, 0, 1):
    // the standard two-line solution with the line's direction a unit z.
    const double *p = ray.from, *d = ray.dir;
    double w[3] = {p[0] - x, p[1] - y, p[2]};
    double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double b = d[2];
    double dw = d[0] * w[0] + d[1] * w[1] + d[2] * w[2];
    double e = w[2];
    double denom = a - b * b;  // a |u|^2 - b^2 with |u| = 1
    if (!(denom > 1e-12 * a))
        return false;
    double t = (b * e - dw) / denom;
    z = e + t * b;  // the line's own parameter at its nearest point
    return std::isfinite(z);
}

bool plane_under(const Transform &t, double wx, double wy, double out[2])
{
    double p[3];
    if (!ray_at_height(pointer_ray_under(t, wx, wy), 0, p))
        return false;
    out[0] = p[0];
    out[1] = p[1];
    return true;
}

bool ground_under(double wx, double wy, double out[2])
{
    return plane_under(camera.xform, wx, wy, out);
}
