// Box-like objects (boxes, bases, teleporters, zones, mesh boxes) turned by
// their rotation about the upright axis through their position, as pyramids
// are: drawn so in the 3-D view, the plans and the four panes, and picked,
// caught by a rectangle, framed, sized and linked by their turned outline.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cmath>

#include "app_support.h"
#include "map_support.h"
#include "render_support.h"
#include "world/world.h"

namespace {

using vec = std::array<float, 3>;

class Turned : public testing::Test {
protected:
    void SetUp() override
    {
        // The program's windows, built once for every test here.
        fresh_app();
        fresh_map();
        // The grid goes straight into the frame, past the recorder.
        grid.shown = false;
    }
    void TearDown() override
    {
        plan_view_leave();
        grid.shown = true;
    }
};

// The box of size (10, 20, 30) at (100, 200, 5) turned by rot degrees
// counter-clockwise, seen from above: its bottom corners, worked out by hand
// from the corners (10, 20), (-10, 20), (-10, -20), (10, -20).
struct turned_case {
    float rot;
    float corners[4][2];
};
const turned_case TURNS[] = {
    {0, {{110, 220}, {90, 220}, {90, 180}, {110, 180}}},
    {30, {{98.660254f, 222.320508f}, {81.339746f, 212.320508f}, {101.339746f, 177.679492f},
          {118.660254f, 187.679492f}}},
    {90, {{80, 210}, {80, 190}, {120, 190}, {120, 210}}},
    {-45, {{121.213203f, 207.071068f}, {107.071068f, 221.213203f}, {78.786797f, 192.928932f},
           {92.928932f, 178.786797f}}},
};

// The twelve lines of the box with those corners at heights 5 and 35, under
// the view transform, as the recorder sees them.
std::vector<drawn> turned_box_edges(GdkGC *gc, const turned_case &c)
{
    vec bottom[4], top[4];
    for (int k = 0; k < 4; k++) {
        const float b[3] = {c.corners[k][0], c.corners[k][1], 5};
        const float t[3] = {b[0], b[1], 35};
        transform_apply(camera.xform, b, bottom[k].data());
        transform_apply(camera.xform, t, top[k].data());
    }
    return box_edges(gc, bottom, top);
}

std::vector<drawn> segments_in_colour(const std::vector<drawn> &items, GdkGC *gc)
{
    std::vector<drawn> out;
    for (const drawn &d : items)
        if (!d.label && d.gc == gc)
            out.push_back(d);
    return out;
}

// The flat views, where a plan's own way of drawing boxes square to the
// axes would apply, and views with perspective.
struct view_case {
    const char *what;
    void (*set)();
};
const view_case VIEWS[] = {
    {"3-D view", [] {}},
    {"3-D view turned and tilted", [] {
         for (int k = 0; k < 3; k++)
             view_rotate_left();
         for (int k = 0; k < 6; k++)
             view_rotate_up();
     }},
    {"without perspective", [] { camera.perspective = 0; }},
    {"top plan", [] { plan_view_set(PLAN_TOP); }},
    {"front plan", [] { plan_view_set(PLAN_FRONT); }},
    {"side plan", [] { plan_view_set(PLAN_SIDE); }},
};

const int BOX_LIKE[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_MESHBOX};

// The pixels of the rectangle x0, y0 to x1, y1 (both included) of d.
std::string pixels_of(GdkDrawable *d, int x0, int y0, int x1, int y1)
{
    GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, d, nullptr, x0, y0, 0, 0, x1 - x0 + 1,
                                                 y1 - y0 + 1);
    if (!pb)
        return "";
    std::string out(reinterpret_cast<const char *>(gdk_pixbuf_get_pixels(pb)),
                    size_t(gdk_pixbuf_get_rowstride(pb)) * size_t(gdk_pixbuf_get_height(pb)));
    g_object_unref(pb);
    return out;
}

// Whether the frame, around the segments box (where the plans' coordinates,
// drawn past the recorder, do not reach), is what drawing items gives.
bool box_is_replay(const std::vector<drawn> &items, const std::vector<drawn> &box)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const drawn &d : box)
        for (int k : {0, 2}) {
            x0 = std::min(x0, d.at[k] - 3);
            x1 = std::max(x1, d.at[k] + 3);
            y0 = std::min(y0, d.at[k + 1] - 3);
            y1 = std::max(y1, d.at[k + 1] + 3);
        }
    GdkPixmap *replayed = replay(items, false);
    bool same = pixels_of(GDK_DRAWABLE(view_frame()), x0, y0, x1, y1) ==
                pixels_of(GDK_DRAWABLE(replayed), x0, y0, x1, y1);
    g_object_unref(replayed);
    return same;
}

} // namespace

