// The outlines the objects have of their own: the world square, the box-like
// objects (boxes, bases, teleporters, mesh boxes, zones) and the pyramids,
// each turned by its rotation about the upright axis through its position.
// Each routine chooses its colour first, then leaves out its lines when the
// walk allows it, else draws them in that colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "view.h"
#include "view/render_batch.h"

namespace {

// The four corners (x, y, h), (-x, y, h), (-x, -y, h), (x, -y, h) mapped by t
// and projected. Each is transform_apply's sum, term by term in its order,
// handed on as three numbers.
void rectangle(const Transform &t, float x, float y, float h, view_corner out[4])
{
    const float *M = t.m;
    const double c[4][2] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}}, z = h;
    for (int k = 0; k < 4; k++) {
        double cx = c[k][0], cy = c[k][1];
        float vx = float(M[0] * cx + M[1] * cy + M[2] * z + M[9]);
        float vy = float(M[3] * cx + M[4] * cy + M[5] * z + M[10]);
        float vz = float(M[6] * cx + M[7] * cy + M[8] * z + M[11]);
        view_corner_at(vx, vy, vz, out[k]);
    }
}

// transform_compose(m, transform_translate(pos)) without its matrix product:
// each entry of that is m's times one plus two zeros, m's own (but for the
// sign of a zero, which no pixel sees), and the translation is the same sum.
// A matrix not finite (where a zero times it is no zero) takes the product.
Transform translated(const Transform &m, const float pos[3])
{
    const float *A = m.m;
    double sum = 0;
    for (int k = 0; k < 9; k++)
        sum += A[k];
    if (!std::isfinite(sum))
        return transform_compose(m, transform_translate(pos[0], pos[1], pos[2]));
    Transform r = m;
    for (int row = 0; row < 3; row++) {
        const float *ar = A + 3 * row;
        r.m[9 + row] = float(double(ar[0]) * pos[0] + double(ar[1]) * pos[1] +
                             double(ar[2]) * pos[2] + A[9 + row]);
    }
    return r;
}

// The closed outline through four corners.
void draw_loop(const view_corner c[4], GdkGC *colour)
{
    for (int k = 0; k < 4; k++)
        draw_corner_line(c[k], c[(k + 1) % 4], colour);
}

bool all_inside(const view_corner c[4])
{
    return c[0].inside && c[1].inside && c[2].inside && c[3].inside;
}

