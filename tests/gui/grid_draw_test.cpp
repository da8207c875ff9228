// The grid on the ground and the corner handles of the selected object, as
// pixels of the frame: seen from straight above with the start view, world
// point (x, y, 0) is window pixel (centre x + x, centre y - y) times the zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "render_support.h"
#include "geom/geom.h"
#include "geom/placing.h"

namespace {

class GridDraw : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
        grid = grid_state();
    }
};

// As the projection rounds: the window coordinate truncated, not the offset.
int wx(float x) { return int(float(camera.center_x) + x); }
int wy(float y) { return int(float(camera.center_y) - y); }

unsigned faint_rgb() { return grid_rgb(bg_rgb(), false); }
unsigned strong_rgb() { return grid_rgb(bg_rgb(), true); }

enum seen { BG, FAINT, STRONG, FG, RED, ORANGE };

unsigned rgb_of(seen s)
{
    switch (s) {
    case FAINT: return faint_rgb();
    case STRONG: return strong_rgb();
    case FG: return fg_rgb();
    case RED: return 0xFF0000;
    case ORANGE: return 0xFFA812;
    default: return bg_rgb();
    }
}

const char *name_of(seen s)
{
    const char *names[] = {"background", "faint", "strong", "fg", "red", "orange"};
    return names[s];
}

} // namespace

// Greys off the background's grey level: darker on a light one, lighter on a
// dark one, the strong lines twice as far; the background's colour counts
// only by its grey level.
TEST(GridColours, GreysOffTheBackground)
{
    struct {
        unsigned bg, faint, strong;
    } rows[] = {
        {0xDCDAD5, 0xC6C6C6, 0xB2B2B2},  // the toolkit's own light grey (level 218)
        {0xFFFFFF, 0xEBEBEB, 0xD7D7D7},
        {0x202020, 0x343434, 0x484848},
        {0x000000, 0x141414, 0x282828},
        {0x808080, 0x6C6C6C, 0x585858},  // level 128 counts as light
        {0x10E010, 0x767676, 0x626262},  // green of level 138
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.bg);
        EXPECT_EQ(grid_rgb(r.bg, false), r.faint);
        EXPECT_EQ(grid_rgb(r.bg, true), r.strong);
    }
}

// The lines of the start view, seen from above, where they fall and in which
// grey: every 8 units, every fifth from 0 stronger, across the world square
// and not beyond it, the square itself over them. Hidden, none.
TEST_F(GridDraw, LinesOfTheStartViewFromAbove)
{
    doc.world_size = 100;
    struct {
        const char *what;
        float x, y;
        seen want;
    } spots[] = {
        {"x = 0, strong", 0, 3, STRONG},      {"x = 8, faint", 8, 3, FAINT},
        {"x = -8, faint", -8, 3, FAINT},      {"x = 40, strong", 40, 3, STRONG},
        {"x = -80, strong", -80, -3, STRONG}, {"x = 32, faint", 32, -51, FAINT},
        {"y = -16, faint", 3, -16, FAINT},    {"y = 80, strong", -3, 80, STRONG},
        {"y = 0, strong", 21, 0, STRONG},     {"between lines", 4, 4, BG},
        {"between lines", -21, 13, BG},       {"strong over faint", 40, 8, STRONG},
        {"strong over faint", -16, -40, STRONG},
        {"the square's edge over the lines", 100, 8, FG},
        {"the square's edge", -100, 3, FG},   {"beyond the square", 8, 120, BG},
        {"beyond the square", 120, 0, BG},    {"beyond the square", -104, -40, BG},
    };
    for (bool shown : {true, false}) {
        grid.shown = shown;
        redraw_map();
        for (const auto &s : spots) {
            seen want = shown || s.want == FG ? s.want : BG;
            SCOPED_TRACE(testing::Message() << s.what << (shown ? "" : ", hidden") << ": want "
                                            << name_of(want));
            EXPECT_EQ(frame_pixel(wx(s.x), wy(s.y)), rgb_of(want));
        }
    }
    // The greys are neither the background nor each other.
    EXPECT_NE(faint_rgb(), bg_rgb());
    EXPECT_NE(strong_rgb(), faint_rgb());
}

