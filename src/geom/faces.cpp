// The faces of meshes and shapes as triangles, on the same corners as their
// outlines (geom/outline.cpp): built in the shape's own coordinates, then
// placed by its position, rotation and transforms. Each triangle runs
// counter-clockwise seen from outside the solid, as the game's faces do (a
// mesh's as its author wrote them), so that a face seen from behind can be
// left out; a placement that mirrors turns them round again.
#include <algorithm>
#include <cmath>

#include "geom/geom.h"

namespace {

struct face_builder {
    std::vector<double> points;
    std::vector<int> triangles;

    int add(double x, double y, double z)
    {
        points.insert(points.end(), {x, y, z});
        return int(points.size() / 3) - 1;
    }
    void triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    void quad(int a, int b, int c, int d)
    {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // The polygon through run, cut into triangles from its first point.
    void fan(const std::vector<int> &run)
    {
        for (size_t k = 1; k + 1 < run.size(); k++)
            triangle(run[0], run[k], run[k + 1]);
    }
    const double *at(int k) const { return &points[3 * size_t(k)]; }
    // The triangles from first on turned to face away from the point inside
    // gives for each (from its middle): the solid's inside there.
    template <typename F> void face_out(size_t first, F inside)
    {
        for (size_t t = 3 * first; t + 2 < triangles.size(); t += 3) {
            const double *a = at(triangles[t]), *b = at(triangles[t + 1]), *c = at(triangles[t + 2]);
            double u[3], v[3], middle[3], in[3];
            for (int k = 0; k < 3; k++) {
                u[k] = b[k] - a[k];
                v[k] = c[k] - a[k];
                middle[k] = (a[k] + b[k] + c[k]) / 3;
            }
            inside(middle, in);
            double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            double out = 0;
            for (int k = 0; k < 3; k++)
                out += n[k] * (middle[k] - in[k]);
            if (out < 0)
                std::swap(triangles[t + 1], triangles[t + 2]);
        }
    }
    // A convex solid: its inside is the middle of its points.
    void face_out_of_middle(size_t first = 0)
    {
        double m[3] = {0, 0, 0};
        size_t n = points.size() / 3;
        for (size_t k = 0; k < points.size(); k++)
            m[k % 3] += points[k] / double(n ? n : 1);
        face_out(first, [&](const double *, double *in) { std::copy(m, m + 3, in); });
    }
    // An axis-aligned box from lo to hi.
    void block(const double lo[3], const double hi[3])
    {
        size_t first = triangles.size() / 3;
        int c[8];
        for (int n = 0; n < 8; n++)
            c[n] = add(n & 1 ? hi[0] : lo[0], n & 2 ? hi[1] : lo[1], n & 4 ? hi[2] : lo[2]);
        quad(c[0], c[1], c[3], c[2]);
        quad(c[4], c[5], c[7], c[6]);
        quad(c[0], c[1], c[5], c[4]);
        quad(c[2], c[3], c[7], c[6]);
        quad(c[0], c[2], c[6], c[4]);
        quad(c[1], c[3], c[7], c[5]);
        const double mid[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
        face_out(first, [&](const double *, double *in) { std::copy(mid, mid + 3, in); });
    }
};

// Whether place mirrors what it places: its matrix turns a solid inside out.
bool mirrors(const double *m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]) < 0;
}

void turn_round(std::vector<int> &triangles)
{
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        std::swap(triangles[t + 1], triangles[t + 2]);
}

// The built faces with their points carried by place, all of one material.
shape_faces placed_faces(const face_builder &b, const affine &place, const std::string &matref)
{
    shape_faces f;
    f.triangles = b.triangles;
    if (mirrors(place.m))
        turn_round(f.triangles);
    f.points = placed_points(b.points, place);
    f.run_starts = {0};
    f.run_matrefs = {matref};
    return f;
}

// A sweep's rim as the outline's ring makes it: from the x axis on, the last
// point of a full sweep being the first.
struct rim {
    std::vector<int> points;
    bool closed;
    // The pieces between its points, each from point k to next(k).
    size_t pieces() const { return closed ? points.size() : points.size() - 1; }
    int at(size_t k) const { return points[k % points.size()]; }
};

rim ring(face_builder &b, const sweep &s, double rx, double ry, double h)
{
    rim r{{}, s.full};
    int n = s.full ? s.pieces : s.pieces + 1;
    for (int k = 0; k < n; k++) {
        double a = s.degrees * k / s.pieces * DEGREE;
        r.points.push_back(b.add(rx * std::cos(a), ry * std::sin(a), h));
    }
    return r;
}

// The band between two rims of as many points.
void band(face_builder &b, const rim &lo, const rim &hi)
{
    for (size_t k = 0; k < lo.pieces(); k++)
        b.quad(lo.at(k), lo.at(k + 1), hi.at(k + 1), hi.at(k));
}

// The disc of a rim about its centre point.
void disc(face_builder &b, const rim &r, int centre)
{
    for (size_t k = 0; k < r.pieces(); k++)
        b.triangle(centre, r.at(k), r.at(k + 1));
}

} // namespace

