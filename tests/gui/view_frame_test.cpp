// Finding one's way in the map view: Home and "." frame the map and the
// selected object, Shift with the arrows pans, the selected object is drawn
// on top, the view follows the window's size, and leaving out the objects
// outside the view changes no pixel.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "render_support.h"
#include "geom/geom.h"

namespace {

class ViewFrame : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
    }
    void TearDown() override { render_culling = true; }
};

std::string frame_pixels()
{
    GdkDrawable *frame = GDK_DRAWABLE(view_frame());
    int w = 0, h = 0;
    gdk_drawable_get_size(frame, &w, &h);
    return all_pixels(frame, w, h);
}

struct extent {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    int segments = 0;
};

// Where the segments of one colour (of every colour, for nullptr) lie.
extent extent_of(const std::vector<drawn> &items, GdkGC *gc = nullptr)
{
    extent e;
    for (const drawn &d : items) {
        if (d.label || (gc && d.gc != gc))
            continue;
        e.segments++;
        for (int k : {0, 2}) {
            e.x0 = std::min(e.x0, d.at[k]);
            e.x1 = std::max(e.x1, d.at[k]);
            e.y0 = std::min(e.y0, d.at[k + 1]);
            e.y1 = std::max(e.y1, d.at[k + 1]);
        }
    }
    return e;
}

void turn_and_tilt()
{
    for (int k = 0; k < 20; k++)
        view_rotate_up();
    for (int k = 0; k < 7; k++)
        view_rotate_left();
}

// Whether the matrix of a is that of b scaled: the same direction of view.
void expect_same_direction(const Transform &a, const Transform &b)
{
    double s = a.m[0] / b.m[0];
    for (int k = 0; k < 9; k++)
        EXPECT_NEAR(a.m[k], s * b.m[k], 1e-5 * std::fabs(s)) << "m[" << k << "]";
}

// Whether every pixel of the frame's outermost rows and columns is background.
bool edges_clear()
{
    int w = view.drawing_area->allocation.width, h = view.drawing_area->allocation.height;
    for (int x = 0; x < w; x++)
        if (frame_pixel(x, 0) != bg_rgb() || frame_pixel(x, h - 1) != bg_rgb())
            return false;
    for (int y = 0; y < h; y++)
        if (frame_pixel(0, y) != bg_rgb() || frame_pixel(w - 1, y) != bg_rgb())
            return false;
    return true;
}

} // namespace

// Objects far outside the first view, a mesh among them: after Home every
// segment of every object is drawn inside the window and none touches its
// edge, from the start view and from a turned and tilted one.
TEST_F(ViewFrame, HomeShowsTheWholeMapInsideTheWindow)
{
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned and tilted" : "start view");
        fresh_map();
        place_object(OBJ_BOX, {40, 30, 20}, {4000, 3000, 0});
        place_object(OBJ_BOX, {40, 30, 20}, {-4200, -2600, 50});
        place_object(OBJ_PYRAMID, {50, 50, 80}, {3800, -2900, 0}, 30);
        place_object(OBJ_BASE, {30, 30, 2}, {0, 0, 0}).base_color = 2;
        set_lines(place_object(OBJ_MESH), {"mesh", "vertex -3900 2500 0", "vertex -3800 2500 0",
                                              "vertex -3900 2600 90", "face", "vertices 0 1 2",
                                              "endface", "end"});
        if (turned)
            turn_and_tilt();
        Transform before = camera.xform;
        int far_before = extent_of(record_redraw()).segments;
        send_key(GDK_Home);
        std::vector<drawn> items = record_redraw();
        extent e = extent_of(items);
        // The world square, three outlines of 12 and one of 8, three mesh lines.
        EXPECT_LT(far_before, e.segments);
        EXPECT_EQ(e.segments, 4 + 3 * 12 + 8 + 3);
        EXPECT_GT(e.x0, 0);
        EXPECT_GT(e.y0, 0);
        EXPECT_LT(e.x1, 699);
        EXPECT_LT(e.y1, 499);
        EXPECT_TRUE(edges_clear());
        // Framed, not lost in the middle.
        EXPECT_TRUE(e.x1 - e.x0 > 500 || e.y1 - e.y0 > 350) << e.x1 - e.x0 << " " << e.y1 - e.y0;
        expect_same_direction(camera.xform, before);
    }
}

