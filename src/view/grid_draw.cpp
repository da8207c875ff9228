// The grid on the ground plane z = 0: a redraw draws it first, under the
// world square and every outline, in two greys a little off the background,
// every fifth line the stronger. Its lines go straight into the frame, not
// through the walk's segments: the recorder, the pick and the count see the
// map's own outlines only.
//
// Lines closer together on the screen than GRID_MIN_APART pixels would only
// darken the ground: they are left out, the fine lines first, then the
// strong ones too, by how far apart they are where the middle of the window
// looks at the ground. Towards the horizon lines come nearer still: each
// ends where it would come under a pixel from its neighbours.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/placing.h"
#include "view.h"
#include "view/render_batch.h"
#include "view/solid.h"

namespace {

// The two gcs, made once and given new colours when the background changes
// (a new style).
struct grid_pens {
    GdkGC *faint = nullptr;
    GdkGC *strong = nullptr;
    unsigned bg = 0;
};
grid_pens pens;

unsigned rgb_of(const GdkColor &c)
{
    return (unsigned(c.red >> 8) << 16) | (unsigned(c.green >> 8) << 8) | unsigned(c.blue >> 8);
}

void set_rgb(GdkGC *gc, unsigned rgb)
{
    GdkColor c = {};
    c.red = guint16(((rgb >> 16) & 0xFF) * 0x101);
    c.green = guint16(((rgb >> 8) & 0xFF) * 0x101);
    c.blue = guint16((rgb & 0xFF) * 0x101);
    gdk_gc_set_rgb_fg_color(gc, &c);
}

void ready_pens(GtkWidget *area)
{
    unsigned bg = rgb_of(area->style->bg[GTK_WIDGET_STATE(area)]);
    if (pens.faint && pens.bg == bg)
        return;
    if (!pens.faint) {
        pens.faint = gdk_gc_new(area->window);
        pens.strong = gdk_gc_new(area->window);
    }
    set_rgb(pens.faint, grid_rgb(bg, false));
    set_rgb(pens.strong, grid_rgb(bg, true));
    pens.bg = bg;
}

// The world point (x, y, 0) on the view plane, before the window's offsets,
// in double, and its distance from the eye along the view's depth (1 without
// perspective); false when it lies behind the near plane.
bool plane_point(const Transform &t, double x, double y, double out[2], double &distance)
{
    const float *m = t.m;
    double v[3];
    for (int r = 0; r < 3; r++)
        v[r] = m[3 * r] * x + m[3 * r + 1] * y + m[9 + r];
    double s = 1;
    distance = 1;
    if (camera.perspective) {
        double ez = camera.eye[2];
        if (v[2] > ez - 1)
            return false;
        distance = ez - v[2];
        s = ez / distance;
    }
    out[0] = camera.eye[0] + (v[0] - camera.eye[0]) * s;
    out[1] = camera.eye[1] + (v[1] - camera.eye[1]) * s;
    return true;
}

// The grid where the middle of the window looks at the ground (kept within
// the square): how far apart on the screen parallel lines one world unit
// apart are there, and how far that point is from the eye.
struct grid_middle {
    double per_unit = 0;  // 0 when the view cannot say: it looks above the ground, or along it
    double distance = 1;
};

// The steps of 1/64 unit along x and along y from the middle span a
// parallelogram on the screen, and each family of lines is as far apart as
// its height over the other step. The nearer of the two families counts.
grid_middle middle_of_view(const Transform &m, double half)
{
    grid_middle out;
    double mid[2] = {0, 0};
    if (!plane_under(m, camera.center_x, camera.center_y, mid))
        mid[0] = mid[1] = 0;
    for (double &c : mid)
        c = std::clamp(c, -half, half);
    const double h = 1.0 / 64;
    double p[2], a[2], b[2], da, db;
    if (!plane_point(m, mid[0], mid[1], p, out.distance) ||
        !plane_point(m, mid[0] + h, mid[1], a, da) || !plane_point(m, mid[0], mid[1] + h, b, db))
        return out;
    double ax = a[0] - p[0], ay = a[1] - p[1], bx = b[0] - p[0], by = b[1] - p[1];
    double area = std::fabs(ax * by - ay * bx);
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la > 0 && lb > 0) {
        // The lines x = c run along b, the lines y = c along a.
        out.per_unit = std::min(area / lb, area / la) / h;
    }
    return out;
}

// How far from the eye lines that lie apart pixels apart at the middle stay
// a pixel apart or more: on ground that recedes, the lines across it come
// nearer as the square of the distance (those into it only as the distance),
// so out to sqrt(apart) times the middle's distance. Beyond, lines would only
// paint the ground grey near the horizon, thousands of them: they end there.
// No end without perspective.
double reach(const grid_middle &mid, double apart)
{
    return camera.perspective ? mid.distance * std::sqrt(apart) : INFINITY;
}

struct span {
    double lo, hi;
};

