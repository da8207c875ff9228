// The mouse in the map view: a click selects the object whose outline is
// nearest, as n and b select, and clicking again steps through the objects
// there; dragging turns, tilts and pans; the wheel zooms about the pointer.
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

// Three flat boxes of half-width 20, seen from straight above without
// perspective, so that view units are pixels around (350, 250): the outline
// of box k runs through window x 350 + x - 20 and 350 + x + 20.
void three_boxes(float x0 = -200, float x1 = 0, float x2 = 200)
{
    fresh_app();
    for (float x : {x0, x1, x2})
        add_box(x, 0, 0, 20, 20, 0);
    finish_load();
    camera.perspective = 0;
    picked.primary = 0;
    redraw_map();
}

double editor_x()
{
    return gtk_spin_button_get_value(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]));
}

std::string click(double x, double y, guint state = 0)
{
    return capture_stdout([&] { send_click(view.drawing_area, x, y, 1, state); });
}

const double PIXEL_STEP = 0.0087266462;  // half a degree, as a turn and as a tilt

} // namespace

// A click on a pixel of one outline selects that object, and only it: its
// list row, the editor filled with it and the log line of n and b.
TEST(ViewClick, SelectsTheObjectUnderThePointerAsNDoes)
{
    three_boxes();
    ASSERT_EQ(frame_pixel(350 + 200 - 20, 250), fg_rgb()) << "the left edge of the third box";
    std::string out = click(350 + 200 - 20, 250);
    EXPECT_EQ(out, "Selected id => 2\n");
    EXPECT_EQ(picked.primary, 2);
    EXPECT_EQ(selected_row_id(), 2);
    EXPECT_EQ(editor_x(), 200);
    // Drawn in the selection's colour; the others are not.
    ASSERT_TRUE(pump_until([] { return frame_pixel(350 + 200 - 20, 250) == 0xFF0000u; }));
    EXPECT_EQ(frame_pixel(350 - 20, 250), fg_rgb());
    EXPECT_EQ(frame_pixel(350 - 200 - 20, 250), fg_rgb());

    // Within 5 pixels of the outline: the first box, from 4 pixels away.
    EXPECT_EQ(click(350 - 200 + 20 + 4, 250 + 3), "Selected id => 0\n");
    EXPECT_EQ(selected_row_id(), 0);
    EXPECT_EQ(editor_x(), -200);
}

// The nearest outline wins, whichever comes first in the map, and one
// exactly 5 pixels away is still within reach.
TEST(ViewClick, TheNearestOutlineWinsWhateverTheOrder)
{
    // The box at 44 has its left edge at window x 374, the box at 0 its
    // right edge at 370: a click at 373 is 1 pixel from one, 3 from the other.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "far one first" : "near one first");
        if (swapped)
            three_boxes(44, 0, 400);
        else
            three_boxes(0, 44, 400);
        int near_slot = swapped ? 0 : 1;
        select_object(2);
        EXPECT_EQ(click(350 + 23, 250), "Selected id => " + std::to_string(near_slot) + "\n");
    }
    three_boxes();
    EXPECT_EQ(click(350 + 200 + 20 + 5, 250), "Selected id => 2\n");
}

// Empty space, or 6 pixels from the nearest outline: nothing is selected, as
// after Esc, and the view stays; Delete then deletes nothing. With Ctrl the
// set stays as it is.
TEST(ViewClick, EmptySpaceSelectsNothing)
{
    three_boxes();
    Transform view_before = camera.xform;
    for (auto [x, y] : {std::pair{350, 250}, {350 + 100, 250}, {350 + 20 + 6, 250}, {10, 10}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        capture_stdout([] { select_object(1); });
        EXPECT_EQ(click(x, y), "Selected no object\n");
        EXPECT_EQ(picked.primary, -1);
        EXPECT_EQ(selected_row_id(), -1);
        EXPECT_FALSE(edit_shows(1)) << "Object Edit shows no object";
        EXPECT_TRUE(same(camera.xform, view_before));
        EXPECT_EQ(click(x, y), "") << "nothing selected stays so";
    }
    capture_stdout(cmd_delete);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(doc.objs[i]->deleted) << i;

    capture_stdout([] { select_slots({0, 2}, 2); });
    EXPECT_EQ(click(350, 250, GDK_CONTROL_MASK), "");
    EXPECT_EQ(selected_slots(), (std::vector<int>{0, 2}));
    EXPECT_EQ(picked.primary, 2);
}

// Where two outlines lie within reach, clicking again on the same spot
// selects the next of them, and round again; a click elsewhere starts anew.
TEST(ViewClick, RepeatedClicksStepThroughTheObjectsThere)
{
    // The first box's right edge at x 20, the second's left edge at x 24.
    three_boxes(0, 44, 400);
    const double x = 350 + 22, y = 250;
    EXPECT_EQ(click(x, y), "Selected id => 0\n");
    EXPECT_EQ(click(x + 1, y), "Selected id => 1\n");
    EXPECT_EQ(click(x, y), "Selected id => 0\n");
    EXPECT_EQ(click(x, y), "Selected id => 1\n");
    EXPECT_EQ(selected_row_id(), 1);
    EXPECT_EQ(editor_x(), 44);
    // Nearer to the first box's edge than to the second's, elsewhere: the
    // nearest again, whatever was selected.
    EXPECT_EQ(click(350 + 20, 250 + 10), "Selected id => 0\n");
}

// A press and release that moved at most 3 pixels is a click; one that moved
// further is a drag, which selects nothing.
TEST(ViewClick, ADragIsNoClick)
{
    three_boxes();
    const double x = 350 + 200 - 20, y = 250;
    std::string out = capture_stdout([&] {
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, x, y);
        send_motion(view.drawing_area, x + 2, y - 3, GDK_BUTTON1_MASK);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, x + 2, y - 3);
    });
    EXPECT_EQ(out, "Selected id => 2\n");

    Transform before = camera.xform;
    out = capture_stdout([&] {
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, 350 - 20, y);
        send_motion(view.drawing_area, 350 - 20 + 10, y, GDK_BUTTON1_MASK);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 350 - 20 + 10, y);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(picked.primary, 2);
    EXPECT_FALSE(same(camera.xform, before));
}

