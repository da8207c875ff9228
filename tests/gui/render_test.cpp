// The map as pixels: a small map drawn into the real drawing area and read
// back from the frame and from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "render_support.h"
#include "geom/geom.h"
#include "geom/placing.h"

namespace {

class Render : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
        // Flat: view units are window pixels around (350, 250).
        camera.perspective = 0;
        // The grid's lines would cross the pixels read here, and its own
        // tests (grid_draw_test.cpp) show it.
        grid.shown = false;
    }
};

// Window pixel of the view-space point (x, y) with the flat projection.
int wx(float x) { return 350 + int(x); }
int wy(float y) { return 250 - int(y); }

// A flat square outline of half-width 10 at (x, y): its left edge passes
// through (wx(x) - 10, wy(y)).
map_object &square(int type, float x, float y)
{
    return place_object(type, {10, 10, 0}, {x, y, 0});
}

unsigned left_edge(float x, float y)
{
    return frame_pixel(wx(x) - 10, wy(y));
}

// Whether any pixel of the box (x, y, w, h) of the frame has colour rgb.
bool any_pixel(int x, int y, int w, int h, unsigned rgb)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (frame_pixel(i, j) == rgb)
                return true;
    return false;
}

} // namespace

TEST_F(Render, OnlyTheWorldSquareBeforeAMapIsLoaded)
{
    doc.world_size = 100;
    square(OBJ_BOX, 0, 0);
    g.state = ST_LOADING;
    redraw_map();
    EXPECT_EQ(frame_pixel(wx(0), wy(100)), fg_rgb());
    EXPECT_EQ(frame_pixel(wx(-100), wy(50)), fg_rgb());
    EXPECT_EQ(left_edge(0, 0), bg_rgb());
    EXPECT_EQ(frame_pixel(5, 5), bg_rgb());

    g.state = ST_LOADED;
    redraw_map();
    EXPECT_EQ(left_edge(0, 0), fg_rgb());
}

TEST_F(Render, BoxOutlineIsTurnedByRot)
{
    place_object(OBJ_BOX, {10, 20, 30}, {100, 200, 5}, 45);
    redraw_map();
    // Its corners turned counter-clockwise by 45 degrees about (100, 200),
    // and the middles of its sides.
    const float corners[4][2] = {
        {92.93f, 221.21f}, {78.79f, 207.07f}, {107.07f, 178.79f}, {121.21f, 192.93f}};
    for (int k = 0; k < 4; k++) {
        const float *a = corners[k], *b = corners[(k + 1) % 4];
        for (auto [x, y] : {std::pair{a[0], a[1]}, {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}})
            EXPECT_TRUE(any_pixel(wx(x) - 1, wy(y) - 1, 3, 3, fg_rgb())) << x << "," << y;
    }
    EXPECT_EQ(frame_pixel(wx(100), wy(200)), bg_rgb());
    // Where the unturned box's corners (110, 220) and (90, 180) and the
    // middles of its sides along x would be.
    for (auto [x, y] : {std::pair{110, 220}, {90, 180}, {100, 220}, {100, 180}})
        EXPECT_FALSE(any_pixel(wx(x) - 1, wy(y) - 1, 3, 3, fg_rgb())) << x << "," << y;
}

TEST_F(Render, PyramidIsTurnedByRot)
{
    place_object(OBJ_PYRAMID, {10, 20, 30}, {100, 200, 5}, 90);
    redraw_map();
    // Base x 80 to 120, y 190 to 210; the apex above (100, 200).
    EXPECT_EQ(frame_pixel(wx(80), wy(200)), fg_rgb());
    EXPECT_EQ(frame_pixel(wx(120), wy(200)), fg_rgb());
    EXPECT_EQ(frame_pixel(wx(100), wy(210)), fg_rgb());
    EXPECT_EQ(frame_pixel(wx(100), wy(190)), fg_rgb());
    // Halfway from the corner (80, 210) to the apex.
    EXPECT_EQ(frame_pixel(wx(90), wy(205)), fg_rgb());
    // The unturned base would have its edge at y 220.
    EXPECT_EQ(frame_pixel(wx(100), wy(220)), bg_rgb());
}

