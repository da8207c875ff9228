// The plan views as a user has them through the X server: the keypad shows
// each (a box's outline where the plan puts it), keypad 0 gives the 3-D view
// back exactly, nothing turns in a plan, and a drag or a nudge moves the
// selected box in the plan's own two axes.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"

namespace {

bool same(const Transform &a, const Transform &b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// A box of half-width 30, half-depth 20 and height 40 at (0, 0, 0), selected.
void one_box()
{
    fresh_app();
    add_box(0, 0, 0, 30, 20, 40);
    finish_load();
    select_object(0);
}

// The middle of the box's face the plan shows, on its right edge.
std::pair<int, int> right_edge(plan_kind kind)
{
    switch (kind) {
    case PLAN_FRONT: return window_point_of(30, 0, 20);
    case PLAN_SIDE: return window_point_of(0, 20, 20);
    default: return window_point_of(30, 0, 0);
    }
}

} // namespace

TEST(PlanView, TheKeypadShowsEachPlanAndZeroGivesTheViewBack)
{
    one_box();
    turned_view();
    Transform start = camera.xform;
    struct {
        guint key;
        plan_kind kind;
    } keys[] = {{GDK_KP_7, PLAN_TOP}, {GDK_KP_1, PLAN_FRONT}, {GDK_KP_3, PLAN_SIDE},
                {GDK_KP_Home, PLAN_TOP}, {GDK_KP_End, PLAN_FRONT},
                {GDK_KP_Page_Down, PLAN_SIDE}};
    for (const auto &k : keys) {
        SCOPED_TRACE(gdk_keyval_name(k.key));
        send_key(k.key);
        EXPECT_EQ(plan.kind, k.kind);
        EXPECT_EQ(camera.perspective, 0);
        // The plan's own direction, framed.
        Transform r = plan_rotation(k.kind);
        for (int n = 0; n < 9; n++)
            EXPECT_EQ(camera.xform.m[n] == 0, r.m[n] == 0) << n;
        auto [x, y] = right_edge(k.kind);
        ASSERT_TRUE(pump_until([&] { return frame_pixel(x, y) == 0xFF0000u; }))
            << "the selected box's edge at " << x << ", " << y;
    }
    send_key(GDK_KP_0);
    EXPECT_EQ(plan.kind, PLAN_NONE);
    EXPECT_TRUE(same(camera.xform, start));
    EXPECT_EQ(camera.perspective, 1);
}

TEST(PlanView, NothingTurnsAPlanAndTheArrowsPan)
{
    one_box();
    send_key(GDK_KP_1);
    Transform framed = camera.xform;
    send_key(GDK_Left);
    EXPECT_EQ(std::memcmp(camera.xform.m, framed.m, 9 * sizeof(float)), 0) << "no turn";
    EXPECT_NE(camera.xform.m[9], framed.m[9]) << "a pan";
    send_key(GDK_p);
    EXPECT_EQ(camera.perspective, 0);
    // A left drag on empty space pans as well.
    Transform before = camera.xform;
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, 20, 20);
    send_motion(view.drawing_area, 60, 20, GDK_BUTTON1_MASK);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 60, 20);
    EXPECT_EQ(std::memcmp(camera.xform.m, before.m, 9 * sizeof(float)), 0);
    EXPECT_NE(camera.xform.m[9], before.m[9]);
    send_key(GDK_KP_0);
}

TEST(PlanView, ADragAndTheNudgesMoveInThePlansAxes)
{
    struct {
        guint key;
        float want[3];  // after a drag of 40 pixels right and 40 up at zoom 1
    } cases[] = {
        {GDK_KP_7, {40, 40, 0}},
        {GDK_KP_1, {40, 0, 40}},
        {GDK_KP_3, {0, 40, 40}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(gdk_keyval_name(c.key));
        one_box();
        send_key(c.key);
        // Zoom 1 about the box, so that a pixel is a unit.
        Transform r = plan_rotation(plan.kind);
        camera.xform = r;
        redraw_map();
        auto [x, y] = right_edge(plan.kind);
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, x, y);
        send_motion(view.drawing_area, x + 20, y - 20, GDK_BUTTON1_MASK);
        send_motion(view.drawing_area, x + 40, y - 40, GDK_BUTTON1_MASK);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, x + 40, y - 40);
        for (int k = 0; k < 3; k++)
            EXPECT_FLOAT_EQ(doc.objs[0]->pos[k], c.want[k]) << k;
        send_key(GDK_z, GDK_CONTROL_MASK);
        // Alt+Up: one grid step up the plan.
        send_key(GDK_Up, GDK_MOD1_MASK);
        plan_axes a = axes_of(plan.kind);
        EXPECT_FLOAT_EQ(doc.objs[0]->pos[a.up], 8);
        EXPECT_FLOAT_EQ(doc.objs[0]->pos[a.depth], 0);
        EXPECT_NE(status_bar_text().find(std::string(axis_name(a.right)) + " "), std::string::npos);
        send_key(GDK_KP_0);
    }
}

// x, y or z pressed during a drag in a plan keeps the move to that axis at
// once: the other coordinates go back to where the drag found them, and a
// release without a move keeps them there.
TEST(PlanView, AnAxisLockDuringADragHoldsTheOtherCoordinates)
{
    const struct {
        guint plan_key, lock;
        float want[3];  // the box moved 40 right and 40 up the plan, then locked
    } cases[] = {
        {GDK_KP_7, GDK_x, {40, 0, 0}},
        {GDK_KP_7, GDK_y, {0, 40, 0}},
        {GDK_KP_1, GDK_z, {0, 0, 40}},
        {GDK_KP_3, GDK_y, {0, 40, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(gdk_keyval_name(c.plan_key)) + " " + gdk_keyval_name(c.lock));
        one_box();
        send_key(c.plan_key);
        camera.xform = plan_rotation(plan.kind);
        redraw_map();
        auto [x, y] = right_edge(plan.kind);
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, x, y);
        send_motion(view.drawing_area, x + 40, y - 40, GDK_BUTTON1_MASK);
        send_key(c.lock);
        for (int k = 0; k < 3; k++)
            EXPECT_FLOAT_EQ(doc.objs[0]->pos[k], c.want[k]) << "at the key, axis " << k;
        capture_stdout([&] { send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, x + 40, y - 40); });
        for (int k = 0; k < 3; k++)
            EXPECT_FLOAT_EQ(doc.objs[0]->pos[k], c.want[k]) << "released, axis " << k;
        send_key(GDK_KP_0);
    }
}

TEST(PlanView, TheCoordinatesRunAlongTheEdges)
{
    one_box();
    grid.shown = 0;
    auto text_in_bottom_rows = [] {
        int found = 0;
        for (int x = 0; x < 700; x += 1)
            for (int y = 485; y < 500; y++)
                found += frame_pixel(x, y) == fg_rgb();
        return found;
    };
    redraw_map();
    int before = text_in_bottom_rows();
    send_key(GDK_KP_7);
    EXPECT_GT(text_in_bottom_rows(), before + 20) << "labels along the bottom";
    send_key(GDK_KP_0);
}
