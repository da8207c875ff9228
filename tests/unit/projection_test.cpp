/*
 * Checks the projection of map segments and points into window coordinates, with and without
 * perspective. Each row of a table sets up a fresh world and view, projects once and compares the
 * visibility and then, for visible rows, the pixels. The expected numbers follow one scheme: x and
 * y are scaled by 800 / (800 - z) in perspective, or left alone when flat, then clipped to x
 * -700..500 and y -500..700, and land at 350 + x, 250 - y. The camera is shared global state, so
 * the view has to be rebuilt before a row with another mode runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_support.h"

namespace {

void fresh_view(int perspective)
{
    reset_world();
    view_init();
    // Set last, so the mode asked for holds whatever the two calls above leave in the camera.
    camera.perspective = flag_t(perspective);
}

// One segment and its expected result. The want array holds x1, y1, x2, y2 in window pixels and is
// compared only when visible is true, so rows that draw nothing leave it empty.
struct seg_case {
    const char *what;
    int perspective;
    float p1[3], p2[3];
    bool visible;
    int want[4];
};

void check(const seg_case &c)
{
    SCOPED_TRACE(c.what);
    fresh_view(c.perspective);
    int out[4] = {-1, -1, -1, -1};
    bool visible = view_project_segment(c.p1, c.p2, out);
    // A failed ASSERT returns from this helper only, so the loop in the calling test still goes on
    // to its next row.
    ASSERT_EQ(visible, c.visible);
    if (!visible)
        return;
    EXPECT_EQ(out[0], c.want[0]);
    EXPECT_EQ(out[1], c.want[1]);
    EXPECT_EQ(out[2], c.want[2]);
    EXPECT_EQ(out[3], c.want[3]);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

} // namespace

// Window lines come out with x1 <= x2: the last swap of the clipping orders
// the ends by x.
TEST(ProjectSegment, PerspectiveAndNearPlane)
{
    // Height 400 is halfway to the eye at 800, so the scale is 800 / 400 = 2: x 100 becomes 200
    // and lands at 550. At height -800 it is 800 / 1600 = 0.5, so x 100 lands at 400. The near
    // plane is at 799, where the scale reaches 800 and x 0.25 lands at 550. Flat rows ignore z,
    // even behind the eye.
    const seg_case cases[] = {
        {"at height 0 unchanged", 1, {0, 0, 0}, {100, 0, 0}, true, {350, 250, 450, 250}},
        {"halfway to the eye doubles", 1, {100, 100, 400}, {-100, -100, 400}, true,
         {150, 450, 550, 50}},
        {"flat drops z", 0, {100, 100, 400}, {-100, -100, 400}, true, {250, 350, 450, 150}},
        {"far end cut at the near plane", 1, {0, 0, 0}, {0, 0, 900}, true, {350, 250, 350, 250}},
        {"ends given the other way round", 1, {0, 0, 900}, {0, 0, 0}, true,
         {350, 250, 350, 250}},
        {"wholly behind the near plane", 1, {10, 10, 900}, {20, 20, 1000}, false, {}},
        {"behind the eye, flat", 0, {10, 10, 900}, {20, 20, 1000}, true, {360, 240, 370, 230}},
        {"just beyond the near plane", 1, {0, 0, 799.01f}, {0, 0, 1000}, false, {}},
        // On the near plane a point stays: 800 times its x and y, then clipped.
        {"near end on the near plane", 1, {0.25f, 0, 799}, {0, 0, 0}, true,
         {350, 250, 550, 250}},
        {"both on the near plane", 1, {0, 0, 799}, {0, 0, 900}, true, {350, 250, 350, 250}},
        {"below the ground shrinks", 1, {100, 0, -800}, {0, 0, 0}, true, {350, 250, 400, 250}},
    };
    for (const auto &c : cases)
        check(c);
}

TEST(ProjectSegment, ClipRectangle)
{
    // The bounds themselves count as inside. For the cut with t 0.7, y 1000 meets 700 at 0.7 of
    // the way, so x is 70 and the end lands at 420, -450. The last row reaches y 700 at x of about
    // -767, still left of -700, so nothing remains to draw.
    const seg_case cases[] = {
        {"cut at x 500", 1, {0, 0, 0}, {1000, 0, 0}, true, {350, 250, 850, 250}},
        {"cut at x -700, passed on off the window", 1, {0, 0, 0}, {-1000, 0, 0}, true,
         {-350, 250, 350, 250}},
        {"cut at y -500", 1, {0, 0, 0}, {0, -1000, 0}, true, {350, 750, 350, 250}},
        {"cut at y 700 with t 0.7", 1, {0, 0, 0}, {100, 1000, 0}, true, {350, 250, 420, -450}},
        {"cut at both y bounds", 0, {0, -1000, 0}, {0, 1000, 0}, true, {350, 750, 350, -450}},
        {"cut at both x bounds", 0, {-2000, 10, 0}, {2000, 10, 0}, true, {-350, 240, 850, 240}},
        {"diagonal cut at a corner", 0, {0, 0, 0}, {1000, 1000, 0}, true, {350, 250, 850, -250}},
        {"on x 500 stays", 0, {500, 0, 0}, {600, 0, 0}, true, {850, 250, 850, 250}},
        {"on x -700 stays", 0, {-700, 0, 0}, {-800, 0, 0}, true, {-350, 250, -350, 250}},
        {"on y -500 stays", 0, {0, -500, 0}, {0, -600, 0}, true, {350, 750, 350, 750}},
        {"on y 700 stays", 0, {0, 700, 0}, {0, 800, 0}, true, {350, -450, 350, -450}},
        {"right of x 500", 0, {500.01f, 0, 0}, {600, 5, 0}, false, {}},
        {"left of x -700", 0, {-700.01f, 0, 0}, {-900, 5, 0}, false, {}},
        {"below y -500", 0, {0, -500.01f, 0}, {5, -900, 0}, false, {}},
        {"above y 700", 0, {0, 700.01f, 0}, {5, 900, 0}, false, {}},
        // Inside the y band, but the part that is inside is left of x -700.
        {"passes by the corner", 0, {-1000, 0, 0}, {-600, 1200, 0}, false, {}},
    };
    for (const auto &c : cases)
        check(c);
}

// Window positions are truncated toward zero, never rounded or floored.
TEST(ProjectSegment, TruncatesTowardZero)
{
    // Truncation acts on the window position, not on the map coordinate: -350.5 gives 350 - 350.5
    // = -0.5 and so pixel 0, where flooring would give -1.
    const seg_case cases[] = {
        {"halves go down", 0, {-0.5f, 0.5f, 0}, {0.7f, -0.7f, 0}, true, {349, 249, 350, 250}},
        {"just below a whole pixel", 0, {0.99f, -0.99f, 0}, {10, 0, 0}, true,
         {350, 250, 360, 250}},
        {"left of the window goes up to 0", 0, {-350.5f, 0, 0}, {-351.5f, 0, 0}, true,
         {-1, 250, 0, 250}},
    };
    for (const auto &c : cases)
        check(c);
}

// A map with absurd sizes must not make a line of undefined coordinates.
TEST(ProjectSegment, NonFiniteCoordinatesDrawNothing)
{
    for (int perspective = 0; perspective < 2; perspective++) {
        fresh_view(perspective);
        int out[4];
        // NaN is tried in either end and in x, y and z. The depth case is expected to fail only in
        // perspective, since the flat view drops z.
        const float a[3] = {NaN, 0, 0}, b[3] = {0, 0, 0}, c[3] = {0, NaN, 0}, d[3] = {0, 0, NaN};
        EXPECT_FALSE(view_project_segment(a, b, out));
        EXPECT_FALSE(view_project_segment(b, c, out));
        if (perspective) {
            EXPECT_FALSE(view_project_segment(d, b, out));
        }
        // An infinite end is cut at the clip rectangle like any far end.
        const float far[3] = {INF, 0, 0};
        ASSERT_TRUE(view_project_segment(b, far, out));
        EXPECT_EQ(out[0], 350);
        EXPECT_EQ(out[2], 850);
    }
}

TEST(ProjectPoint, VisibilityAndPosition)
{
    // Rows with visible false carry 0, 0 as filler that is not compared. Clipping works on the
    // projected point: x 300 at height 400 doubles to 600, past the bound of 500, although 300
    // itself is within it.
    struct {
        const char *what;
        int perspective;
        float p[3];
        bool visible;
        int x, y;
    } cases[] = {
        {"truncated, not rounded", 1, {-0.5f, 0.5f, 0}, true, 349, 249},
        {"halfway to the eye doubles", 1, {100, -50, 400}, true, 550, 350},
        {"on the near plane", 1, {0.1f, 0, 799}, true, 430, 250},
        {"beyond the near plane", 1, {0, 0, 799.5f}, false, 0, 0},
        {"behind the eye, flat", 0, {10, 20, 5000}, true, 360, 230},
        {"corner of the clip rectangle", 0, {500, 700, 0}, true, 850, -450},
        {"other corner", 0, {-700, -500, 0}, true, -350, 750},
        {"right of it", 0, {500.01f, 0, 0}, false, 0, 0},
        {"above it", 0, {0, 700.01f, 0}, false, 0, 0},
        {"below it", 0, {0, -500.01f, 0}, false, 0, 0},
        {"left of it", 0, {-700.01f, 0, 0}, false, 0, 0},
        {"clipped after the projection", 1, {300, 0, 400}, false, 0, 0},
        {"not a number", 0, {NaN, 0, 0}, false, 0, 0},
        {"not a number in depth", 1, {0, 0, NaN}, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_view(c.perspective);
        // No row expects -12345, so a call that reports a visible point without writing its
        // position fails the comparison.
        int x = -12345, y = -12345;
        // Unlike in the segment tests, this ASSERT stands in the test body, so the first wrong
        // visibility ends the whole table.
        ASSERT_EQ(view_project_point(c.p, &x, &y), c.visible);
        if (c.visible) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}