// One object per colour rule, side by side.
TEST_F(Render, ColoursByTypeTeamAndSelection)
{
    struct {
        int type;
        int base_color;
        unsigned rgb;
    } row[] = {
        {OBJ_BASE, 1, 0xFF0000}, {OBJ_BASE, 2, 0x0A9900},       {OBJ_BASE, 3, 0x090099},
        {OBJ_BASE, 0, 0x730099}, {OBJ_TELEPORTER, 0, 0xFFFF00}, {OBJ_ZONE, 0, 0xFFA812},
        {OBJ_BOX, 0, 0},         {OBJ_MESHBOX, 0, 0},           {OBJ_PYRAMID, 0, 0},
    };
    const int n = sizeof row / sizeof row[0];
    for (int k = 0; k < n; k++)
        square(row[k].type, -320.0f + 60 * k, 0).base_color = row[k].base_color;
    square(OBJ_BOX, -320, 100);
    picked.primary = doc.last;
    square(OBJ_BOX, -260, 100).deleted = 1;

    redraw_map();
    for (int k = 0; k < n; k++) {
        unsigned want = row[k].rgb ? row[k].rgb : fg_rgb();
        EXPECT_EQ(left_edge(-320.0f + 60 * k, 0), want) << "object " << k;
    }
    EXPECT_EQ(left_edge(-320, 100), 0xFF0000u);
    EXPECT_EQ(left_edge(-260, 100), bg_rgb());

    // Map colours: box-like red, pyramids blue, bases keep their team.
    view.map_color = 1;
    view.tele_color = 0;
    redraw_map();
    EXPECT_EQ(left_edge(-320, 0), 0xFF0000u);
    EXPECT_EQ(left_edge(-260, 0), 0x0A9900u);
    EXPECT_EQ(left_edge(-80, 0), 0xFF0000u);  // teleporter
    EXPECT_EQ(left_edge(-20, 0), 0xFF0000u);  // zone
    EXPECT_EQ(left_edge(40, 0), 0xFF0000u);   // box
    EXPECT_EQ(left_edge(160, 0), 0x090099u);  // pyramid

    view.show_zones = 0;
    redraw_map();
    EXPECT_EQ(left_edge(-20, 0), bg_rgb());
}

TEST_F(Render, LinksAreRedWithTheirNumbers)
{
    view.show_links = 1;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {-100, 0, 0}).tele_num = 3;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {100, 0, 0}).tele_num = 5;
    map_object &link = place_object(OBJ_LINK);
    link.from = 3;
    link.to = 5;
    redraw_map();
    EXPECT_EQ(frame_pixel(wx(0), wy(0)), 0xFF0000u);
    // The labels' top-left corners are at the teleporters; the text is
    // drawn in the yellow the teleporters left.
    EXPECT_TRUE(any_pixel(wx(-100) + 3, wy(0) + 3, 12, 16, 0xFFFF00));
    EXPECT_TRUE(any_pixel(wx(100) + 3, wy(0) + 3, 12, 16, 0xFFFF00));
    // No label where no teleporter is.
    EXPECT_FALSE(any_pixel(wx(0), wy(0) + 3, 12, 16, 0xFFFF00));

    view.show_links = 0;
    redraw_map();
    EXPECT_EQ(frame_pixel(wx(0), wy(0)), bg_rgb());
}

// Lines of different colours that cross: where they do, the later object
// ends on top.
TEST_F(Render, LaterObjectsEndOnTop)
{
    place_object(OBJ_BASE, {50, 10, 0}, {0, 0, 0}).base_color = 2;
    place_object(OBJ_BASE, {10, 50, 0}, {0, 0, 0}).base_color = 1;
    place_object(OBJ_BASE, {30, 30, 0}, {0, 0, 0}).base_color = 3;
    redraw_map();
    EXPECT_EQ(frame_pixel(wx(10), wy(10)), 0xFF0000u);  // red over green
    EXPECT_EQ(frame_pixel(wx(30), wy(10)), 0x090099u);  // blue over green
    EXPECT_EQ(frame_pixel(wx(10), wy(30)), 0x090099u);  // blue over red
    EXPECT_EQ(frame_pixel(wx(40), wy(10)), 0x0A9900u);
}

// A busy map under a tilted, turned and zoomed view: many crossing lines of
// every colour, labels, and runs of one colour longer than a batch. The
// frame is, pixel for pixel, what one line call per segment gives.
TEST_F(Render, BatchedFrameEqualsOneLinePerSegment)
{
    camera.perspective = 1;
    view.show_links = 1;
    uint32_t seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_PYRAMID, OBJ_MESHBOX};
    for (int i = 0; i < 300; i++) {
        std::array<float, 3> size = {float(5 + next(120)), float(5 + next(120)),
                                     float(next(60))};
        std::array<float, 3> pos = {float(next(1000) - 500), float(next(1000) - 500),
                                    float(next(40))};
        map_object &o = place_object(types[next(6)], size, pos, float(next(360)));
        o.base_color = next(5);
        o.tele_num = o.type == OBJ_TELEPORTER ? 1 + next(6) : 0;
    }
    for (int k = 0; k < 5; k++) {
        map_object &l = place_object(OBJ_LINK);
        l.from = 1 + next(6);
        l.to = 1 + next(6);
    }
    // A run of 500 boxes of one colour: more segments than one batch holds.
    for (int i = 0; i < 500; i++)
        place_object(OBJ_BOX, {3, 3, 3}, {float(next(600) - 300), float(next(400) - 200), 0});
    picked.primary = 7;
    for (int k = 0; k < 6; k++) {
        view_rotate_up();
        view_rotate_left();
    }
    view_zoom_in();

    std::vector<drawn> items = record_redraw();
    ASSERT_GT(items.size(), 5000u);
    expect_frame_is_replay(items);

    // The map is busy enough that grouping by colour out of order shows.
    EXPECT_FALSE(frame_is_replay(items, true));
}