// Every box-like type at 0, 30, 90 and -45 degrees, in each view: the twelve
// lines between its turned corners, and the frame exactly those lines.
TEST_F(Turned, EveryBoxLikeTypeIsDrawnTurnedAboutItsPosition)
{
    for (int type : BOX_LIKE)
        for (const turned_case &c : TURNS)
            for (const view_case &v : VIEWS) {
                SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(c.rot) + ", " + v.what);
                plan_view_leave();
                fresh_map();
                // Boxes and mesh boxes red: no other line of the frame is.
                view.map_color = 1;
                place_object(type, {10, 20, 30}, {100, 200, 5}, c.rot);
                v.set();
                GdkGC *gc = box_colour(0);
                ASSERT_NE(gc, view.gc_fg);
                std::vector<drawn> want = turned_box_edges(gc, c);
                for (const drawn &d : want)
                    ASSERT_EQ(d.gc, gc) << "the whole box is in view";
                std::vector<drawn> items = record_redraw();
                expect_same_drawing(segments_in_colour(items, gc), want);
                EXPECT_TRUE(box_is_replay(items, want));
            }
}

// A box in a define, placed by a group, turns by its own rotation as the
// same box on its own does.
TEST_F(Turned, ABoxInADefineTurnsAsOneOnItsOwn)
{
    auto picture = [](const std::string &text) {
        fresh_map();
        read_map_file_quietly(write_temp_file(text));
        g.state = ST_LOADED;
        redraw_map();
        int w = 0, h = 0;
        gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
        return all_pixels(GDK_DRAWABLE(view_frame()), w, h);
    };
    const std::string box = "box\nposition 0 0 0\nsize 40 10 20\nrotation 90\nend\n";
    std::string alone = picture("box\nposition 100 50 0\nsize 40 10 20\nrotation 90\nend\n");
    EXPECT_FALSE(alone == picture("box\nposition 100 50 0\nsize 40 10 20\nend\n"));
    EXPECT_TRUE(picture("define crate\n" + box + "enddef\ngroup crate\n  shift 100 50 0\nend\n") ==
                alone);
}

namespace {

// One long, thin box at the middle of the world, turned by rot, seen from
// straight above without perspective: a window pixel is a world unit
// around (350, 250), window y growing as world y falls.
void one_turned_box(float rot, float w = 40, float d = 5)
{
    fresh_app();
    add_box(0, 0, 0, w, d, 0).rot = rot;
    finish_load();
    camera.perspective = 0;
    grid.shown = false;
    redraw_map();
}

// The window pixel of the corner (sx w, sy d) of the box turned by rot
// degrees about the middle of the world.
std::pair<int, int> corner_pixel(double rot, double w, double d, int sx, int sy)
{
    double a = rot * M_PI / 180, x = sx * w, y = sy * d;
    return window_point_of(float(std::cos(a) * x - std::sin(a) * y),
                           float(std::sin(a) * x + std::cos(a) * y), 0);
}

bool red_square_at(std::pair<int, int> p)
{
    for (int dx : {-2, 2})
        for (int dy : {-2, 2})
            if (frame_pixel(p.first + dx, p.second + dy) != 0xFF0000u)
                return false;
    return true;
}

} // namespace

// A click on the far corner of a box turned by 30 degrees selects it; a
// click where the unturned box's corner would be selects nothing. Selected,
// its corner squares stand on its turned corners.
TEST(TurnedPick, AClickOnTheTurnedCornerSelectsIt)
{
    one_turned_box(30);
    select_slots({}, -1);
    auto unturned = corner_pixel(0, 40, 5, 1, 1), corner = corner_pixel(30, 40, 5, 1, 1);
    send_click(view.drawing_area, unturned.first, unturned.second);
    EXPECT_EQ(picked.primary, -1);
    send_click(view.drawing_area, corner.first, corner.second);
    EXPECT_EQ(picked.primary, 0);

    redraw_map();
    EXPECT_TRUE(red_square_at(corner));
    EXPECT_TRUE(red_square_at(corner_pixel(30, 40, 5, -1, -1)));
    EXPECT_FALSE(red_square_at(unturned));
}