bool same_segment(const int a[4], const int b[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// A segment no longer than a pixel along either axis colours its two ends
// and nothing else.
bool short_segment(const int w[4])
{
    return std::abs(w[0] - w[2]) <= 1 && std::abs(w[1] - w[3]) <= 1;
}

// Whether segment k is the same as one drawn.
bool repeats_drawn(const int (*w)[4], const bool drawn[], int n, int k)
{
    for (int j = 0; j < n; j++)
        if (drawn[j] && same_segment(w[k], w[j]))
            return true;
    return false;
}

// Which of the n segments w of an outline all of whose points are inside,
// segment k between points ends[k] (fewer than 8), colour no pixel that the
// segments drawn do not (lit: the points whose pixel a segment drawn
// colours), all in one colour one after the other. A longer one is drawn
// (unless, with repeats, it is the same as one drawn). A short one is not
// needed once both its points are lit: those that light two points come
// first, so that of a square a pixel or two across two opposite sides are
// drawn and the other two not.
void cover_lines(const int (*w)[4], const int (*ends)[2], int n, bool repeats, bool covered[])
{
    bool lit[8] = {}, decided[12] = {}, drawn[12] = {};
    auto decide = [&](int k, bool skip) {
        covered[k] = skip;
        drawn[k] = !skip;
        decided[k] = true;
        lit[ends[k][0]] = lit[ends[k][1]] = true;
    };
    for (int k = 0; k < n; k++)
        if (!short_segment(w[k]))
            decide(k, repeats && repeats_drawn(w, drawn, n, k));
    for (bool second : {false, true})
        for (int k = 0; k < n; k++) {
            bool both = lit[ends[k][0]] && lit[ends[k][1]];
            bool neither = !lit[ends[k][0]] && !lit[ends[k][1]];
            if (!decided[k] && (second || neither))
                decide(k, both || (repeats && repeats_drawn(w, drawn, n, k)));
        }
}

// A line of one pixel or none between two corners: it colours its two ends
// only, and the loops through them colour those.
bool one_pixel_long(const view_corner &a, const view_corner &b)
{
    return std::abs(a.wx - b.wx) <= 1 && std::abs(a.wy - b.wy) <= 1;
}

// The twelve lines of a box all of whose corners are inside: each is drawn
// between its corners as they are, and small boxes, or boxes seen along their
// upright edges, cover the same pixels many times over. A line of the top
// that lands on the one below it, and an upright edge a pixel long, colour no
// pixel of their own.
void draw_box_inside(const view_corner bottom[4], const view_corner top[4], GdkGC *colour)
{
    int below[4][4], w[4];
    for (int k = 0; k < 4; k++) {
        view_corner_segment(bottom[k], bottom[(k + 1) % 4], below[k]);
        put_segment(below[k], colour);
    }
    for (int k = 0; k < 4; k++) {
        view_corner_segment(top[k], top[(k + 1) % 4], w);
        put_segment(w, colour, same_segment(w, below[k]));
    }
    for (int k = 0; k < 4; k++) {
        view_corner_segment(bottom[k], top[k], w);
        put_segment(w, colour, one_pixel_long(bottom[k], top[k]));
    }
}

// A box's corners as rectangle makes them: 0 to 3 the bottom, 4 to 7 the top.
// Which of its two values along axis a corner n takes: 0 for +size (x, y)
// or the bottom (z), 1 for -size or the top.
constexpr int corner_side(int n, int a)
{
    return a == 0 ? (n % 4 == 1 || n % 4 == 2) : a == 1 ? (n % 4 >= 2) : (n >= 4);
}

// The twelve lines of a box in the order the box is drawn: the bottom loop,
// the top loop, the upright edges.
constexpr int BOX_EDGES[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// A box's line seen along a world axis, between window points from and to
// (0 to 3: the corner's side along window x, and twice its side along y).
// A line along the depth has one point twice (line -1). The others run over
// four lines, numbered as they first come; repeat marks one that came before.
struct flat_edge {
    int from, to, line;
    bool repeat;
};
struct flat_edges {
    flat_edge e[12];
    int line_ends[4][2];  // the points of each line
};

constexpr flat_edges flat_edges_for(int ax, int ay)
{
    flat_edges t{};
    int lines = 0;
    for (int k = 0; k < 12; k++) {
        int a = BOX_EDGES[k][0], b = BOX_EDGES[k][1];
        flat_edge &f = t.e[k];
        f.from = corner_side(a, ax) + 2 * corner_side(a, ay);
        f.to = corner_side(b, ax) + 2 * corner_side(b, ay);
        f.line = -1;
        if (f.from == f.to)
            continue;
        for (int j = 0; j < lines && !f.repeat; j++)
            if ((t.line_ends[j][0] == f.from && t.line_ends[j][1] == f.to) ||
                (t.line_ends[j][0] == f.to && t.line_ends[j][1] == f.from)) {
                f.line = j;
                f.repeat = true;
            }
        if (!f.repeat) {
            t.line_ends[lines][0] = f.from;
            t.line_ends[lines][1] = f.to;
            f.line = lines++;
        }
    }
    return t;
}

// By the world axes along window x and y.
constexpr flat_edges FLAT_EDGES[3][3] = {
    {{}, flat_edges_for(0, 1), flat_edges_for(0, 2)},
    {flat_edges_for(1, 0), {}, flat_edges_for(1, 2)},
    {flat_edges_for(2, 0), flat_edges_for(2, 1), {}},
};

// What draw_flat_box counts on: each line comes twice, and the four lines
// along the depth are the four points.
constexpr bool twice_each_and_every_point(const flat_edges &t)
{
    int uses[4] = {}, points[4] = {};
    for (const flat_edge &e : t.e)
        e.line < 0 ? points[e.from]++ : uses[e.line]++;
    for (int k = 0; k < 4; k++)
        if (uses[k] != 2 || points[k] != 1)
            return false;
    return true;
}
static_assert(twice_each_and_every_point(FLAT_EDGES[0][1]) &&
              twice_each_and_every_point(FLAT_EDGES[0][2]) &&
              twice_each_and_every_point(FLAT_EDGES[1][2]) &&
              twice_each_and_every_point(FLAT_EDGES[1][0]) &&
              twice_each_and_every_point(FLAT_EDGES[2][0]) &&
              twice_each_and_every_point(FLAT_EDGES[2][1]));

// A box's two values along axis a, as rectangle's corners have them.
void box_sides(const float size[3], int a, float out[2])
{
    out[0] = a == 2 ? 0 : size[a];
    out[1] = a == 2 ? size[2] : -size[a];
}

bool all_finite(const float a[3], const float b[3])
{
    return std::isfinite(a[0] + a[1] + a[2] + b[0] + b[1] + b[2]);
}

// The window-plane coordinates of a box's sides along window x and y under
// f, as rectangle's transforms would make them; with their extent.
view_rect flat_box_sides(const view_flat &f, const float size[3], const float pos[3],
                         const Transform &m, float xs[2], float ys[2])
{
    box_sides(size, f.along_x, xs);
    box_sides(size, f.along_y, ys);
    float ox = flat_coordinate(f.scale_x, pos[f.along_x], m.m[9]);
    float oy = flat_coordinate(f.scale_y, pos[f.along_y], m.m[10]);
    for (int k = 0; k < 2; k++) {
        xs[k] = flat_coordinate(f.scale_x, xs[k], ox);
        ys[k] = flat_coordinate(f.scale_y, ys[k], oy);
    }
    return {std::min(xs[0], xs[1]), std::max(xs[0], xs[1]), std::min(ys[0], ys[1]),
            std::max(ys[0], ys[1])};
}

// The four lines of a flat box, and which of them colour pixels the others
// do not.
struct flat_lines {
    int w[4][4];
    bool shown[4];    // visible
    bool covered[4];  // colours no pixel of its own
};

flat_lines flat_box_lines(const flat_edges &t, const view_corner c[4])
{
    flat_lines l;
    for (int k = 0; k < 4; k++) {
        l.shown[k] = view_corner_segment(c[t.line_ends[k][0]], c[t.line_ends[k][1]], l.w[k]);
        l.covered[k] = false;
    }
    if (all_inside(c))
        cover_lines(l.w, t.line_ends, 4, true, l.covered);
    return l;
}

// Every line of the box in its place, as drawing all twelve tells them.
void tell_flat_box(const flat_edges &t, const view_corner c[4], const flat_lines &l,
                   GdkGC *colour)
{
    for (const flat_edge &e : t.e) {
        const view_corner &a = c[e.from];
        if (e.line < 0) {
            if (a.inside)
                put_window_segment(a.wx, a.wy, a.wx, a.wy, colour, true);
        } else if (l.shown[e.line]) {
            put_segment(l.w[e.line], colour, e.repeat || l.covered[e.line]);
        }
    }
}

// The lines of a box seen along one of its own axes, through its four
// window points c numbered as t numbers them. Each line is worked out once;
// where nothing but the frame sees them, the repeats and the points are only
// counted.
void draw_flat_points(const flat_edges &t, const view_corner c[4], GdkGC *colour)
{
    flat_lines l = flat_box_lines(t, c);
    if (segments_told())
        return tell_flat_box(t, c, l, colour);
    int untold = 0;
    for (int k = 0; k < 4; k++) {
        untold += c[k].inside;
        if (l.shown[k]) {
            untold++;
            put_segment(l.w[k], colour, l.covered[k]);
        }
    }
    walk.segments += untold;
}

// A box seen along a level axis without perspective, z up the window, all
// of whose corners are inside: its bottom and its top each lie along a row
// of the window and its upright edges are columns, so that its twelve lines
// colour the two rows from the leftmost corner to the rightmost and the
// four columns. Where nothing but the frame sees the lines, those six are
// drawn and the others only counted; false, with nothing drawn, where the
// lines are told or the corners do not lie so.
bool draw_level_box(const view_corner bottom[4], const view_corner top[4], GdkGC *colour)
{
    if (segments_told())
        return false;
    int left = bottom[0].wx, right = left;
    for (int k = 0; k < 4; k++) {
        if (bottom[k].wy != bottom[0].wy || top[k].wy != top[0].wy || top[k].wx != bottom[k].wx)
            return false;
        left = std::min(left, bottom[k].wx);
        right = std::max(right, bottom[k].wx);
    }
    put_window_segment(left, bottom[0].wy, right, bottom[0].wy, colour, false);
    put_window_segment(left, top[0].wy, right, top[0].wy, colour, false);
    for (int k = 0; k < 4; k++) {
        bool again = false;
        for (int j = 0; j < k; j++)
            again = again || bottom[j].wx == bottom[k].wx;
        put_window_segment(bottom[k].wx, bottom[k].wy, top[k].wx, top[k].wy, colour, again);
    }
    walk.segments += 6;
    return true;
}

// The box seen along a world axis (f): its top and bottom, or two opposite
// sides, land on the same pixels and its lines along the depth are points,
// so its eight corners are four window points, each projected once, and
// only the lines through different points are drawn, with the pixels that
// drawing all twelve gives.
void draw_flat_box(const view_flat &f, const float size[3], const float pos[3],
                   const Transform &m, GdkGC *colour)
{
    float xs[2], ys[2];
    view_rect spans = flat_box_sides(f, size, pos, m, xs, ys);
    if (render_skips_flat(box_outline_bounds(size, pos, 0), m, spans))
        return;
    view_corner c[4];
    for (int k = 0; k < 4; k++)
        view_corner_at(xs[k % 2], ys[k / 2], 0, c[k]);
    draw_flat_points(FLAT_EDGES[f.along_x][f.along_y], c, colour);
}

// The window-plane rectangle the box b spans under f's view m.
view_rect flat_spans(const view_flat &f, const bounds_box &b, const Transform &m)
{
    float x[2], y[2];
    for (int k = 0; k < 2; k++) {
        x[k] = flat_coordinate(f.scale_x, k ? b.hi[f.along_x] : b.lo[f.along_x], m.m[9]);
        y[k] = flat_coordinate(f.scale_y, k ? b.hi[f.along_y] : b.lo[f.along_y], m.m[10]);
    }
    return {std::min(x[0], x[1]), std::max(x[0], x[1]), std::min(y[0], y[1]),
            std::max(y[0], y[1])};
}

// A turned box seen from straight above (f looks along z, the axis it turns
// about): as for one square to the axes, its top lands on its bottom (the
// view's rows for window x and y have no z, so the two are the same numbers)
// and its upright lines are points. Its four bottom corners, as the turned
// outline makes them, are the four points, numbered by its own axes.
void draw_flat_turned_box(const view_flat &f, const float size[3], const float pos[3], float rot,
                          const Transform &m, GdkGC *colour)
{
    view_corner bottom[4], c[4];
    rectangle(transform_compose(m, object_turned_at(pos, rot)), size[0], size[1], 0, bottom);
    for (int n = 0; n < 4; n++)
        c[corner_side(n, f.along_x) + 2 * corner_side(n, f.along_y)] = bottom[n];
    draw_flat_points(FLAT_EDGES[f.along_x][f.along_y], c, colour);
}

// The base loop and the lines to the apex (point 4) of a pyramid all of
// whose corners are inside; of a small one, the lines no longer than a
// pixel whose ends others colour are told but not drawn.
void draw_pyramid_inside(const view_corner base[4], const view_corner &apex, GdkGC *colour)
{
    static constexpr int ends[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0},
                                       {0, 4}, {1, 4}, {2, 4}, {3, 4}};
    int w[8][4];
    bool covered[8];
    for (int k = 0; k < 8; k++) {
        const view_corner &a = base[ends[k][0]];
        view_corner_segment(a, k < 4 ? base[ends[k][1]] : apex, w[k]);
    }
    cover_lines(w, ends, 8, false, covered);
    for (int k = 0; k < 8; k++)
        put_segment(w[k], colour, covered[k]);
}

} // namespace

// A test hook (tests/support/view_hooks.h): the tests compare frames with and
// without the way a box seen along a world axis is drawn.
bool render_flat_boxes = true;

void draw_world_square(float s, Transform m)
{
    GdkGC *colour = world_colour();
    walk.colour = colour;
    view_corner c[4];
    rectangle(m, s, s, 0, c);
    draw_loop(c, colour);
}

void draw_box_outline(int i, const float size[3], const float pos[3], Transform m, float rot)
{
    GdkGC *colour = box_colour(i);
    walk.colour = colour;
    // Seen along one of its own axes, as the plans see a box square to the
    // world's axes, or any box from above, it is drawn from four points.
    view_flat f;
    bool flat = render_flat_boxes && view_flat_of(m, f) && all_finite(size, pos);
    Transform t;
    bool level = false;  // turned, seen from the front or the side
    if (rot == 0) {
        if (flat)
            return draw_flat_box(f, size, pos, m, colour);
        if (render_skips(box_outline_bounds(size, pos, 0), m))
            return;
        t = translated(m, pos);
    } else {
        // Turned by rot about the upright axis through pos, as a pyramid is.
        // Its corners turn on a pyramid's circle: what lies outside the
        // view is left out before the turn is worked out, in a plan by the
        // circle's own rectangle.
        bounds_box round = pyramid_outline_bounds(size, pos);
        if (flat ? render_skips_flat(round, m, flat_spans(f, round, m)) : render_skips(round, m))
            return;
        if (flat && f.depth == 2 && std::isfinite(rot))
            return draw_flat_turned_box(f, size, pos, rot, m, colour);
        t = transform_compose(m, object_turned_at(pos, rot));
        level = flat && f.along_y == 2;
    }
    view_corner bottom[4], top[4];
    rectangle(t, size[0], size[1], 0, bottom);
    rectangle(t, size[0], size[1], size[2], top);
    if (all_inside(bottom) && all_inside(top)) {
        if (!level || !draw_level_box(bottom, top, colour))
            draw_box_inside(bottom, top, colour);
        return;
    }

    draw_loop(bottom, colour);
    draw_loop(top, colour);
    for (int k = 0; k < 4; k++)
        draw_corner_line(bottom[k], top[k], colour);
}

void draw_pyramid_outline(const float size[3], const float pos[3], float rot, int i,
                          Transform m)
{
    GdkGC *colour = pyramid_colour(i);
    walk.colour = colour;
    if (render_skips(pyramid_outline_bounds(size, pos), m))
        return;

    Transform t = transform_compose(m, object_turned_at(pos, rot));
    view_corner base[4], apex;
    rectangle(t, size[0], size[1], 0, base);
    const float top[3] = {0, 0, size[2]};
    float v[3];
    transform_apply(t, top, v);
    view_corner_at(v[0], v[1], v[2], apex);

    if (all_inside(base) && apex.inside)
        return draw_pyramid_inside(base, apex, colour);
    draw_loop(base, colour);
    for (int k = 0; k < 4; k++)
        draw_corner_line(base[k], apex, colour);
}