// "." brings the selected object to the middle of the window, large, and
// keeps the direction of view; it is red, so its lines are told apart.
TEST_F(ViewFrame, PeriodFramesTheSelectedObjectInTheMiddle)
{
    place_object(OBJ_BOX, {10, 10, 10}, {0, 0, 0});
    place_object(OBJ_BOX, {60, 20, 30}, {2500, -1800, 40});
    place_object(OBJ_BOX, {10, 10, 10}, {-300, 200, 0});
    picked.primary = 1;
    for (int k = 0; k < 9; k++)
        view_rotate_left();
    Transform before = camera.xform;
    send_key(GDK_period);
    expect_same_direction(camera.xform, before);
    extent e = extent_of(record_redraw(), view.gc_red);
    ASSERT_EQ(e.segments, 12);
    EXPECT_NEAR((e.x0 + e.x1) / 2.0, 350, 1.5);
    EXPECT_NEAR((e.y0 + e.y1) / 2.0, 250, 1.5);
    EXPECT_TRUE(e.x1 - e.x0 > 560 || e.y1 - e.y0 > 400);
    EXPECT_GT(e.x0, 0);
    EXPECT_LT(e.x1, 699);

    // Tilted too: the middle of the object is drawn at the window's centre.
    turn_and_tilt();
    send_key(GDK_period);
    const map_object &o = *doc.objs[1];
    float mid[3] = {o.pos[0], o.pos[1], o.pos[2] + o.size[2] / 2}, v[3];
    transform_apply(camera.xform, mid, v);
    int wx = 0, wy = 0;
    ASSERT_TRUE(view_project_point(v, &wx, &wy));
    EXPECT_NEAR(wx, 350, 1);
    EXPECT_NEAR(wy, 250, 1);

    // Nothing selected, or a deleted object: the view stays.
    for (int selected : {-1, 7}) {
        Transform kept = camera.xform;
        picked.primary = selected;
        send_key(GDK_period);
        EXPECT_EQ(std::memcmp(kept.m, camera.xform.m, sizeof kept.m), 0);
    }
}

// Shift with an arrow moves the view a tenth of the window that way: the
// picture moves by 70 pixels across or 50 up and down, in either key mode.
TEST_F(ViewFrame, ShiftArrowsPanATenthOfTheWindow)
{
    place_object(OBJ_BOX, {20, 20, 0}, {0, 0, 0});
    struct {
        guint key;
        int dx, dy;  // how the picture moves in the window
    } cases[] = {{GDK_Left, 70, 0}, {GDK_Right, -70, 0}, {GDK_Up, 0, 50}, {GDK_Down, 0, -50}};
    for (flag_t flipped : {0, 1})
        for (const auto &c : cases) {
            SCOPED_TRACE(gdk_keyval_name(c.key));
            camera.xform = transform_identity();
            view.flipped_keys = flipped;
            extent before = extent_of(record_redraw(), view.gc_fg);
            send_key(c.key, GDK_SHIFT_MASK);
            extent after = extent_of(record_redraw(), view.gc_fg);
            EXPECT_EQ(after.x0 - before.x0, c.dx);
            EXPECT_EQ(after.y0 - before.y0, c.dy);
            EXPECT_EQ(after.x1 - after.x0, before.x1 - before.x0);
        }
    // Without Shift the arrows turn and tilt as before.
    view.flipped_keys = 0;
    camera.xform = transform_identity();
    send_key(GDK_Left);
    Transform turned = transform_identity();
    std::swap(turned, camera.xform);
    view_rotate_left();
    EXPECT_EQ(std::memcmp(turned.m, camera.xform.m, sizeof turned.m), 0);
}