// A rectangle around a box turned a right angle catches it; a rectangle
// around where the unturned box would be does not.
TEST(TurnedPick, ARectangleCatchesTheTurnedOutline)
{
    struct {
        const char *what;
        int x0, y0, x1, y1;
        std::vector<int> want;
    } cases[] = {
        {"around the turned box", 340, 205, 360, 295, {0}},
        {"around the unturned box", 305, 240, 395, 260, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        one_turned_box(90);
        select_slots({}, -1);
        guint ctrl = GDK_CONTROL_MASK;
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, c.x0, c.y0, ctrl);
        send_motion(view.drawing_area, c.x1, c.y1, GDK_BUTTON1_MASK | ctrl);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, c.x1, c.y1, ctrl);
        EXPECT_EQ(selected_slots(), c.want);
    }
}

// A drag of the turned box's corner square sizes it in its own axes: the
// opposite corner stays where it was, the dragged one follows the pointer.
TEST(TurnedPick, SizingByATurnedCornerKeepsTheOppositeCorner)
{
    one_turned_box(30);
    select_object(0);
    grid.snap = false;
    auto corner = corner_pixel(30, 40, 5, 1, 1);
    auto opposite = [] {
        for (const corner_handle &h : corner_handles(*doc.objs[0]))
            if (h.sx == -1 && h.sy == -1 && !h.top)
                return std::array<double, 2>{h.at[0], h.at[1]};
        return std::array<double, 2>{NAN, NAN};
    };
    std::array<double, 2> kept = opposite();
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, corner.first, corner.second);
    send_motion(view.drawing_area, corner.first + 12, corner.second - 3, GDK_BUTTON1_MASK);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, corner.first + 12, corner.second - 3);
    grid.snap = true;

    const map_object &o = *doc.objs[0];
    EXPECT_FLOAT_EQ(o.rot, 30);
    EXPECT_NEAR(opposite()[0], kept[0], 1e-3);
    EXPECT_NEAR(opposite()[1], kept[1], 1e-3);
    // 12 across and 3 up in the world, taken into the box's own axes.
    double a = 30 * M_PI / 180, along = std::cos(a) * 12 + std::sin(a) * 3,
           across = -std::sin(a) * 12 + std::cos(a) * 3;
    EXPECT_NEAR(o.size[0], 40 + along / 2, 1e-3);
    EXPECT_NEAR(o.size[1], 5 + across / 2, 1e-3);
}

// Home and "." frame a long box turned a right angle whole: framed by its
// unturned outline, its ends would leave the window at the top and bottom.
TEST_F(Turned, HomeAndPeriodFrameTheTurnedOutlineWhole)
{
    for (unsigned key : {unsigned(GDK_Home), unsigned(GDK_period)}) {
        SCOPED_TRACE(key == GDK_Home ? "Home" : ".");
        fresh_map();
        doc.world_size = 10;
        view.map_color = 1;
        place_object(OBJ_BOX, {2000, 20, 10}, {500, -300, 0}, 90);
        picked.primary = key == GDK_period ? 0 : -1;
        send_key(key);
        std::vector<drawn> box = segments_in_colour(record_redraw(), view.gc_red);
        ASSERT_EQ(box.size(), 12u);
        int y0 = 1 << 30, y1 = -(1 << 30);
        for (const drawn &d : box)
            for (int k : {0, 2}) {
                EXPECT_GT(d.at[k], 0);
                EXPECT_LT(d.at[k], 699);
                y0 = std::min(y0, d.at[k + 1]);
                y1 = std::max(y1, d.at[k + 1]);
            }
        EXPECT_GT(y0, 0);
        EXPECT_LT(y1, 499);
        EXPECT_GT(y1 - y0, 350) << "framed, not lost in the middle";
    }
}

