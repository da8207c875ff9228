// The outlines of meshes and shapes, made from their values: points and
// segments in the shape's own coordinates, then placed by its position,
// rotation and transforms.
#include <algorithm>
#include <cmath>

#include "geom/geom.h"

namespace {

// Points and segments of an outline, built in the block's own coordinates.
struct outline {
    std::vector<double> points;
    std::vector<int> segments;

    int add(double x, double y, double z)
    {
        points.insert(points.end(), {x, y, z});
        return int(points.size() / 3) - 1;
    }
    void join(int a, int b) { segments.insert(segments.end(), {a, b}); }
    // Joins each point of run to the next; the last to the first when closed.
    void chain(const std::vector<int> &run, bool closed)
    {
        for (size_t k = 0; k + 1 < run.size(); k++)
            join(run[k], run[k + 1]);
        if (closed && run.size() > 2)
            join(run.back(), run.front());
    }
};

// The shape with the outline's points carried by place.
kept_shape outline_shape(const outline &o, const affine &place)
{
    kept_shape s;
    s.kind = SHAPE_OUTLINE;
    s.segments = o.segments;
    s.points = placed_points(o.points, place);
    return s;
}


// The four corners (x, y, h), (-x, y, h), (-x, -y, h), (x, -y, h).
std::vector<int> rectangle(outline &o, double x, double y, double h)
{
    return {o.add(x, y, h), o.add(-x, y, h), o.add(-x, -y, h), o.add(x, -y, h)};
}


// Points of an elliptic sweep of radii rx, ry at height h, from the x axis on;
// for a full sweep the last point is the first.
std::vector<int> ring(outline &o, const sweep &s, double rx, double ry, double h)
{
    std::vector<int> run;
    int points = s.full ? s.pieces : s.pieces + 1;
    for (int k = 0; k < points; k++) {
        double a = s.degrees * k / s.pieces * DEGREE;
        run.push_back(o.add(rx * std::cos(a), ry * std::sin(a), h));
    }
    return run;
}

} // namespace

std::vector<float> placed_points(const std::vector<double> &points, const affine &place)
{
    std::vector<float> out;
    out.reserve(points.size());
    const double *m = place.m;
    for (size_t k = 0; k + 2 < points.size(); k += 3) {
        double x = points[k], y = points[k + 1], z = points[k + 2];
        out.push_back(float(m[0] * x + m[1] * y + m[2] * z + m[9]));
        out.push_back(float(m[3] * x + m[4] * y + m[5] * z + m[10]));
        out.push_back(float(m[6] * x + m[7] * y + m[8] * z + m[11]));
    }
    return out;
}

affine shape_placement(const shape_values &b)
{
    return affine_compose(b.steps,
                   affine_compose(affine_translation(b.pos[0], b.pos[1], b.pos[2]), affine_turn_z(b.rot)));
}

sweep sweep_of(const shape_values &b)
{
    double div = std::isfinite(b.divisions) ? b.divisions : SHAPE_DIVISIONS;
    div = std::clamp(div, 3.0, double(SHAPE_MAX_DIVISIONS));
    double deg = std::isfinite(b.angle) ? std::clamp(b.angle, -360.0, 360.0) : 360;
    bool full = std::fabs(deg) >= 360;
    int pieces = std::max(1, int(std::ceil(div * std::fabs(deg) / 360 - 1e-9)));
    return {pieces, full, deg};
}

// Every face as the closed outline of its vertices; a face that names a
// vertex the mesh lacks is counted and left out.
kept_shape mesh_outline(const shape_values &b)
{
    outline o;
    o.points = b.vertices;
    long count = long(b.vertices.size() / 3);
    int bad = 0;
    for (size_t f = 0; f < b.face_starts.size(); f++) {
        const long *first = b.face_vertices.data() + b.face_starts[f];
        const long *last = f + 1 < b.face_starts.size()
                               ? b.face_vertices.data() + b.face_starts[f + 1]
                               : b.face_vertices.data() + b.face_vertices.size();
        if (!std::all_of(first, last, [&](long v) { return v >= 0 && v < count; })) {
            bad++;
            continue;
        }
        size_t n = size_t(last - first);
        for (size_t k = 0; n > 1 && k < (n == 2 ? 1 : n); k++)
            o.join(int(first[k]), int(first[(k + 1) % n]));
    }
    kept_shape s = outline_shape(o, b.steps);
    s.bad_faces = bad;
    return s;
}