// Where two outlines cross, the selected one is on top, though the later
// object used to be; the labels of a link after it still take the colour it
// chose in its place.
TEST_F(ViewFrame, SelectedObjectIsDrawnOnTop)
{
    camera.perspective = 0;
    place_object(OBJ_BOX, {50, 10, 0}, {0, 0, 0});
    place_object(OBJ_BASE, {10, 50, 0}, {0, 0, 0}).base_color = 2;
    // The box's top edge (y 10) crosses the base's right edge (x 10).
    const int x = 350 + 10, y = 250 - 10;
    redraw_map();
    EXPECT_EQ(frame_pixel(x, y), 0x0A9900u) << "the later object on top";
    picked.primary = 0;
    redraw_map();
    EXPECT_EQ(frame_pixel(x, y), 0xFF0000u) << "the selected one on top";
    // The two outlines (the world square lies beyond the clip bounds), the
    // selected one last.
    std::vector<drawn> items = record_redraw();
    ASSERT_EQ(items.size(), 12u + 12);
    EXPECT_EQ(items.back().gc, view.gc_red);
    EXPECT_EQ(items.front().gc, view.gc_green);

    fresh_map();
    view.show_links = 1;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {-100, 0, 0}).tele_num = 1;
    place_object(OBJ_TELEPORTER, {2, 2, 0}, {100, 0, 0}).tele_num = 2;
    place_object(OBJ_BOX, {5, 5, 0}, {0, 100, 0});
    map_object &link = place_object(OBJ_LINK);
    link.from = 1;
    link.to = 2;
    picked.primary = 2;
    items = record_redraw();
    int labels = 0;
    for (const drawn &d : items)
        if (d.label) {
            labels++;
            EXPECT_EQ(d.gc, view.gc_red) << d.text;
        }
    EXPECT_EQ(labels, 2);
}

// A map that fits in a window of 700 x 500 is the same picture in one of
// 1000 x 800, moved to the new centre, with nothing around it; and the same
// as ever once the window is 700 x 500 again.
TEST_F(ViewFrame, LargerWindowShowsThePictureMovedToItsCentre)
{
    place_object(OBJ_BOX, {40, 30, 20}, {-200, 100, 0});
    place_object(OBJ_PYRAMID, {30, 30, 60}, {150, -120, 10}, 20);
    place_object(OBJ_BASE, {25, 25, 3}, {0, 0, 0}).base_color = 1;
    doc.world_size = 200;
    for (int k = 0; k < 5; k++)
        view_rotate_up();
    redraw_map();
    std::string small = frame_pixels();
    std::vector<drawn> small_items = record_redraw();

    ASSERT_TRUE(resize_main_window(1000, 800));
    EXPECT_EQ(camera.center_x, 500);
    EXPECT_EQ(camera.center_y, 400);
    redraw_map();
    std::string large = frame_pixels();
    std::vector<drawn> large_items = record_redraw();
    ASSERT_EQ(large.size(), size_t(1000 * 800 * 3));
    // Row by row, the small picture is in the middle of the large one, and
    // the rest is background.
    std::string bg(3, '\0');
    unsigned rgb = bg_rgb();
    bg[0] = char(rgb >> 16), bg[1] = char(rgb >> 8), bg[2] = char(rgb);
    for (int y = 0; y < 800; y++) {
        for (int x = 0; x < 1000; x++) {
            std::string px = large.substr(size_t(y * 1000 + x) * 3, 3);
            bool in_small = x >= 150 && x < 850 && y >= 150 && y < 650;
            std::string want = in_small ? small.substr(size_t((y - 150) * 700 + x - 150) * 3, 3) : bg;
            if (px != want)
                FAIL() << "pixel " << x << "," << y;
        }
    }
    ASSERT_EQ(large_items.size(), small_items.size());
    for (size_t k = 0; k < large_items.size(); k++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(large_items[k].at[j], small_items[k].at[j] + 150);

    ASSERT_TRUE(resize_main_window(700, 500));
    EXPECT_EQ(camera.center_x, 350);
    EXPECT_EQ(camera.clip_x_max, 500.0f);
    redraw_map();
    EXPECT_TRUE(frame_pixels() == small);
}

namespace {

// A busy map around and far beyond the view: outlines of every type, meshes
// and groups of a define, links, and objects across the near plane.
void busy_map()
{
    uint32_t seed = 4242;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_PYRAMID, OBJ_MESHBOX,
                         OBJ_MESHPYR};
    set_lines(place_object(OBJ_DEFINE), {"define post", "box", "size 4 4 30", "end",
                                            "pyramid", "position 0 0 30", "size 6 6 10", "end",
                                            "enddef"});
    for (int i = 0; i < 600; i++) {
        float x = float(next(5000) - 2500), y = float(next(5000) - 2500), z = float(next(900) - 100);
        int kind = next(10);
        if (kind < 7) {
            map_object &o = place_object(types[kind], {float(2 + next(90)), float(2 + next(90)),
                                                      float(next(120))},
                                         {x, y, z}, float(next(360)));
            o.base_color = next(5);
            o.tele_num = o.type == OBJ_TELEPORTER ? 1 + next(8) : 0;
        } else if (kind < 9) {
            char shift[80];
            snprintf(shift, sizeof shift, "shift %g %g %g", x, y, z);
            set_lines(place_object(OBJ_GROUP), {"group post", shift, "spin 30 0 0 1", "end"});
        } else {
            char v[3][64];
            snprintf(v[0], sizeof v[0], "vertex %g %g %g", x, y, z);
            snprintf(v[1], sizeof v[1], "vertex %g %g %g", x + 80, y, z);
            snprintf(v[2], sizeof v[2], "vertex %g %g %g", x, y + 80, z + 300);
            set_lines(place_object(OBJ_MESH), {"mesh", v[0], v[1], v[2], "face",
                                                  "vertices 0 1 2", "endface", "end"});
        }
    }
    for (int k = 0; k < 10; k++) {
        map_object &l = place_object(OBJ_LINK);
        l.from = 1 + next(8);
        l.to = 1 + next(8);
    }
    view.show_links = 1;
    picked.primary = 17;
}

} // namespace

