// Boxes around outlines, and the test that leaves an object out of a redraw:
// a box said to be outside the view must hold no point that is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "test_support.h"
#include "geom/geom.h"

namespace {

void fresh_view(int perspective = 1)
{
    reset_world();
    view_init();
    camera.perspective = flag_t(perspective);
}

bool inside(const bounds_box &b, const float p[3])
{
    for (int k = 0; k < 3; k++)
        if (!(p[k] >= b.lo[k] && p[k] <= b.hi[k]))
            return false;
    return true;
}

struct lcg {
    uint32_t s;
    float range(float lo, float hi)
    {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    }
};

Transform random_view(lcg &r)
{
    Transform t = transform_compose(transform_rotate_x(r.range(-1.6f, 1.6f)),
                                    transform_rotate_z(r.range(-3.2f, 3.2f)));
    t = transform_compose(t, transform_scale(r.range(0.05f, 6)));
    return transform_compose(transform_translate(r.range(-900, 900), r.range(-900, 900),
                                                 r.range(-1500, 900)),
                             t);
}

} // namespace

TEST(Bounds, OutlinesOfBoxesAndPyramids)
{
    const float size[3] = {10, -20, -30}, pos[3] = {100, 200, 5};
    bounds_box b = box_outline_bounds(size, pos, 0);
    EXPECT_EQ(b.lo[0], 90);
    EXPECT_EQ(b.hi[0], 110);
    EXPECT_EQ(b.lo[1], 180);
    EXPECT_EQ(b.hi[1], 220);
    EXPECT_EQ(b.lo[2], -25);
    EXPECT_EQ(b.hi[2], 5);

    // A pyramid's corners, turned by any angle as the drawing turns them.
    const float psize[3] = {10, 20, 30};
    bounds_box p = pyramid_outline_bounds(psize, pos);
    for (float rot = 0; rot < 360; rot += 7.5f) {
        Transform t = transform_compose(transform_translate(pos[0], pos[1], pos[2]),
                                        transform_rotate_z(-rot * 0.017453292f));
        for (float cx : {-10.0f, 10.0f})
            for (float cy : {-20.0f, 20.0f}) {
                float c[3] = {cx, cy, 0}, w[3];
                transform_apply(t, c, w);
                EXPECT_TRUE(inside(p, w)) << rot;
            }
    }
}

// A turned box's bounds hold the corners the drawing turns it to, and reach
// them: at a right angle the half-widths trade places.
TEST(Bounds, TurnedBoxesHoldTheirTurnedCorners)
{
    const float size[3] = {10, -20, 30}, pos[3] = {100, 200, 5};
    bounds_box right = box_outline_bounds(size, pos, 90);
    EXPECT_NEAR(right.lo[0], 80, 1e-4);
    EXPECT_NEAR(right.hi[0], 120, 1e-4);
    EXPECT_NEAR(right.lo[1], 190, 1e-4);
    EXPECT_NEAR(right.hi[1], 210, 1e-4);
    EXPECT_EQ(right.lo[2], 5);
    EXPECT_EQ(right.hi[2], 35);
    for (float rot : {30.0f, -45.0f, 90.0f, 187.5f, 1000.0f}) {
        SCOPED_TRACE(rot);
        bounds_box b = box_outline_bounds(size, pos, rot);
        Transform t = transform_turned_at(pos, rot);
        float reach[2] = {0, 0};
        for (float cx : {-10.0f, 10.0f})
            for (float cy : {-20.0f, 20.0f}) {
                float c[3] = {cx, cy, 0}, w[3];
                transform_apply(t, c, w);
                EXPECT_TRUE(inside(transform_bounds(transform_identity(), b), w));
                for (int k = 0; k < 2; k++)
                    reach[k] = std::max(reach[k], std::fabs(w[k] - pos[k]));
            }
        EXPECT_NEAR(b.hi[0] - pos[0], reach[0], 1e-4);
        EXPECT_NEAR(pos[1] - b.lo[1], reach[1], 1e-4);
    }
    // A rotation that is no number turns the corners nowhere known.
    EXPECT_FALSE(bounds_finite(box_outline_bounds(size, pos, std::nanf(""))));
}

TEST(Bounds, UnionEmptyAndUnbounded)
{
    bounds_box b = bounds_empty();
    EXPECT_TRUE(bounds_is_empty(b));
    EXPECT_FALSE(bounds_finite(b));
    bounds_add(b, bounds_box{{0, 0, 0}, {1, 2, 3}});
    bounds_add(b, bounds_empty());
    bounds_add(b, bounds_box{{-1, 1, 1}, {0, 5, 2}});
    EXPECT_TRUE(bounds_finite(b));
    EXPECT_EQ(b.lo[0], -1);
    EXPECT_EQ(b.hi[1], 5);
    EXPECT_EQ(b.hi[2], 3);

    EXPECT_TRUE(bounds_is_empty(transform_bounds(transform_scale(2), bounds_empty())));
    const float inf = std::numeric_limits<float>::infinity();
    for (bounds_box odd : {bounds_box{{0, 0, 0}, {inf, 1, 1}}, bounds_box{{0, NAN, 0}, {1, 1, 1}}}) {
        bounds_box t = transform_bounds(transform_identity(), odd);
        EXPECT_FALSE(bounds_is_empty(t));
        EXPECT_FALSE(bounds_finite(t));
        EXPECT_EQ(t.lo[0], -inf);
        EXPECT_EQ(t.hi[2], inf);
    }
    std::vector<float> points = {1, 2, 3, -4, 5, 0};
    bounds_box pb = points_bounds(points);
    EXPECT_EQ(pb.lo[0], -4);
    EXPECT_EQ(pb.hi[1], 5);
    EXPECT_TRUE(bounds_is_empty(points_bounds({})));
    points.push_back(NAN);
    points.push_back(0);
    points.push_back(0);
    EXPECT_FALSE(bounds_finite(points_bounds(points)));
}