// Boxes a few pixels wide seen from straight above, flat ones among them, as
// Home shows a large map: their tops land on their bottoms and their upright
// edges are a pixel long or none. The frame is still, pixel for pixel, what
// one line call per segment gives, and every segment is told to the recorder.
TEST_F(Render, SmallBoxesFromAboveDrawEveryPixel)
{
    camera.perspective = 1;
    uint32_t seed = 99;
    auto next = [&seed](int n) { return next_below(seed, n); };
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_MESHBOX};
    for (int i = 0; i < 2000; i++) {
        float half = 0.5f + float(next(8)) / 2;
        float height = float(next(4) == 0 ? 0 : next(12));
        map_object &o = place_object(types[next(4)], {half, half * float(1 + next(2)), height},
                                     {float(next(680) - 340), float(next(480) - 240),
                                      float(next(30))});
        o.base_color = next(5);
    }
    picked.primary = 3;
    for (float zoom : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(zoom);
        camera.xform = transform_scale(zoom);
        std::vector<drawn> items = record_redraw();
        ASSERT_GE(segments_in(items), 12u * 2000u);
        expect_frame_is_replay(items);
    }
}

// A label comes after every line drawn before it, also when the object just
// before the link drew nothing and so left a colour no line was drawn in.
TEST_F(Render, LabelsCoverEarlierLines)
{
    view.show_links = 1;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {0, 0, 0}).tele_num = 1;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {100, 0, 0}).tele_num = 2;
    // A red line right through the label "1", whose corner is at (0, 0).
    // Red by the map colours: a selected box would come after the label.
    place_object(OBJ_BOX, {30, 30, 0}, {0, -37, 0});
    view.map_color = 1;
    // A teleporter far outside the view: yellow, but no line.
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {5000, 0, 0});
    map_object &link = place_object(OBJ_LINK);
    link.from = 1;
    link.to = 2;
    std::vector<drawn> items = record_redraw();
    ASSERT_FALSE(items.empty());
    expect_frame_is_replay(items);
    EXPECT_TRUE(any_pixel(wx(0), wy(-7), 12, 1, 0xFFFF00));
}

// The frame reaches the window whole, and an expose paints it again.
TEST_F(Render, WindowShowsTheFrameAndExposeRepaints)
{
    square(OBJ_BOX, 0, 0);
    picked.primary = 0;
    redraw_map();
    GdkDrawable *window = GDK_DRAWABLE(view.drawing_area->window);
    ASSERT_TRUE(pump_until([&] { return pixel_at(window, wx(-10), wy(0)) == 0xFF0000u; }));
    for (auto p : {std::array<int, 2>{0, 0}, {wx(10), wy(10)}, {699, 499}, {wx(-10), wy(5)}})
        EXPECT_EQ(pixel_at(window, p[0], p[1]), frame_pixel(p[0], p[1]));

    // Colours are made once: an expose redraws with the same graphics contexts.
    GdkGC *red = view.gc_red;
    picked.primary = -1;
    gdk_window_invalidate_rect(view.drawing_area->window, nullptr, FALSE);
    EXPECT_TRUE(pump_until([] { return left_edge(0, 0) == fg_rgb(); }));
    EXPECT_EQ(view.gc_red, red);
}

// A larger window gets a larger frame, painted all over.
TEST_F(Render, FrameFollowsTheWindowSize)
{
    ASSERT_TRUE(resize_main_window(820, 610));
    doc.world_size = 100;
    redraw_map();
    int w = 0, h = 0;
    gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
    EXPECT_EQ(w, 820);
    EXPECT_EQ(h, 610);
    EXPECT_EQ(frame_pixel(815, 605), bg_rgb());
    // The centre follows the window: (410, 305), half of its size.
    EXPECT_EQ(frame_pixel(410, 305 - 100), fg_rgb());
    EXPECT_EQ(frame_pixel(wx(0), wy(100)), bg_rgb());

    gtk_window_resize(GTK_WINDOW(g.main_window), 700, 500);
    ASSERT_TRUE(pump_until([] { return view.drawing_area->allocation.width == 700; }));
    redraw_map();
    gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 500);
}