// Zoomed out, the lines come nearer: under 4 pixels apart the faint ones are
// left out, and the strong ones too once they are under 4 pixels apart. A
// coarser grid keeps its lines longer. Each spot is read one pixel above the
// line y = 0, between the lines that run across.
TEST_F(GridDraw, LinesUnderFourPixelsApartAreLeftOut)
{
    struct {
        float zoom;
        double spacing;
        float x;  // world x of the spot
        seen want;
    } rows[] = {
        {1, 8, 8, FAINT},        {1, 8, 40, STRONG},      {1, 8, 4, BG},
        {0.5f, 8, 8, FAINT},     {0.5f, 8, 40, STRONG},   // exactly 4 pixels apart
        {0.45f, 8, 8, BG},       {0.45f, 8, 40, STRONG},  {0.45f, 8, -80, STRONG},
        {0.1f, 8, 40, STRONG},   {0.1f, 8, 16, BG},       // strong lines 4 pixels apart
        {0.09f, 8, 40, BG},      {0.09f, 8, 0, BG},       // and under 4
        {0.45f, 16, 16, FAINT},  {0.45f, 16, 80, STRONG}, {1, 16, 8, BG},
        {0.09f, 16, 80, STRONG}, {1, 0.5, 0.5, BG},       {8, 0.5, 0.5, FAINT},
        {8, 0.5, 2.5, STRONG},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.zoom << ", spacing " << r.spacing
                                        << ", x " << r.x << ": want " << name_of(r.want));
        grid.spacing = r.spacing;
        camera.xform = transform_scale(r.zoom);
        redraw_map();
        EXPECT_EQ(frame_pixel(wx(r.x * r.zoom), wy(1)), rgb_of(r.want));
    }
}

// Seen towards the horizon, every line across the world square is in view:
// a huge world has more than can be drawn, and keeps its strong lines only,
// or none once even those are too many. Looking straight down, only the part
// in the window counts.
TEST_F(GridDraw, TooManyLinesInViewLeaveOutTheFaintOnes)
{
    struct {
        int world_size;
        bool towards_horizon;
        seen at_8, at_40;
    } rows[] = {
        {800, true, FAINT, STRONG},
        {100000, true, BG, STRONG},     // 50002 lines, 10002 of them strong
        {1000000, true, BG, BG},        // 100002 strong ones
        {1000000, false, FAINT, STRONG},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "world " << r.world_size
                                        << (r.towards_horizon ? ", towards the horizon" : ""));
        fresh_map();
        grid = grid_state();
        doc.world_size = r.world_size;
        // Tilted so far that the window's top looks above the ground; zoomed
        // so that the lines across are still over 4 pixels apart.
        if (r.towards_horizon)
            camera.xform = transform_compose(transform_rotate_x(1.31f), transform_scale(3));
        ASSERT_GE(grid_apart(8, float(r.world_size), camera.xform), 4);
        redraw_map();
        for (auto [x, want] : {std::pair{8.0f, r.at_8}, {40.0f, r.at_40}}) {
            // Halfway between two lines across, on the line x = const: the
            // pixel the line crosses that row at is within one of it.
            float p[3] = {x, 4, 0};
            transform_apply(camera.xform, p, p);
            int px, py;
            ASSERT_TRUE(view_project_point(p, &px, &py));
            int found = 0, grey = 0;
            for (int dx = -1; dx <= 1; dx++) {
                unsigned rgb = frame_pixel(px + dx, py);
                found += rgb == rgb_of(want);
                grey += rgb == faint_rgb() || rgb == strong_rgb();
            }
            SCOPED_TRACE(testing::Message() << "x " << x << ": want " << name_of(want));
            if (want == BG)
                EXPECT_EQ(grey, 0);
            else
                EXPECT_GE(found, 1);
        }
    }
}

// Towards the horizon the lines across come nearer and nearer: where even
// the strong ones would be under a pixel apart they end, and the ground there
// keeps its background rather than turning into a grey band of thousands of
// lines. Read just this side of the square's far edge, on a line into the
// distance, in a row the strong lines across would fill.
TEST_F(GridDraw, FarLinesUnderAPixelApartEnd)
{
    grid.spacing = GRID_FINEST;
    camera.xform = transform_rotate_x(1.31f);
    float zoom = float(4.2 / grid_apart(GRID_FINEST, 800, camera.xform));
    camera.xform = transform_compose(camera.xform, transform_scale(zoom));
    redraw_map();
    // The end of x = 0 farther from the eye, the one nearer the horizon, and
    // its middle.
    float ends[2][3] = {{0, 790, 0}, {0, -790, 0}}, middle[3] = {0, 0, 0};
    for (auto &p : ends)
        transform_apply(camera.xform, p, p);
    transform_apply(camera.xform, middle, middle);
    const float *far = ends[0][2] < ends[1][2] ? ends[0] : ends[1];
    int far_px, far_py, near_px, near_py;
    ASSERT_TRUE(view_project_point(far, &far_px, &far_py));
    ASSERT_TRUE(view_project_point(middle, &near_px, &near_py));
    EXPECT_EQ(frame_pixel(far_px, far_py + 1), bg_rgb());
    EXPECT_EQ(frame_pixel(near_px, near_py - 1), strong_rgb()) << "the line x = 0 near the middle";
}