// Every corner of a box, mapped by a transform, lies in the box the
// transform makes of it.
TEST(Bounds, TransformedBoxHoldsTheMappedCorners)
{
    lcg r{99};
    for (int n = 0; n < 500; n++) {
        Transform m = random_view(r);
        bounds_box b = {{r.range(-500, 0), r.range(-500, 0), r.range(-50, 0)},
                        {r.range(0, 500), r.range(0, 500), r.range(0, 50)}};
        bounds_box t = transform_bounds(m, b);
        for (int c = 0; c < 8; c++) {
            float p[3] = {c & 1 ? b.hi[0] : b.lo[0], c & 2 ? b.hi[1] : b.lo[1],
                          c & 4 ? b.hi[2] : b.lo[2]};
            float v[3];
            transform_apply(m, p, v);
            EXPECT_TRUE(inside(t, v));
        }
    }
}

// Boxes plainly on either side of the view's edges, with and without
// perspective.
TEST(ViewBoxOutside, CasesAtTheStartView)
{
    struct {
        const char *what;
        int perspective;
        bounds_box b;
        bool outside;
    } cases[] = {
        {"in the middle", 1, {{-10, -10, 0}, {10, 10, 10}}, false},
        {"beyond the right clip bound, 500", 1, {{520, 0, 0}, {560, 10, 0}}, true},
        {"across it", 1, {{480, 0, 0}, {560, 10, 0}}, false},
        {"beyond the left one, -700", 1, {{-800, 0, 0}, {-720, 10, 0}}, true},
        {"beyond the top one, 700", 1, {{0, 720, 0}, {10, 800, 0}}, true},
        {"beyond the bottom one, -500", 1, {{0, -800, 0}, {10, -520, 0}}, true},
        {"drawn twice as large at z 400, so beyond 500", 1, {{260, 0, 400}, {270, 10, 400}}, true},
        {"the same flat: inside", 0, {{260, 0, 400}, {270, 10, 400}}, false},
        {"far below: drawn smaller, inside", 1, {{900, 0, -2000}, {950, 10, -2000}}, false},
        {"behind the near plane, 799", 1, {{-10, -10, 805}, {10, 10, 900}}, true},
        {"through the near plane", 1, {{-10, -10, 700}, {10, 10, 900}}, false},
        {"behind the eye, flat: inside", 0, {{-10, -10, 805}, {10, 10, 900}}, false},
        {"not finite", 1, {{600, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 1}}, false},
        {"a NaN", 1, {{600, 0, 0}, {NAN, 1, 1}}, false},
        {"empty", 1, bounds_empty(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_view(c.perspective);
        EXPECT_EQ(view_box_outside(transform_identity(), c.b, view_clip_rect()), c.outside);
    }
}

// The guarantee a redraw relies on: for random views and boxes near the
// edges of the view, whenever a box is said to be outside, no segment
// between points of it is drawn, the near plane and every clip bound
// included. Many boxes must be found outside for this to say anything.
TEST(ViewBoxOutside, NoSegmentOfABoxOutsideIsDrawn)
{
    lcg r{2024};
    int outside = 0, tried = 0;
    for (int perspective : {1, 0})
        for (int n = 0; n < 4000; n++) {
            fresh_view(perspective);
            Transform m = random_view(r);
            float c[3] = {r.range(-1500, 1500), r.range(-1500, 1500), r.range(-300, 300)};
            float h[3] = {r.range(0, 80), r.range(0, 80), r.range(0, 80)};
            bounds_box b = {{c[0] - h[0], c[1] - h[1], c[2] - h[2]},
                            {c[0] + h[0], c[1] + h[1], c[2] + h[2]}};
            tried++;
            if (!view_box_outside(m, b, view_clip_rect()))
                continue;
            outside++;
            // The corners, and points on the box's faces, joined in pairs.
            std::vector<std::array<float, 3>> points;
            for (int k = 0; k < 8; k++)
                points.push_back({k & 1 ? b.hi[0] : b.lo[0], k & 2 ? b.hi[1] : b.lo[1],
                                  k & 4 ? b.hi[2] : b.lo[2]});
            for (int k = 0; k < 8; k++)
                points.push_back({r.range(b.lo[0], b.hi[0]), r.range(b.lo[1], b.hi[1]),
                                  r.range(b.lo[2], b.hi[2])});
            for (size_t i = 0; i < points.size(); i++)
                for (size_t j = i + 1; j < points.size(); j++) {
                    float p[3], q[3];
                    transform_apply(m, points[i].data(), p);
                    transform_apply(m, points[j].data(), q);
                    int w[4];
                    ASSERT_FALSE(view_project_segment(p, q, w))
                        << "case " << n << " perspective " << perspective;
                }
        }
    EXPECT_GT(outside, tried / 5);
    EXPECT_LT(outside, tried);
}

// A narrower rectangle leaves out more: what objects_at asks for.
TEST(ViewBoxOutside, NarrowRectangle)
{
    fresh_view();
    bounds_box b = {{0, 0, 0}, {10, 10, 0}};
    EXPECT_FALSE(view_box_outside(transform_identity(), b, view_rect{-7, 7, -7, 7}));
    EXPECT_TRUE(view_box_outside(transform_identity(), b, view_rect{20, 40, -7, 7}));
    EXPECT_TRUE(view_box_outside(transform_identity(), b, view_rect{0, 5, 15, 30}));
}