// The part of -half..half on each axis that the window can show: the bounds
// of the ground under its corners (and two pixels beyond) when all four look
// down on it, else all of it.
void seen_ground(const Transform &m, double half, span &x, span &y)
{
    x = y = {-half, half};
    GtkWidget *area = view.drawing_area;
    double w = area->allocation.width + 2, h = area->allocation.height + 2;
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (double cx : {-2.0, w})
        for (double cy : {-2.0, h}) {
            double p[2];
            if (!plane_under(m, cx, cy, p))
                return;
            for (int k = 0; k < 2; k++) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
    x = {std::max(-half, lo[0]), std::min(half, hi[0])};
    y = {std::max(-half, lo[1]), std::min(half, hi[1])};
}

struct grid_lines {
    std::vector<GdkSegment> faint, strong;
};

// Cuts the view-space segment a-b where it reaches farther from the eye
// than distance, keeping the nearer part; false when none of it is nearer.
bool keep_within(float a[3], float b[3], double distance)
{
    double zmin = camera.eye[2] - distance;
    bool a_far = a[2] < zmin, b_far = b[2] < zmin;
    if (a_far && b_far)
        return false;
    if (a_far || b_far) {
        float *far = a_far ? a : b, *near = a_far ? b : a;
        double t = (zmin - near[2]) / (double(far[2]) - near[2]);
        for (int k = 0; k < 2; k++)
            far[k] = float(near[k] + t * (double(far[k]) - near[k]));
        far[2] = float(zmin);
    }
    return true;
}

// The lines a step apart within the span seen, across the square from edge
// to edge: along y (x = k step) or along x. With every, one in
// GRID_STRONG_EVERY of them (k a multiple of it) is strong and the rest
// faint; without, all are strong. Each ends as far from the eye as reaches
// says for its kind (faint, strong).
void add_lines(grid_lines &out, const Transform &m, double step, bool every, float half,
               span seen, bool along_y, const double reaches[2])
{
    long long first = (long long)std::ceil(seen.lo / step);
    long long last = (long long)std::floor(seen.hi / step);
    for (long long k = first; k <= last; k++) {
        float c = float(double(k) * step);
        float p1[3] = {c, -half, 0}, p2[3] = {c, half, 0};
        if (!along_y) {
            std::swap(p1[0], p1[1]);
            std::swap(p2[0], p2[1]);
        }
        float v1[3], v2[3];
        transform_apply(m, p1, v1);
        transform_apply(m, p2, v2);
        bool strong = !every || k % GRID_STRONG_EVERY == 0;
        int w[4];
        if (!keep_within(v1, v2, reaches[strong]) || solid_grid_line(v1, v2, grid_rgb(pens.bg, strong)) ||
            !view_project_segment(v1, v2, w))
            continue;
        (strong ? out.strong : out.faint).push_back(GdkSegment{w[0], w[1], w[2], w[3]});
    }
}

// How many lines a step apart the spans hold.
double lines_within(span x, span y, double step)
{
    double n = 0;
    for (span s : {x, y})
        n += std::max(0.0, std::floor(s.hi / step) - std::ceil(s.lo / step) + 1);
    return n;
}

void draw_lines(GdkDrawable *frame, GdkGC *gc, const std::vector<GdkSegment> &s)
{
    if (!s.empty())
        gdk_draw_segments(frame, gc, const_cast<GdkSegment *>(s.data()), int(s.size()));
}

} // namespace

unsigned grid_rgb(unsigned bg, bool strong)
{
    int r = (bg >> 16) & 0xFF, gr = (bg >> 8) & 0xFF, b = bg & 0xFF;
    int level = (r * 299 + gr * 587 + b * 114) / 1000;
    int off = strong ? GRID_STRONG_OFF : GRID_FAINT_OFF;
    // On a dark background the lines are lighter than it instead.
    level = level >= 128 ? std::max(0, level - off) : std::min(255, level + off);
    return unsigned(level) * 0x010101u;
}

double grid_apart(double step, float world_size, const Transform &m)
{
    return step * middle_of_view(m, world_size).per_unit;
}

void draw_grid(float world_size, const Transform &m)
{
    GdkDrawable *frame = frame_drawable();
    if (!grid.shown || !frame || !(grid.spacing > 0) || !(world_size > 0))
        return;
    span x, y;
    seen_ground(m, world_size, x, y);
    grid_middle mid = middle_of_view(m, world_size);
    double step = grid.spacing;
    double apart = step * mid.per_unit;
    // Lines too many to draw (a huge world seen towards its horizon) are left
    // out as those too close together are.
    bool every = apart >= GRID_MIN_APART && lines_within(x, y, step) <= GRID_MAX_LINES;
    if (!every) {
        step *= GRID_STRONG_EVERY;
        if (!(apart * GRID_STRONG_EVERY >= GRID_MIN_APART) ||
            lines_within(x, y, step) > GRID_MAX_LINES)
            return;
    }
    ready_pens(view.drawing_area);
    // Kept from frame to frame: a redraw makes no allocation for them.
    static grid_lines lines;
    lines.faint.clear();
    lines.strong.clear();
    // The faint lines lie a spacing apart, the strong ones five.
    const double reaches[2] = {reach(mid, apart), reach(mid, apart * GRID_STRONG_EVERY)};
    add_lines(lines, m, step, every, world_size, x, true, reaches);
    add_lines(lines, m, step, every, world_size, y, false, reaches);
    // The strong lines over the faint where they cross.
    draw_lines(frame, pens.faint, lines.faint);
    draw_lines(frame, pens.strong, lines.strong);
}