// How far apart the lines fall where the window's middle looks at the ground:
// the zoom times the step from above, the nearer set of a tilted view (its
// lines across are foreshortened), less with the ground farther from the eye.
TEST_F(GridDraw, HowFarApartTheLinesAreSeen)
{
    const float tilt = 0.5f;
    struct {
        const char *what;
        Transform xform;
        bool perspective;
        double step, apart;
    } rows[] = {
        {"from above", transform_identity(), true, 8, 8},
        {"zoomed out", transform_scale(0.25f), true, 8, 2},
        {"a coarser step", transform_scale(0.25f), true, 40, 10},
        {"turned", transform_rotate_z(0.7f), true, 8, 8},
        {"tilted, flat", transform_rotate_x(tilt), false, 8, 8 * std::cos(double(tilt))},
        {"twice as far from the eye", transform_translate(0, 0, -800), true, 8, 4},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        camera.perspective = r.perspective;
        EXPECT_NEAR(grid_apart(r.step, 800, r.xform), r.apart, 1e-3);
    }
}

// The grid is no segment of the walk: the recorder, the count of a maths walk
// and a pick see the world square and the objects alone, and a line drawn
// over it keeps its pixels as in a drawing without the grid.
TEST_F(GridDraw, NotASegmentOfTheWalk)
{
    doc.world_size = 100;
    std::vector<drawn> square = record_redraw();
    EXPECT_EQ(segments_in(square), 4u);
    EXPECT_EQ(redraw_map_maths(), 4);
    EXPECT_TRUE(objects_at(wx(8), wy(3), 2).empty());

    place_object(OBJ_BOX, {20, 20, 10}, {0, 0, 0});
    picked.primary = 0;
    EXPECT_EQ(segments_in(record_redraw()), 4u + 12u);
    EXPECT_EQ(redraw_map_maths(), 4 + 12);
}

// Outlines crossing the grid keep their own colour where they cross a line,
// faint or strong, and along a line they lie on.
TEST_F(GridDraw, OutlinesCrossingTheGridKeepTheirColour)
{
    camera.perspective = 0;
    place_object(OBJ_BOX, {20, 20, 0}, {0, 0, 0});
    place_object(OBJ_BASE, {40, 60, 0}, {0, 0, 0}).base_color = 2;
    place_object(OBJ_TELEPORTER, {13, 13, 0}, {100, 100, 0});
    redraw_map();
    struct {
        const char *what;
        float x, y;
        unsigned rgb;
    } spots[] = {
        {"box edge over a faint line", -20, 8, fg_rgb()},
        {"box edge over a strong line", -20, 0, fg_rgb()},
        {"box edge on a faint line", 8, 20, fg_rgb()},
        {"base edge along a strong line", -40, 3, 0x0A9900},
        {"base edge over two strong lines", -40, 40, 0x0A9900},
        {"teleporter edge over a faint line", 87, 96, 0xFFFF00},
    };
    for (const auto &s : spots) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(frame_pixel(wx(s.x), wy(s.y)), s.rgb);
    }
}

// A busy map under a turned, tilted view: the frame is the grid's own frame
// (the empty map's) with every segment and label of the redraw drawn over it,
// one line call each, and the selected object's handles. The grid is under
// everything and changes no outline.
TEST_F(GridDraw, OutlinesAreDrawnOverTheGridAsWithoutIt)
{
    view.show_links = 1;
    turned_view();
    redraw_map();
    int w, h;
    gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
    GdkPixmap *under = gdk_pixmap_new(view.drawing_area->window, w, h, -1);
    gdk_draw_drawable(under, view.drawing_area->style->fg_gc[GTK_STATE_NORMAL], view_frame(), 0,
                      0, 0, 0, w, h);

    uint32_t seed = 31;
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_PYRAMID};
    for (int i = 0; i < 400; i++) {
        std::array<float, 3> size = {float(5 + next_below(seed, 80)),
                                     float(5 + next_below(seed, 80)), float(next_below(seed, 50))};
        std::array<float, 3> pos = {float(next_below(seed, 900) - 450),
                                    float(next_below(seed, 900) - 450), 0};
        map_object &o = place_object(types[next_below(seed, 5)], size, pos);
        o.base_color = next_below(seed, 4);
        o.tele_num = 1 + next_below(seed, 4);
    }
    map_object &link = place_object(OBJ_LINK);
    link.from = 1;
    link.to = 2;
    // Selected, a box in the middle of the view, its handles on screen.
    place_object(OBJ_BOX, {30, 20, 15}, {0, 0, 0});
    picked.primary = doc.last;
    std::vector<drawn> items = record_redraw();
    ASSERT_GT(segments_in(items), 1500u);
    EXPECT_TRUE(frame_is_replay(items, false, under));
    g_object_unref(under);
}