shape_faces mesh_faces(const shape_values &v)
{
    face_builder b;
    b.points = v.vertices;
    long count = long(v.vertices.size() / 3);
    std::vector<std::string> matrefs;
    std::vector<int> starts;
    for (size_t face = 0; face < v.face_starts.size(); face++) {
        const long *first = v.face_vertices.data() + v.face_starts[face];
        const long *last = face + 1 < v.face_starts.size()
                               ? v.face_vertices.data() + v.face_starts[face + 1]
                               : v.face_vertices.data() + v.face_vertices.size();
        if (last - first < 3 ||
            !std::all_of(first, last, [&](long k) { return k >= 0 && k < count; }))
            continue;
        const std::string &matref =
            face < v.face_matrefs.size() ? v.face_matrefs[face] : v.matref;
        if (matrefs.empty() || matrefs.back() != matref) {
            matrefs.push_back(matref);
            starts.push_back(int(b.triangles.size() / 3));
        }
        b.fan(std::vector<int>(first, last));
    }
    shape_faces f = placed_faces(b, v.steps, "");
    if (!starts.empty()) {
        f.run_starts = starts;
        f.run_matrefs = matrefs;
    }
    return f;
}

int block_faces(const float size[3], bool pyramid, float corners[8][3], int triangles[12][3])
{
    // The bottom, then the top (or the apex), as the outline's rectangles
    // run: counter-clockwise seen from above.
    static constexpr int BOX[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7},
                                       {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5},
                                       {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    static constexpr int PYRAMID[6][3] = {{0, 3, 2}, {0, 2, 1}, {0, 1, 4},
                                          {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    int n = pyramid ? 5 : 8;
    for (int k = 0; k < n; k++) {
        bool apex = pyramid && k == 4;
        corners[k][0] = apex ? 0 : signs[k % 4][0] * size[0];
        corners[k][1] = apex ? 0 : signs[k % 4][1] * size[1];
        corners[k][2] = k >= 4 ? size[2] : 0;
    }
    // Sizes below zero turn the block inside out, and its faces round.
    bool inside_out = ((size[0] < 0) != (size[1] < 0)) != (size[2] < 0);
    int count = pyramid ? 6 : 12;
    for (int t = 0; t < count; t++) {
        const int *from = pyramid ? PYRAMID[t] : BOX[t];
        triangles[t][0] = from[0];
        triangles[t][1] = from[inside_out ? 2 : 1];
        triangles[t][2] = from[inside_out ? 1 : 2];
    }
    return count;
}

namespace {

shape_faces placed_block(const shape_values &v, bool pyramid)
{
    const float size[3] = {float(v.size[0]), float(v.size[1]), float(v.size[2])};
    float corners[8][3];
    int triangles[12][3];
    int count = block_faces(size, pyramid, corners, triangles);
    face_builder b;
    for (int k = 0; k < (pyramid ? 5 : 8); k++)
        b.add(corners[k][0], corners[k][1], corners[k][2]);
    for (int t = 0; t < count; t++)
        b.triangle(triangles[t][0], triangles[t][1], triangles[t][2]);
    return placed_faces(b, shape_placement(v), v.matref);
}

} // namespace

shape_faces box_faces(const shape_values &v)
{
    return placed_block(v, false);
}

shape_faces pyramid_faces(const shape_values &v)
{
    return placed_block(v, true);
}

shape_faces teleporter_faces(const shape_values &v, double border)
{
    double x = std::fabs(v.size[0]), y = std::fabs(v.size[1]), h = v.size[2];
    double w = std::min({border > 0 ? border : 1.0, y, std::fabs(h)});
    double top = h - std::copysign(w, h);
    face_builder b;
    const double left_lo[3] = {-x, -y, 0}, left_hi[3] = {x, -y + w, h};
    const double right_lo[3] = {-x, y - w, 0}, right_hi[3] = {x, y, h};
    const double bar_lo[3] = {-x, -y + w, std::min(top, h)},
                 bar_hi[3] = {x, y - w, std::max(top, h)};
    b.block(left_lo, left_hi);
    b.block(right_lo, right_hi);
    b.block(bar_lo, bar_hi);
    return placed_faces(b, shape_placement(v), v.matref);
}

// The outer wall, the inner one (or the axis when there is no inner rim),
// the top and the bottom, and for a sweep that stops short its two ends.
shape_faces arc_faces(const shape_values &v)
{
    face_builder b;
    sweep s = sweep_of(v);
    double ratio = std::isfinite(v.ratio) ? std::clamp(v.ratio, 0.0, 1.0) : 0;
    double rx = v.size[0], ry = v.size[1], h = v.size[2];
    rim outer[2] = {ring(b, s, rx, ry, 0), ring(b, s, rx, ry, h)};
    band(b, outer[0], outer[1]);
    int centre[2] = {-1, -1};
    rim inner[2];
    if (ratio > 0) {
        inner[0] = ring(b, s, rx * ratio, ry * ratio, 0);
        inner[1] = ring(b, s, rx * ratio, ry * ratio, h);
        band(b, inner[0], inner[1]);
        band(b, inner[0], outer[0]);
        band(b, inner[1], outer[1]);
    } else {
        for (int level = 0; level < 2; level++) {
            centre[level] = b.add(0, 0, level ? h : 0);
            disc(b, outer[level], centre[level]);
        }
    }
    if (!s.full)
        for (bool end : {false, true}) {
            size_t k = end ? outer[0].points.size() - 1 : 0;
            int in0 = ratio > 0 ? inner[0].points[k] : centre[0];
            int in1 = ratio > 0 ? inner[1].points[k] : centre[1];
            b.quad(outer[0].points[k], in0, in1, outer[1].points[k]);
        }
    // Its cross-section is a rectangle: inside is its middle, at the angle
    // of the face, a little into the sweep (for the faces of its ends).
    double mid = (1 + ratio) / 2, sweep_mid = s.degrees / 2 * DEGREE;
    b.face_out(0, [&](const double *p, double *in) {
        double a = std::atan2(ry != 0 ? p[1] / ry : 0, rx != 0 ? p[0] / rx : 0);
        if (s.degrees > 0 && a < 0)
            a += 2 * M_PI;
        if (s.degrees < 0 && a > 0)
            a -= 2 * M_PI;
        if (!s.full)
            a += (sweep_mid - a) * 0.01;
        in[0] = rx * mid * std::cos(a);
        in[1] = ry * mid * std::sin(a);
        in[2] = h / 2;
    });
    return placed_faces(b, shape_placement(v), v.matref);
}

// The side from the base rim to the apex, the base, and for a sweep that
// stops short the two walls through the axis.
shape_faces cone_faces(const shape_values &v)
{
    face_builder b;
    sweep s = sweep_of(v);
    double h = v.size[2];
    double base_h = v.flipz ? h : 0, apex_h = v.flipz ? 0 : h;
    rim base = ring(b, s, v.size[0], v.size[1], base_h);
    int apex = b.add(0, 0, apex_h);
    int centre = b.add(0, 0, base_h);
    disc(b, base, apex);
    disc(b, base, centre);
    if (!s.full) {
        b.triangle(centre, base.points.front(), apex);
        b.triangle(centre, base.points.back(), apex);
    }
    b.face_out_of_middle();
    return placed_faces(b, shape_placement(v), v.matref);
}

// Bands of latitude from pole to pole, as many around as the equator has
// pieces; a hemisphere has the upper half and the disc under it.
shape_faces sphere_faces(const shape_values &v)
{
    shape_values full = v;
    full.angle = 360;
    sweep around = sweep_of(full);
    int rows = v.hemisphere ? std::max(1, around.pieces / 4) : std::max(2, around.pieces / 2);
    double from = v.hemisphere ? 0 : -90, span = v.hemisphere ? 90 : 180;
    face_builder b;
    std::vector<rim> bands;
    for (int i = 0; i <= rows; i++) {
        double deg = from + span * i / rows;
        double lat = deg * DEGREE;
        // A pole is one point, however many times its band names it.
        double across = std::fabs(deg) == 90 ? 0 : std::cos(lat);
        bands.push_back(ring(b, around, v.size[0] * across, v.size[1] * across,
                             v.size[2] * std::sin(lat)));
    }
    for (int i = 0; i < rows; i++)
        band(b, bands[size_t(i)], bands[size_t(i) + 1]);
    if (v.hemisphere)
        disc(b, bands.front(), b.add(0, 0, 0));
    b.face_out_of_middle();
    return placed_faces(b, shape_placement(v), v.matref);
}

shape_faces tetra_faces(const shape_values &v)
{
    face_builder b;
    int count = std::min(4, int(v.vertices.size() / 3));
    b.points.assign(v.vertices.begin(), v.vertices.begin() + 3 * count);
    if (count == 3)
        b.triangle(0, 1, 2);
    if (count == 4)
        for (int skip = 0; skip < 4; skip++)
            b.triangle(skip == 0 ? 1 : 0, skip <= 1 ? 2 : 1, skip <= 2 ? 3 : 2);
    b.face_out_of_middle();
    return placed_faces(b, v.steps, v.matref);
}

void add_faces(shape_faces &into, const shape_faces &b, const Transform &place,
               const std::string &matref)
{
    int base = int(into.points.size() / 3);
    int first = int(into.triangles.size() / 3);
    for (size_t k = 0; k + 2 < b.points.size(); k += 3) {
        float p[3];
        transform_apply(place, &b.points[k], p);
        into.points.insert(into.points.end(), p, p + 3);
    }
    const float *m = place.m;
    bool mirrored = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                        m[2] * (m[3] * m[7] - m[4] * m[6]) < 0;
    size_t first_index = into.triangles.size();
    for (int t : b.triangles)
        into.triangles.push_back(base + t);
    if (mirrored)
        for (size_t t = first_index; t + 2 < into.triangles.size(); t += 3)
            std::swap(into.triangles[t + 1], into.triangles[t + 2]);
    for (size_t r = 0; r < b.run_starts.size(); r++) {
        const std::string &name = b.run_matrefs[r].empty() ? matref : b.run_matrefs[r];
        if (into.run_matrefs.empty() || into.run_matrefs.back() != name) {
            into.run_starts.push_back(first + b.run_starts[r]);
            into.run_matrefs.push_back(name);
        }
    }
}
