// Four panes through the X server: the key splits the map into the 3-D view
// and the three plans, each at least 340 x 240 in a 700 x 500 map, the pane
// under the pointer takes the mouse and the keys, a drag in the top pane
// moves the box in x and y only, and the same key gives the one view back.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cmath>
#include <cstring>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"

namespace {

void one_box()
{
    fresh_app();
    add_box(0, 0, 0, 30, 20, 40);
    finish_load();
    select_object(0);
}

} // namespace

TEST(Panes, FourPanesShareTheMapAndTheKeyGivesOneBack)
{
    one_box();
    Transform three_d = camera.xform;
    send_key(GDK_4);
    ASSERT_TRUE(four_panes());
    ASSERT_TRUE(pump_until([] {
        for (int k = 0; k < 4; k++)
            if (!pane_area(k) || pane_area(k)->allocation.width < 340 ||
                pane_area(k)->allocation.height < 240)
                return false;
        return true;
    })) << "every pane at least 340 x 240";
    EXPECT_EQ(view.drawing_area, pane_area(0)) << "the 3-D pane is the active one";

    // The pointer in the top pane: its camera is the one the keys and the mouse use.
    GtkWidget *top = pane_area(1);
    send_motion(top, 100, 100, 0);
    EXPECT_EQ(plan.kind, PLAN_TOP);
    EXPECT_EQ(view.drawing_area, top);
    auto [x, y] = window_point_of(30, 0, 0);
    ASSERT_TRUE(pump_until([&] { return pixel_at(GDK_DRAWABLE(top->window), x, y) == 0xFF0000u; }))
        << "the selected box's right edge in the top pane";

    // A drag there moves the box in x and y only, in whole grid steps.
    send_button(top, GDK_BUTTON_PRESS, 1, x, y);
    send_motion(top, x + 40, y - 40, GDK_BUTTON1_MASK);
    send_button(top, GDK_BUTTON_RELEASE, 1, x + 40, y - 40);
    EXPECT_GT(doc.objs[0]->pos[0], 0);
    EXPECT_GT(doc.objs[0]->pos[1], 0);
    EXPECT_EQ(doc.objs[0]->pos[2], 0);
    EXPECT_EQ(std::fmod(doc.objs[0]->pos[0], 8.0f), 0);

    // The front pane shows the box moved too, with its own camera.
    send_motion(pane_area(2), 100, 100, 0);
    EXPECT_EQ(plan.kind, PLAN_FRONT);

    send_key(GDK_4);
    EXPECT_FALSE(four_panes());
    EXPECT_EQ(plan.kind, PLAN_NONE);
    EXPECT_EQ(std::memcmp(camera.xform.m, three_d.m, sizeof three_d.m), 0) << "the 3-D view as it was";
    ASSERT_TRUE(pump_until([] { return view.drawing_area->allocation.width == 700; }));
    EXPECT_EQ(view.drawing_area->allocation.height, 500);
}

// A zoom in one pane, by the wheel or a key, stays with that pane while the
// pointer goes into another and comes back: its camera and its picture.
TEST(Panes, AZoomInOnePaneIsKeptWhenThePointerMovesIntoAnother)
{
    one_box();
    send_key(GDK_4);
    ASSERT_TRUE(pump_until([] { return pane_area(3) && pane_area(3)->allocation.width >= 340; }));
    for (int zoomed : {0, 1, 3}) {
        SCOPED_TRACE(zoomed);
        GtkWidget *area = pane_area(zoomed), *other = pane_area(zoomed == 1 ? 2 : 1);
        send_motion(area, 100, 100, 0);
        Transform before = camera.xform;
        send_scroll(area, GDK_SCROLL_UP, 100, 100);
        send_key(GDK_Page_Up);
        Transform now = camera.xform;
        ASSERT_NE(std::memcmp(before.m, now.m, sizeof now.m), 0) << "zoomed";
        pump();
        int w = area->allocation.width, h = area->allocation.height;
        std::string picture = all_pixels(GDK_DRAWABLE(area->window), w, h);
        send_motion(other, 50, 50, 0);
        send_scroll(other, GDK_SCROLL_DOWN, 50, 50);
        pump();
        EXPECT_TRUE(all_pixels(GDK_DRAWABLE(area->window), w, h) == picture)
            << "the zoomed pane drawn as it was";
        send_motion(area, 100, 100, 0);
        EXPECT_EQ(std::memcmp(camera.xform.m, now.m, sizeof now.m), 0) << "its camera as it was";
    }
    send_key(GDK_4);
}
