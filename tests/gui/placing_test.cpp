// Placing the selected object by hand, as a user does it through the X
// server: a drag on its outline moves it in whole grid steps, Esc and Ctrl+Z
// put it back, x keeps it to one axis, a corner square sizes it, Alt with
// the arrows and Page keys nudges it and r turns it; each is one undo step,
// and the saved file holds the result.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "geom/placing.h"

namespace {

// A flat box of half-width 20 at (x, y), seen from straight above without
// perspective, so that a window pixel is a world unit: its left edge runs
// through window x 350 + x - 20, and window y grows as world y falls.
void one_box(float x = 0, float y = 0)
{
    fresh_app();
    add_box(x, 0, 0, 20, 20, 0).pos[1] = y;
    finish_load();
    camera.perspective = 0;
    select_object(0);
}

const map_object &box()
{
    return *doc.objs[0];
}

void expect_pos(float x, float y, float z)
{
    EXPECT_FLOAT_EQ(box().pos[0], x);
    EXPECT_FLOAT_EQ(box().pos[1], y);
    EXPECT_FLOAT_EQ(box().pos[2], z);
}

// Presses at `from`, moves through each of `path` with the button held (and
// state's modifiers), and releases at the last unless told not to.
void drag(std::pair<double, double> from, std::vector<std::pair<double, double>> path,
          guint state = 0, bool release = true)
{
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, from.first, from.second, state);
    for (auto [x, y] : path)
        send_motion(view.drawing_area, x, y, GDK_BUTTON1_MASK | state);
    if (release)
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, path.back().first,
                    path.back().second, state);
}

// The middle of the box's left edge, far from its corners.
const std::pair<double, double> LEFT_EDGE = {350 - 20, 250};

} // namespace

TEST(DragMove, MovesInWholeGridStepsAsOneUndoStepAndSaves)
{
    one_box();
    Transform view_before = camera.xform;
    // 19 pixels right and 10 up: 19, 10 in the world, 16, 8 on the grid of 8.
    drag(LEFT_EDGE, {{335, 248}, {342, 244}, {349, 240}});
    expect_pos(16, 8, 0);
    EXPECT_EQ(std::memcmp(camera.xform.m, view_before.m, sizeof view_before.m), 0)
        << "a drag on the selected outline does not turn the view";
    // Object Edit, the list row and the title follow at once.
    EXPECT_EQ(spin_value(1, 0), 16);
    EXPECT_EQ(spin_value(1, 1), 8);
    EXPECT_EQ(shown_row(0)[4].substr(0, 3), "16.") << shown_row(0)[4];
    EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(g.main_window))).substr(0, 1), "*");

    std::string path = temp_dir() + "/moved.wsm";
    ASSERT_TRUE(write_map(path));
    EXPECT_NE(read_file(path).find("position 16.00 8.00 0.00"), std::string::npos) << read_file(path);

    // The three moves of the pointer were one step.
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(0, 0, 0);
    EXPECT_FALSE(can_undo());
}

TEST(DragMove, AnObjectOffTheGridKeepsItsOffset)
{
    one_box(3, -1.5f);
    drag({350 + 3 - 20, 250 + 1.5}, {{350 + 3 - 20 + 13, 250 + 1.5 + 3}});
    expect_pos(3 + 16, -1.5f, 0);
}

TEST(DragMove, SnappingOffFollowsThePointerExactly)
{
    one_box();
    grid.snap = false;
    drag(LEFT_EDGE, {{337, 255}});
    grid.snap = true;
    expect_pos(7, -5, 0);
}

TEST(DragMove, EscAndCtrlZPutTheObjectBack)
{
    for (guint state : {0u, unsigned(GDK_CONTROL_MASK)}) {
        SCOPED_TRACE(state ? "Ctrl+Z" : "Esc");
        one_box();
        drag(LEFT_EDGE, {{348, 234}}, 0, false);
        expect_pos(16, 16, 0);
        EXPECT_NE(status_bar_text().find("move by 16 16 0"), std::string::npos)
            << status_bar_text();
        send_key(state ? GDK_z : GDK_Escape, state);
        expect_pos(0, 0, 0);
        // The pointer moves on and is let go: the drag is over.
        send_motion(view.drawing_area, 360, 220, GDK_BUTTON1_MASK);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 360, 220);
        expect_pos(0, 0, 0);
        EXPECT_FALSE(can_undo());
        EXPECT_EQ(status_bar_text().find("move by"), std::string::npos);
    }
}

TEST(DragMove, AxisKeysLockTheMoveAndFreeItAgain)
{
    one_box();
    drag(LEFT_EDGE, {{346, 234}}, 0, false);
    expect_pos(16, 16, 0);
    send_key(GDK_x);
    send_motion(view.drawing_area, 347, 235, GDK_BUTTON1_MASK);
    expect_pos(16, 0, 0);
    send_key(GDK_y);
    send_motion(view.drawing_area, 347, 235, GDK_BUTTON1_MASK);
    expect_pos(0, 16, 0);
    send_key(GDK_y);
    send_motion(view.drawing_area, 347, 235, GDK_BUTTON1_MASK);
    expect_pos(16, 16, 0);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 347, 235);
    // z toggled zones only while no drag is held.
    EXPECT_EQ(view.show_zones, 1);
}