// Under views that leave out many objects and cut others at the near plane,
// turned all the way round, flat, and framed: the frame is the same whether
// or not the objects outside are left out, and so is every label and every
// segment that reaches the window; the maths-only walk counts the segments
// drawn either way.
TEST_F(ViewFrame, LeavingOutObjectsOutsideChangesNoPixel)
{
    busy_map();
    struct {
        const char *what;
        void (*set)();
    } views[] = {
        {"start", [] {}},
        {"zoomed and tilted", [] {
             for (int k = 0; k < 8; k++)
                 view_zoom_in();
             for (int k = 0; k < 30; k++)
                 view_rotate_up();
         }},
        {"turned round and zoomed out", [] {
             for (int k = 0; k < 90; k++)
                 view_rotate_left();
             for (int k = 0; k < 6; k++)
                 view_zoom_out();
         }},
        {"near plane", [] { camera.xform.m[11] = 500; }},
        {"flat", [] { camera.perspective = 0; }},
        {"looking up from below", [] {
             for (int k = 0; k < 160; k++)
                 view_rotate_down();
         }},
        {"framed, then the selection", [] {
             fit_map();
             fit_selected();
         }},
    };
    size_t left_out = 0;
    for (const auto &v : views) {
        SCOPED_TRACE(v.what);
        camera.xform = transform_identity();
        view_init();
        v.set();
        render_culling = false;
        std::vector<drawn> all = record_redraw();
        std::string all_pixels = frame_pixels();
        render_culling = true;
        std::vector<drawn> culled = record_redraw();
        EXPECT_TRUE(frame_pixels() == all_pixels);
        expect_same_drawing(reaching_window(culled), reaching_window(all));
        ASSERT_LE(culled.size(), all.size());
        left_out += all.size() - culled.size();
        EXPECT_EQ(size_t(redraw_map_maths()), segments_in(culled));
        render_culling = false;
        EXPECT_EQ(size_t(redraw_map_maths()), segments_in(all));
        render_culling = true;
    }
    EXPECT_GT(left_out, 2000u) << "the views leave many lines out";
}

// An object far from all the others is framed by Home wherever it lies in
// the map, the last slot included.
TEST_F(ViewFrame, HomeFramesTheFarObjectWhateverItsSlot)
{
    for (int far_slot : {0, 3}) {
        SCOPED_TRACE(far_slot);
        fresh_map();
        for (int n = 0; n < 4; n++) {
            bool far = n == far_slot;
            place_object(OBJ_BOX, {20, 20, 10}, far ? std::array<float, 3>{6000, -5200, 0}
                                                   : std::array<float, 3>{n * 50.0f, 0, 0});
        }
        send_key(GDK_Home);
        extent e = extent_of(record_redraw());
        EXPECT_EQ(e.segments, 4 + 4 * 12);
        EXPECT_GT(e.x0, 0);
        EXPECT_GT(e.y0, 0);
        EXPECT_LT(e.x1, 699);
        EXPECT_LT(e.y1, 499);
    }
}