// Dragging with the left button turns by the distance across and tilts by
// the distance up or down, half a degree a pixel, as the arrow keys turn and
// tilt; the picture is drawn again once the moves are handled.
TEST(ViewDrag, LeftButtonTurnsAndTilts)
{
    three_boxes();
    camera.perspective = 1;
    Transform start = camera.xform;
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, 300, 300);
    send_motion(view.drawing_area, 320, 290, GDK_BUTTON1_MASK);  // 20 right, 10 up
    send_motion(view.drawing_area, 320, 294, GDK_BUTTON1_MASK);  // 4 down
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 320, 294);
    Transform dragged = camera.xform;

    camera.xform = start;
    view_turn(float(-20 * PIXEL_STEP));
    view_tilt(float(10 * PIXEL_STEP));
    view_turn(0);
    view_tilt(float(-4 * PIXEL_STEP));
    EXPECT_TRUE(same(dragged, camera.xform));
    redraw_map();
    std::vector<drawn> want = record_redraw();

    camera.xform = start;
    redraw_map();
    std::vector<drawn> moved;
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, 300, 300);
    send_motion(view.drawing_area, 320, 290, GDK_BUTTON1_MASK);
    send_motion(view.drawing_area, 320, 294, GDK_BUTTON1_MASK);
    moved = record_drawing([] { pump(); });
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 320, 294);
    expect_same_drawing(moved, want);
}

// Dragging with the middle button, or with Shift and the left, moves the
// picture with the pointer.
TEST(ViewDrag, MiddleButtonOrShiftPans)
{
    for (auto [button, state] : {std::pair{2u, 0u}, {1u, unsigned(GDK_SHIFT_MASK)}}) {
        SCOPED_TRACE(button);
        three_boxes();
        Transform start = camera.xform;
        guint held = (button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON2_MASK) | state;
        send_button(view.drawing_area, GDK_BUTTON_PRESS, button, 100, 100, state);
        send_motion(view.drawing_area, 130, 80, held);
        send_motion(view.drawing_area, 160, 90, held);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, button, 160, 90, state);
        // 60 right and 10 up in the window: view y runs up.
        Transform want = transform_compose(transform_translate(30, 20, 0), start);
        want = transform_compose(transform_translate(30, -10, 0), want);
        EXPECT_TRUE(same(camera.xform, want));
        EXPECT_EQ(picked.primary, 0) << "a drag selects nothing";
    }
}

// The wheel zooms by the zoom keys' factor about the point under the
// pointer, which keeps its place in the window.
TEST(ViewWheel, ZoomsAboutThePointer)
{
    three_boxes();
    // Box 2's left edge at window (530, 250) stays there; the edge of box 0
    // moves away from it.
    ASSERT_EQ(frame_pixel(530, 250), fg_rgb());
    send_scroll(view.drawing_area, GDK_SCROLL_UP, 530, 250);
    EXPECT_NEAR(camera.xform.m[0], 1.1f, 1e-6);
    EXPECT_EQ(frame_pixel(530, 250), fg_rgb());
    float edge0[3] = {-220, 0, 0}, v[3];
    transform_apply(camera.xform, edge0, v);
    EXPECT_NEAR(v[0], 180 - 400 * 1.1, 1e-3);
    send_scroll(view.drawing_area, GDK_SCROLL_DOWN, 530, 250);
    send_scroll(view.drawing_area, GDK_SCROLL_DOWN, 530, 250);
    EXPECT_NEAR(camera.xform.m[0], 1.1f * 0.90909094f * 0.90909094f, 1e-6);
    EXPECT_EQ(frame_pixel(530, 250), fg_rgb());
}

// Before a map is loaded a click selects nothing.
TEST(ViewClick, NothingBeforeAMapIsLoaded)
{
    three_boxes();
    g.state = ST_LOADING;
    picked.primary = 1;
    EXPECT_EQ(click(350 + 200 - 20, 250), "");
    EXPECT_EQ(picked.primary, 1);
    g.state = ST_LOADED;
}
