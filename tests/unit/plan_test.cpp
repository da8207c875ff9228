// The plan views' maths: where each view draws a point for a known zoom and
// pan, the grid's plane laid into each plan, the spacing of the coordinates
// along the edges, and the plane a drag moves an object in.
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"
#include "geom/geom.h"
#include "geom/placing.h"

namespace {

// A plan zoomed by k and panned by (tx, ty) view units, as the keys leave it.
void use_plan(plan_kind kind, float k, float tx, float ty)
{
    reset_world();
    view_init();
    camera.perspective = 0;
    camera.xform = transform_compose(transform_translate(tx, ty, 0),
                                transform_compose(transform_scale(k), plan_rotation(kind)));
}

std::pair<int, int> pixel_of(float x, float y, float z)
{
    float p[3] = {x, y, z};
    transform_apply(camera.xform, p, p);
    int wx = -1, wy = -1;
    EXPECT_TRUE(view_project_point(p, &wx, &wy));
    return {wx, wy};
}

} // namespace

TEST(PlanViews, EachViewDrawsItsTwoAxes)
{
    struct {
        plan_kind kind;
        float point[3];
        std::pair<int, int> want;
    } cases[] = {
        // x to the right and y up, around the centre (350, 250), zoom 2, pan (10, -20).
        {PLAN_TOP, {30, 40, 99}, {350 + 10 + 60, 250 + 20 - 80}},
        // x to the right, z up; y is depth.
        {PLAN_FRONT, {30, 99, 40}, {350 + 10 + 60, 250 + 20 - 80}},
        // y to the right, z up; x is depth.
        {PLAN_SIDE, {99, 30, 40}, {350 + 10 + 60, 250 + 20 - 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        use_plan(c.kind, 2, 10, -20);
        EXPECT_EQ(pixel_of(c.point[0], c.point[1], c.point[2]), c.want);
        plan_axes a = axes_of(c.kind);
        EXPECT_NE(a.right, a.up);
        EXPECT_EQ(a.right + a.up + a.depth, 3);
    }
}

TEST(PlanViews, TheGridsPlaneFacesTheView)
{
    // Laid into the plan, the ground's x and y are the plan's right and up.
    for (plan_kind kind : {PLAN_TOP, PLAN_FRONT, PLAN_SIDE}) {
        SCOPED_TRACE(int(kind));
        Transform t = transform_compose(plan_rotation(kind), plan_plane(kind));
        for (int k = 0; k < 9; k++)
            EXPECT_EQ(t.m[k], k % 4 == 0 ? 1 : 0) << k;
        float p[3] = {5, 7, 0}, world[3];
        transform_apply(plan_plane(kind), p, world);
        plan_axes a = axes_of(kind);
        EXPECT_EQ(world[a.right], 5);
        EXPECT_EQ(world[a.up], 7);
        EXPECT_EQ(world[a.depth], 0);
    }
}

TEST(PlanViews, LabelsStayReadableAtAnyZoom)
{
    struct {
        double pixels_per_unit, want;
    } cases[] = {
        {1, 100}, {2.5, 50}, {30, 5}, {100, 1}, {1000, 0.1}, {0.01, 10000}, {0.7, 100},
        {0.69, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pixels_per_unit);
        double step = label_step(c.pixels_per_unit, 70);
        EXPECT_NEAR(step, c.want, c.want * 1e-9);
        EXPECT_GE(step * c.pixels_per_unit, 70 * (1 - 1e-9));
    }
    EXPECT_EQ(label_step(0, 70), 0);
    EXPECT_EQ(label_step(NAN, 70), 0);
}

TEST(PlanViews, ADragMovesInThePlansOwnPlane)
{
    const double anchor[3] = {10, 20, 30};
    struct {
        plan_kind kind;
        double want[3];  // a drag of 8 pixels right and 4 up at zoom 2
    } cases[] = {
        {PLAN_TOP, {4, 2, 0}},
        {PLAN_FRONT, {4, 0, 2}},
        {PLAN_SIDE, {0, 4, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        use_plan(c.kind, 2, 0, 0);
        const double from[2] = {300, 200}, to[2] = {308, 196};
        double got[3];
        ASSERT_TRUE(plan_offset(from, to, anchor, axes_of(c.kind).depth, got));
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(got[k], c.want[k], 1e-4) << k;
    }
}