// A link ends at a turned teleporter's position: the middle of its turned
// outline's bottom, halfway between its two faces.
TEST_F(Turned, ALinkEndsBetweenTheTurnedTeleportersFaces)
{
    view.show_links = 1;
    view.tele_color = 0;
    for (float rot : {30.0f, 90.0f, -45.0f}) {
        SCOPED_TRACE(rot);
        fresh_map();
        view.show_links = 1;
        view.tele_color = 0;
        view.map_color = 1;
        map_object &t = place_object(OBJ_TELEPORTER, {4, 60, 30}, {120, 80, 0}, rot);
        t.tele_num = 1;
        place_object(OBJ_TELEPORTER, {4, 20, 30}, {-150, -60, 0}).tele_num = 2;
        map_object &link = place_object(OBJ_LINK);
        link.from = 1;
        link.to = 2;
        std::vector<drawn> red = segments_in_colour(record_redraw(), view.gc_red);
        ASSERT_EQ(red.size(), 2 * 12u + 1u);
        // The bottom loop of the turned one: its front face's bottom edge
        // (corners 3 to 0) and its back face's (1 to 2).
        const drawn &back = red[1], &front = red[3], &line = red.back();
        double mid_x = (back.at[0] + back.at[2] + front.at[0] + front.at[2]) / 4.0;
        double mid_y = (back.at[1] + back.at[3] + front.at[1] + front.at[3]) / 4.0;
        // The line is told from either end.
        double from_end = std::min(std::hypot(line.at[0] - mid_x, line.at[1] - mid_y),
                                   std::hypot(line.at[2] - mid_x, line.at[3] - mid_y));
        EXPECT_LE(from_end, 1.5);
        // Turned a right angle, the front face runs along x: the window's
        // across, where unturned it runs up the window.
        if (rot == 90.0f) {
            EXPECT_EQ(front.at[1], front.at[3]);
            EXPECT_GT(std::abs(front.at[0] - front.at[2]), 50);
        }
    }
}

// Four panes: the top pane shows a long box turned a right angle along y,
// the front pane its narrow end.
TEST(TurnedPanes, ThePlansShowTheTurnedOutline)
{
    fresh_app();
    add_box(0, 0, 0, 300, 20, 100).rot = 90;
    finish_load();
    select_object(0);
    send_key(GDK_4);
    ASSERT_TRUE(four_panes());
    auto red_at = [](GtkWidget *area, float x, float y, float z) {
        auto [wx, wy] = window_point_of(x, y, z);
        return pump_until([&] { return pixel_at(GDK_DRAWABLE(area->window), wx, wy) == 0xFF0000u; },
                          300);
    };
    GtkWidget *top = pane_area(1), *front = pane_area(2);
    ASSERT_TRUE(pump_until([&] { return top->allocation.width > 300 && front->allocation.width > 300; }));
    send_motion(top, 10, 10, 0);
    ASSERT_EQ(plan.kind, PLAN_TOP);
    EXPECT_TRUE(red_at(top, 20, 200, 0)) << "its long side, along y";
    EXPECT_FALSE(red_at(top, 200, 20, 0)) << "where the unturned long side would be";
    send_motion(front, 10, 10, 0);
    ASSERT_EQ(plan.kind, PLAN_FRONT);
    EXPECT_TRUE(red_at(front, 0, 0, 100)) << "its top, 40 across";
    EXPECT_FALSE(red_at(front, 150, 0, 100)) << "where the unturned top would reach";
    send_key(GDK_4);
}

// The turn keys turn the outline drawn: after each turn a redraw draws the
// box as the same box drawn on its own, where nothing is kept from an
// earlier redraw.
TEST(TurnedKeys, EachTurnIsDrawn)
{
    one_turned_box(30);
    select_object(0);
    const map_object &o = *doc.objs[0];
    std::vector<drawn> before = segments_in_colour(record_redraw(), view.gc_red);
    for (int turn = 0; turn < 3; turn++) {
        SCOPED_TRACE(turn);
        send_key(turn == 2 ? GDK_R : GDK_r, turn == 2 ? GDK_SHIFT_MASK : 0);
        std::vector<drawn> now = segments_in_colour(record_redraw(), view.gc_red);
        std::vector<drawn> alone = record_drawing(
            [&] { draw_box_outline(0, o.size, o.pos, camera.xform, o.rot); });
        ASSERT_EQ(now.size(), 12u);
        expect_same_drawing(now, alone);
        EXPECT_NE(now[0].at, before[0].at) << "turned to " << o.rot;
        before = now;
    }
    EXPECT_FLOAT_EQ(o.rot, 45);
}
