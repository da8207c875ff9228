// A plan draws a box from its four window points and sends only its lines
// through different points: in every plan, framed, zoomed in across the
// window's edges and zoomed out until boxes are a pixel, the frame, every
// segment told and every pick are those of drawing all twelve lines from
// all eight corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "render_support.h"

namespace {

class PlanDraw : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
    }
    void TearDown() override
    {
        render_flat_boxes = true;
        plan_view_leave();
    }
};

std::string frame_pixels()
{
    GdkDrawable *frame = GDK_DRAWABLE(view_frame());
    int w = 0, h = 0;
    gdk_drawable_get_size(frame, &w, &h);
    return all_pixels(frame, w, h);
}

// Boxes of every box-like type, of sizes from none (and below none) to far
// beyond the window, overlapping in different colours, some at fractions of
// a unit; a few not finite; pyramids among them; one selected.
void boxes_map()
{
    uint32_t seed = 77;
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_MESHBOX, OBJ_PYRAMID};
    const float sizes[] = {0, 0.05f, 0.4f, 1, 2.5f, 7, 30, 140, 900, -6};
    for (int i = 0; i < 500; i++) {
        std::array<float, 3> size, pos;
        for (int k = 0; k < 3; k++) {
            size[k] = sizes[next_below(seed, 10)] + float(next_below(seed, 4)) * 0.25f;
            pos[k] = float(next_below(seed, 40000) - 20000) * 0.0625f;
        }
        map_object &o = place_object(types[next_below(seed, 6)], size, pos,
                                     float(next_below(seed, 360)));
        o.base_color = next_below(seed, 5);
    }
    const float inf = std::numeric_limits<float>::infinity();
    place_object(OBJ_BOX, {10, 10, std::nanf("")}, {5, 5, 5});
    place_object(OBJ_BOX, {10, inf, 10}, {-5, 5, 5});
    place_object(OBJ_BOX, {10, 10, 10}, {inf, 0, 0});
    picked.primary = 40;
}

void zoom(int steps)
{
    for (int k = 0; k < std::abs(steps); k++)
        steps > 0 ? view_zoom_in() : view_zoom_out();
}

} // namespace

TEST_F(PlanDraw, FourPointsDrawWhatTwelveLinesDraw)
{
    boxes_map();
    struct {
        const char *what;
        void (*set)();
    } views[] = {
        {"as set", [] {}},
        {"framed", [] { fit_map(); }},
        {"zoomed in across the edges", [] {
             fit_map();
             zoom(7);
             view_pan(37.5f, -12.25f);
         }},
        {"zoomed in far", [] {
             zoom(14);
             view_pan(-3.3f, 5.7f);
         }},
        {"zoomed out to pixels", [] {
             fit_map();
             zoom(-6);
         }},
    };
    const plan_kind kinds[] = {PLAN_TOP, PLAN_FRONT, PLAN_SIDE};
    for (plan_kind kind : kinds) {
        for (const auto &v : views) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + v.what);
            plan_view_leave();
            camera.xform = transform_identity();
            view_init();
            plan_view_set(kind);
            v.set();
            view_flat f;
            ASSERT_TRUE(view_flat_of(camera.xform, f));

            render_flat_boxes = false;
            std::vector<drawn> all = record_redraw();
            std::string pixels = frame_pixels();
            int counted = redraw_map_maths();
            std::vector<int> picked[3];
            for (int k = 0; k < 3; k++)
                picked[k] = objects_at(100 + 211 * k, 80 + 157 * k, 6);

            render_flat_boxes = true;
            std::vector<drawn> flat = record_redraw();
            EXPECT_TRUE(frame_pixels() == pixels);
            expect_same_drawing(flat, all);
            redraw_map();
            EXPECT_TRUE(frame_pixels() == pixels) << "with nothing recorded";
            EXPECT_EQ(redraw_map_maths(), counted);
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(objects_at(100 + 211 * k, 80 + 157 * k, 6), picked[k]);
        }
    }
}

// Only a view without perspective whose window x and y each take one world
// axis is flat: a plan, zoomed and panned, but not the 3-D view, turned or not.
TEST_F(PlanDraw, OnlyAPlanIsFlat)
{
    view_flat f;
    plan_view_set(PLAN_FRONT);
    zoom(3);
    view_pan(10, 20);
    ASSERT_TRUE(view_flat_of(camera.xform, f));
    EXPECT_EQ(f.along_x, 0);
    EXPECT_EQ(f.along_y, 2);
    EXPECT_EQ(f.depth, 1);
    plan_view_leave();
    EXPECT_FALSE(view_flat_of(camera.xform, f)) << "perspective";
    camera.perspective = 0;
    EXPECT_TRUE(view_flat_of(transform_identity(), f));
    turned_view();
    EXPECT_FALSE(view_flat_of(camera.xform, f)) << "turned";
    camera.perspective = 1;
}