TEST(DragSize, ACornerSquareSizesTheBoxWithTheOppositeCornerKept)
{
    one_box();
    // The corner at world (20, 20) is window (370, 230); 8 out on both axes.
    drag({370, 230}, {{374, 226}, {378, 222}});
    expect_pos(4, 4, 0);
    EXPECT_FLOAT_EQ(box().size[0], 24);
    EXPECT_FLOAT_EQ(box().size[1], 24);
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(0, 0, 0);
    EXPECT_FLOAT_EQ(box().size[0], 20);
}

TEST(DragMove, APressElsewhereStillTurnsTheView)
{
    one_box();
    Transform before = camera.xform;
    drag({100, 100}, {{140, 100}});
    expect_pos(0, 0, 0);
    EXPECT_NE(std::memcmp(camera.xform.m, before.m, sizeof before.m), 0);
    // Shift and a left drag pan, even from the selected outline.
    before = camera.xform;
    drag(LEFT_EDGE, {{350, 250}}, GDK_SHIFT_MASK);
    expect_pos(0, 0, 0);
    EXPECT_NE(std::memcmp(camera.xform.m, before.m, sizeof before.m), 0);
}

TEST(NudgeKeys, AltArrowsAndPageKeysStepAndARunIsOneUndo)
{
    one_box();
    for (int n = 0; n < 3; n++)
        send_key(GDK_Right, GDK_MOD1_MASK);
    expect_pos(24, 0, 0);
    send_key(GDK_Up, GDK_MOD1_MASK);
    expect_pos(24, 8, 0);
    send_key(GDK_Page_Up, GDK_MOD1_MASK);
    send_key(GDK_Page_Up, GDK_MOD1_MASK);
    send_key(GDK_Page_Down, GDK_MOD1_MASK);
    expect_pos(24, 8, 8);
    EXPECT_EQ(spin_value(1, 2), 8);
    // Page Down is a run of its own, then Page Up, Up, and the Rights.
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(24, 8, 16);
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(24, 8, 0);
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(24, 0, 0);
    send_key(GDK_z, GDK_CONTROL_MASK);
    expect_pos(0, 0, 0);
    EXPECT_FALSE(can_undo());
    // The view itself did not zoom or turn.
    EXPECT_EQ(camera.xform.m[0], 1);
}

// A moved value is written as a person sums it, in its own line: not the
// float sum's 37.000008.
TEST(NudgeKeys, AMovedValueIsWrittenAsAPersonSumsIt)
{
    open_in_fresh_app(write_temp_file("base\n  position 0 0 29.00001\n  size 10 10 10\nend\n"));
    capture_stdout([] { select_object(0); });
    send_key(GDK_Page_Up, GDK_MOD1_MASK);
    EXPECT_EQ(format_map(), "base\n  position 0 0 37.00001\n  size 10 10 10\nend\n");
    EXPECT_EQ(doc.objs[0]->pos[2], 37.00001f);
    send_key(GDK_r);
    EXPECT_EQ(format_map(), "base\n  position 0 0 37.00001\n  size 10 10 10\n  rotation 15\nend\n");
}

TEST(NudgeKeys, TurnKeysStepTheRotationAndAStepsTheStep)
{
    one_box();
    send_key(GDK_r);
    EXPECT_FLOAT_EQ(box().rot, 15);
    send_key(GDK_R, GDK_SHIFT_MASK);
    send_key(GDK_R, GDK_SHIFT_MASK);
    EXPECT_FLOAT_EQ(box().rot, 345);
    send_key(GDK_a);
    EXPECT_EQ(grid.turn_step, 45);
    send_key(GDK_r);
    EXPECT_FLOAT_EQ(box().rot, 0);
    EXPECT_EQ(spin_value(3, 0), 0);
    // Grid keys: spacing, snapping, shown.
    send_key(GDK_bracketleft);
    EXPECT_EQ(grid.spacing, 4);
    send_key(GDK_bracketright);
    send_key(GDK_bracketright);
    EXPECT_EQ(grid.spacing, 16);
    send_key(GDK_g);
    EXPECT_FALSE(grid.snap);
    send_key(GDK_G, GDK_SHIFT_MASK);
    EXPECT_FALSE(grid.shown);
}

TEST(NudgeKeys, ATypedValueIsAppliedFirstAndNeverSnapped)
{
    one_box();
    set_spin_value(1, 0, 3.3);
    send_key(GDK_Right, GDK_MOD1_MASK);
    EXPECT_NEAR(box().pos[0], 11.3, 1e-5);
    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_NEAR(box().pos[0], 3.3, 1e-5) << "the typed value is a step of its own";
}