// The selected object's corner handles: 5 by 5 squares centred on its
// corners in its outline's colour, and none on an object not selected, also
// one drawn in the selection's red for its team. Flat, a box's top corners
// fall on its bottom ones and a pyramid's apex on its middle. Each handle is
// read at two of its own corners, off the outline, and a pixel beyond it, off
// the grid's lines too.
TEST_F(GridDraw, CornerHandlesOfTheSelectedObject)
{
    camera.perspective = 0;
    struct {
        const char *what;
        int type, team;
        bool selected, zones_shown;
        seen handles;
    } rows[] = {
        {"box", OBJ_BOX, 0, true, true, RED},
        {"box, not selected", OBJ_BOX, 0, false, true, BG},
        {"red base", OBJ_BASE, 1, true, true, RED},
        {"red base, not selected", OBJ_BASE, 1, false, true, BG},
        {"mesh box", OBJ_MESHBOX, 0, true, true, RED},
        {"pyramid", OBJ_PYRAMID, 0, true, true, RED},
        {"zone, in the zones' colour", OBJ_ZONE, 0, true, true, ORANGE},
        {"hidden zone", OBJ_ZONE, 0, true, false, BG},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        fresh_map();
        camera.perspective = 0;
        place_object(r.type, {27, 19, 10}, {0, 0, 0}).base_color = r.team;
        picked.primary = r.selected ? 0 : -1;
        view.show_zones = r.zones_shown;
        redraw_map();
        unsigned want = rgb_of(r.handles);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                SCOPED_TRACE(testing::Message() << "corner " << sx << " " << sy);
                float cx = 27.0f * sx, cy = 19.0f * sy;
                EXPECT_EQ(frame_pixel(wx(cx + 2 * sx), wy(cy + 2 * sy)), want);
                EXPECT_EQ(frame_pixel(wx(cx - 2 * sx), wy(cy + 2 * sy)), want);
                EXPECT_EQ(frame_pixel(wx(cx + 3 * sx), wy(cy + 3 * sy)), bg_rgb());
            }
        // The pyramid's apex, over its middle, where nothing else is drawn
        // but the strong lines through the origin.
        bool apex = r.type == OBJ_PYRAMID && r.selected;
        EXPECT_EQ(frame_pixel(wx(2), wy(2)), apex ? 0xFF0000u : bg_rgb());
    }
}

// A handle is the whole 5 by 5 square, in its outline's colour over the grid
// and the outlines of the objects under it.
TEST_F(GridDraw, AHandleIsAFilledSquareOverWhatIsUnder)
{
    camera.perspective = 0;
    place_object(OBJ_BASE, {27, 19, 10}, {0, 0, 0}).base_color = 3;
    // A box whose bottom edge (y = 20) runs under the base's handle.
    place_object(OBJ_BOX, {10, 10, 0}, {27, 30, 0});
    picked.primary = 0;
    redraw_map();
    for (int dx = -3; dx <= 3; dx++)
        for (int dy = -3; dy <= 3; dy++) {
            bool inside = std::abs(dx) <= 2 && std::abs(dy) <= 2;
            // Around it, where the base's and the box's edges do not run.
            if (!inside && (dx == 0 || dy == 0 || dy == -1))
                continue;
            SCOPED_TRACE(testing::Message() << dx << " " << dy);
            unsigned got = pixel_at(GDK_DRAWABLE(view_frame()), wx(27) + dx, wy(19) + dy);
            if (inside)
                EXPECT_EQ(got, 0x090099u);
            else
                EXPECT_NE(got, 0x090099u);
        }
}

// A link is red whether selected or not: selected, it has a square at each
// end, off its line.
TEST_F(GridDraw, ASelectedLinkHasSquaresAtItsEnds)
{
    camera.perspective = 0;
    view.show_links = 1;
    for (float x : {-100.0f, 100.0f}) {
        map_object &t = place_object(OBJ_TELEPORTER, {1, 6, 10}, {x, 40, 0});
        t.tele_num = x < 0 ? 1 : 2;
    }
    // The view draws a link between the teleporters its numbers name.
    map_object &link = place_object(OBJ_LINK);
    link.from = 1;
    link.to = 2;
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        picked.primary = selected ? 2 : -1;
        redraw_map();
        for (float x : {-100.0f, 100.0f})
            EXPECT_EQ(frame_pixel(wx(x + 2), wy(40 + 2)), selected ? 0xFF0000u : bg_rgb()) << x;
    }
}
