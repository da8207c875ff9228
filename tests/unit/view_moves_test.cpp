// The camera's moves beyond the keys' steps: the window's size, turns and
// tilts by any angle, panning, zooming about a point, and framing a box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "test_support.h"
#include "geom/geom.h"

namespace {

bool same(const Transform &a, const Transform &b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// A view turned, tilted, zoomed and moved: every entry of its matrix counts.
Transform odd_view()
{
    Transform t = transform_compose(transform_rotate_x(0.4f), transform_rotate_z(0.7f));
    t = transform_compose(t, transform_scale(0.6f));
    return transform_compose(transform_translate(30, -40, 12), t);
}

void fresh_view()
{
    reset_world();
    view_init();
}

} // namespace

TEST(ViewWindow, CentreIsHalfTheSizeAndTheClipBoundsGrowAlike)
{
    struct {
        int w, h;
        int cx, cy;
        float x_min, x_max, y_min, y_max;
    } cases[] = {
        {700, 500, 350, 250, -700, 500, -500, 700},   // the start: view_init's values
        {701, 501, 350, 250, -700, 500, -500, 700},   // half, by integer division
        {1000, 800, 500, 400, -850, 650, -650, 850},
        {820, 610, 410, 305, -760, 560, -555, 755},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        fresh_view();
        view_set_window(c.w, c.h);
        EXPECT_EQ(camera.center_x, c.cx);
        EXPECT_EQ(camera.center_y, c.cy);
        EXPECT_EQ(camera.clip_x_min, c.x_min);
        EXPECT_EQ(camera.clip_x_max, c.x_max);
        EXPECT_EQ(camera.clip_y_min, c.y_min);
        EXPECT_EQ(camera.clip_y_max, c.y_max);
    }
}

// The keys' commands are the moves by their steps, to the bit, in both modes.
TEST(ViewMoves, TurnAndTiltByAKeysStepAreTheKeys)
{
    struct {
        void (*key)();
        void (*move)();
    } cases[] = {
        {view_rotate_left, [] { view_turn(0.034906585f); }},
        {view_rotate_right, [] { view_turn(-0.034906585f); }},
        {view_rotate_up, [] { view_tilt(0.017453292f); }},
        {view_rotate_down, [] { view_tilt(-0.017453292f); }},
    };
    for (int subjective : {0, 1})
        for (const auto &c : cases) {
            fresh_view();
            camera.subjective = flag_t(subjective);
            camera.xform = odd_view();
            c.key();
            Transform by_key = camera.xform;
            camera.xform = odd_view();
            c.move();
            EXPECT_TRUE(same(camera.xform, by_key)) << "subjective " << subjective;
        }
    // In subjective mode a tilt moves the eye one unit a degree.
    fresh_view();
    camera.subjective = 1;
    camera.xform = odd_view();
    view_tilt(3 * 0.017453292f);
    EXPECT_TRUE(same(camera.xform, transform_compose(transform_translate(0, -3, 0), odd_view())));
}

TEST(ViewMoves, PanMovesOnlyTheTranslation)
{
    fresh_view();
    camera.xform = odd_view();
    view_pan(70, -50);
    EXPECT_TRUE(same(camera.xform, transform_compose(transform_translate(70, -50, 0), odd_view())));
}

// The view point under the pointer stays where it is; everything else moves
// away from it or towards it by the zoom keys' factor.
TEST(ViewMoves, ZoomAtKeepsThePointUnderThePointer)
{
    for (int steps : {1, -1, 3}) {
        SCOPED_TRACE(steps);
        fresh_view();
        camera.xform = odd_view();
        Transform before = camera.xform;
        // A world point that the view shows at (100, -60, 0), and one beside it.
        float at[3] = {100, -60, 0}, other[3];
        float world[3], world_other[3] = {0, 0, 0};
        // Solve R w + t = at by a few steps of the inverse of the (orthogonal,
        // scaled) matrix: w = R^T (at - t) / k^2.
        const float *m = before.m;
        double k2 = double(m[0]) * m[0] + double(m[1]) * m[1] + double(m[2]) * m[2];
        for (int j = 0; j < 3; j++) {
            double v = 0;
            for (int i = 0; i < 3; i++)
                v += double(m[3 * i + j]) * (at[i] - m[9 + i]);
            world[j] = float(v / k2);
        }
        view_zoom_at(100, -60, steps);
        float now[3];
        transform_apply(camera.xform, world, now);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(now[k], at[k], 1e-3) << k;
        transform_apply(before, world_other, other);
        float other_now[3];
        transform_apply(camera.xform, world_other, other_now);
        double d0 = std::hypot(other[0] - at[0], other[1] - at[1], other[2] - at[2]);
        double d1 = std::hypot(other_now[0] - at[0], other_now[1] - at[1], other_now[2] - at[2]);
        EXPECT_NEAR(d1 / d0, std::pow(steps > 0 ? 1.1 : 1 / 1.1, std::abs(steps)), 1e-4);
    }
}

namespace {

// The corners of a box in view space after the fit: the box seen is what
// the view's matrix makes of the world box, and the fit's scale and
// translation carry it on.
struct fitted {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    bool all_visible = true;
};

fitted window_extent_of(const bounds_box &world)
{
    fitted f;
    for (int c = 0; c < 8; c++) {
        float p[3] = {c & 1 ? world.hi[0] : world.lo[0], c & 2 ? world.hi[1] : world.lo[1],
                      c & 4 ? world.hi[2] : world.lo[2]};
        float v[3];
        transform_apply(camera.xform, p, v);
        int wx, wy;
        if (!view_project_point(v, &wx, &wy)) {
            f.all_visible = false;
            continue;
        }
        f.lo[0] = std::min(f.lo[0], float(wx));
        f.hi[0] = std::max(f.hi[0], float(wx));
        f.lo[1] = std::min(f.lo[1], float(wy));
        f.hi[1] = std::max(f.hi[1], float(wy));
    }
    return f;
}

Transform view_direction()
{
    Transform d = camera.xform;
    d.m[9] = d.m[10] = d.m[11] = 0;
    return d;
}

} // namespace

// Boxes far from the view, large and small, under several views, with and
// without perspective: afterwards the box is in the middle of the window and
// fills it but for the margin, seen from the same direction as before.
TEST(ViewFit, FramesTheBoxInTheMiddleFromTheSameDirection)
{
    const bounds_box boxes[] = {
        {{3000, 4000, 0}, {9000, 5000, 60}},
        {{-20, -20, 0}, {20, 20, 30}},
        {{-100000, -3, -5}, {-99990, 3, 5}},
        {{-800, -800, 0}, {800, 800, 0}},
    };
    const Transform views[] = {transform_identity(), odd_view(),
                               transform_compose(transform_rotate_x(-0.5f), transform_scale(3))};
    for (int perspective : {1, 0})
        for (const Transform &start : views)
            for (const bounds_box &b : boxes) {
                fresh_view();
                camera.perspective = flag_t(perspective);
                camera.xform = start;
                view_fit(transform_bounds(view_direction(), b));
                // The direction is kept: the matrix is the old one scaled.
                double s = camera.xform.m[0] / start.m[0];
                ASSERT_GT(s, 0);
                for (int k = 0; k < 9; k++)
                    EXPECT_NEAR(camera.xform.m[k], s * start.m[k], 1e-5 * std::fabs(s) + 1e-7) << k;

                fitted f = window_extent_of(b);
                EXPECT_TRUE(f.all_visible);
                // Inside the window with a margin, and filling it one way but
                // for the margin (90% of it, less the little the box is widened
                // by for rounding); with perspective and a tilt the corners
                // that reach furthest out may lie below the top, drawn smaller.
                EXPECT_GE(f.lo[0], 10);
                EXPECT_LE(f.hi[0], 690);
                EXPECT_GE(f.lo[1], 10);
                EXPECT_LE(f.hi[1], 490);
                double fill = std::max((f.hi[0] - f.lo[0]) / 630, (f.hi[1] - f.lo[1]) / 450);
                bool tilted = start.m[7] != 0;
                EXPECT_GT(fill, perspective && tilted ? 0.7 : 0.97);
                EXPECT_LE(fill, 1.0);
                // The middle of the box comes to the view's axis through the
                // eye, which every projection takes to the window's centre.
                float mid[3] = {(b.lo[0] + b.hi[0]) / 2, (b.lo[1] + b.hi[1]) / 2,
                                (b.lo[2] + b.hi[2]) / 2};
                float v[3];
                transform_apply(camera.xform, mid, v);
                EXPECT_LT(std::fabs(v[0]), 0.5);
                EXPECT_LT(std::fabs(v[1]), 0.5);
            }
}

TEST(ViewFit, FollowsTheWindowSize)
{
    fresh_view();
    view_set_window(1000, 800);
    bounds_box b = {{-10, -10, 0}, {10, 10, 0}};
    view_fit(transform_bounds(view_direction(), b));
    // 90% of the half height, 400, over the half width of the box.
    EXPECT_NEAR(camera.xform.m[0], 0.9f * 400 / 10, 1e-3);
    fitted f = window_extent_of(b);
    EXPECT_NEAR((f.lo[0] + f.hi[0]) / 2, 500, 1);
    EXPECT_NEAR((f.lo[1] + f.hi[1]) / 2, 400, 1);
}

// A box of no size is framed as one world unit across; an empty box and
// one that is not finite leave the view as it is.
TEST(ViewFit, BoxesWithoutSize)
{
    fresh_view();
    camera.xform = transform_scale(2);
    view_fit(transform_bounds(view_direction(), bounds_box{{5, 5, 0}, {5, 5, 0}}));
    EXPECT_NEAR(camera.xform.m[0], 2 * 0.9f * 250 / 1, 1e-2);
    float five[3] = {5, 5, 0}, v[3];
    transform_apply(camera.xform, five, v);
    EXPECT_NEAR(v[0], 0, 1e-2);
    EXPECT_NEAR(v[1], 0, 1e-2);

    const float inf = std::numeric_limits<float>::infinity();
    for (bounds_box b : {bounds_empty(), bounds_unbounded(), bounds_box{{0, 0, 0}, {inf, 1, 1}},
                         bounds_box{{0, NAN, 0}, {1, 1, 1}}}) {
        camera.xform = odd_view();
        view_fit(b);
        EXPECT_TRUE(same(camera.xform, odd_view()));
    }
}