// As a box-like object is drawn: turned by its rotation, its size x and y
// half-widths and its size z the height, in the same order of lines.
kept_shape box_outline(const shape_values &b)
{
    outline o;
    std::vector<int> bottom = rectangle(o, b.size[0], b.size[1], 0);
    std::vector<int> top = rectangle(o, b.size[0], b.size[1], b.size[2]);
    o.chain(bottom, true);
    o.chain(top, true);
    for (int k = 0; k < 4; k++)
        o.join(bottom[k], top[k]);
    return outline_shape(o, shape_placement(b));
}

kept_shape pyramid_outline(const shape_values &b)
{
    outline o;
    std::vector<int> base = rectangle(o, b.size[0], b.size[1], 0);
    int apex = o.add(0, 0, b.size[2]);
    o.chain(base, true);
    for (int corner : base)
        o.join(corner, apex);
    return outline_shape(o, shape_placement(b));
}

// Rims at the bottom and the top joined by upright lines at every division,
// the inner rims at ratio times the outer radii; a sweep that stops short
// closes with walls from the outer to the inner rim, or to the axis.
kept_shape arc_outline(const shape_values &b)
{
    outline o;
    sweep s = sweep_of(b);
    double ratio = std::isfinite(b.ratio) ? std::clamp(b.ratio, 0.0, 1.0) : 0;
    double rx = b.size[0], ry = b.size[1], h = b.size[2];
    std::vector<int> outer[2] = {ring(o, s, rx, ry, 0), ring(o, s, rx, ry, h)};
    std::vector<int> inner[2];
    if (ratio > 0) {
        inner[0] = ring(o, s, rx * ratio, ry * ratio, 0);
        inner[1] = ring(o, s, rx * ratio, ry * ratio, h);
    } else if (!s.full) {
        inner[0] = {o.add(0, 0, 0)};
        inner[1] = {o.add(0, 0, h)};
    }
    for (int level = 0; level < 2; level++) {
        o.chain(outer[level], s.full);
        if (ratio > 0)
            o.chain(inner[level], s.full);
    }
    for (size_t k = 0; k < outer[0].size(); k++)
        o.join(outer[0][k], outer[1][k]);
    if (ratio > 0)
        for (size_t k = 0; k < inner[0].size(); k++)
            o.join(inner[0][k], inner[1][k]);
    if (!s.full) {
        if (ratio == 0)
            o.join(inner[0][0], inner[1][0]);
        for (int level = 0; level < 2; level++) {
            o.join(outer[level].front(), inner[level].front());
            o.join(outer[level].back(), inner[level].back());
        }
    }
    return outline_shape(o, shape_placement(b));
}

// The base rim, a line from each of its divisions to the apex, and for a
// sweep that stops short the walls through the axis. flipz puts the apex
// at the bottom and the base on top.
kept_shape cone_outline(const shape_values &b)
{
    outline o;
    sweep s = sweep_of(b);
    double h = b.size[2];
    double base_h = b.flipz ? h : 0, apex_h = b.flipz ? 0 : h;
    std::vector<int> base = ring(o, s, b.size[0], b.size[1], base_h);
    int apex = o.add(0, 0, apex_h);
    o.chain(base, s.full);
    for (int p : base)
        o.join(p, apex);
    if (!s.full) {
        int centre = o.add(0, 0, base_h);
        o.join(centre, base.front());
        o.join(centre, base.back());
        o.join(centre, apex);
    }
    return outline_shape(o, shape_placement(b));
}

// Three great circles about its position: the equator and the two upright
// ones through the x and the y axis; a hemisphere has the upper halves of
// the upright ones.
kept_shape sphere_outline(const shape_values &b)
{
    outline o;
    shape_values full = b;
    full.angle = 360;
    sweep s = sweep_of(full);
    double rx = b.size[0], ry = b.size[1], rz = b.size[2];
    o.chain(ring(o, s, rx, ry, 0), true);
    sweep upright = s;
    if (b.hemisphere) {
        upright.full = false;
        upright.degrees = 180;
        upright.pieces = std::max(2, s.pieces / 2);
    }
    for (int axis = 0; axis < 2; axis++) {
        std::vector<int> run;
        int points = upright.full ? upright.pieces : upright.pieces + 1;
        for (int k = 0; k < points; k++) {
            double a = upright.degrees * k / upright.pieces * DEGREE;
            double across = std::cos(a), up = rz * std::sin(a);
            run.push_back(axis == 0 ? o.add(rx * across, 0, up) : o.add(0, ry * across, up));
        }
        o.chain(run, upright.full);
    }
    return outline_shape(o, shape_placement(b));
}

// The six edges between its four vertices (or as many as it has).
kept_shape tetra_outline(const shape_values &b)
{
    outline o;
    o.points = b.vertices;
    int count = std::min(4, int(b.vertices.size() / 3));
    o.points.resize(size_t(count) * 3);
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++)
            o.join(i, j);
    return outline_shape(o, b.steps);
}

