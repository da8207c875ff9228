// The maths-only walk that the benchmarks compare a redraw with: the same
// segments, labels and colours as a real redraw, and nothing drawn.
#include <gtest/gtest.h>

#include "render_support.h"
#include "geom/geom.h"

namespace {

class MathsWalk : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
    }
};

// A small map of every drawn type, with links and objects partly off the view.
void mixed_map()
{
    place_object(OBJ_BOX, {10, 20, 30}, {100, 200, 5});
    place_object(OBJ_PYRAMID, {15, 15, 40}, {-120, 40, 0}, 30);
    place_object(OBJ_BASE, {30, 30, 2}, {-600, -450, 0}).base_color = 2;
    place_object(OBJ_ZONE, {50, 20, 10}, {250, -100, 0});
    place_object(OBJ_MESHBOX, {5, 5, 5}, {900, 900, 0});
    place_object(OBJ_MESHPYR, {8, 8, 8}, {-30, -30, 700});
    place_object(OBJ_TELEPORTER, {4, 20, 30}, {10, 20, 30}).tele_num = 1;
    place_object(OBJ_TELEPORTER, {4, 20, 30}, {-40, -50, 60}).tele_num = 2;
    map_object &link = place_object(OBJ_LINK);
    link.from = 1;
    link.to = 2;
    // Blocks kept as text: a mesh through the near plane, a group of a
    // define, and a tetra among the top-level lines before the zone.
    set_lines(place_object(OBJ_MESH), {"mesh",  "vertex 0 0 0", "vertex 50 0 0",
                                          "vertex 0 50 900", "face", "vertices 0 1 2",
                                          "endface", "end"});
    set_lines(place_object(OBJ_DEFINE), {"define post", "box", "size 3 3 20", "end", "enddef"});
    set_lines(place_object(OBJ_GROUP), {"group post", "shift -200 -100 0", "end"});
    doc.objs[3]->before = own_piece("tetra\nvertex 0 0 0\nvertex 30 0 0\nvertex 0 30 0\nvertex 0 0 30\nend\n");
    view.show_links = 1;
    picked.primary = 1;
}

} // namespace

// At the start view, zoomed in and tilted so that the near plane cuts some
// outlines, and without perspective.
TEST_F(MathsWalk, WalksWhatARedrawDraws)
{
    mixed_map();
    for (int view_case = 0; view_case < 3; view_case++) {
        SCOPED_TRACE("view " + std::to_string(view_case));
        camera.xform = transform_identity();
        view_init();
        if (view_case == 1) {
            for (int k = 0; k < 8; k++)
                view_zoom_in();
            for (int k = 0; k < 30; k++)
                view_rotate_up();
        }
        if (view_case == 2)
            camera.perspective = 0;
        std::vector<drawn> drawn_log = record_redraw();
        int counted = 0;
        std::vector<drawn> walked = record_drawing([&] { counted = redraw_map_maths(); });
        ASSERT_GT(segments_in(drawn_log), 20u);
        expect_same_drawing(walked, drawn_log);
        EXPECT_EQ(size_t(counted), segments_in(drawn_log));
    }
}

TEST_F(MathsWalk, DrawsNothing)
{
    mixed_map();
    redraw_map();
    GdkDrawable *frame = GDK_DRAWABLE(view_frame());
    int w = 0, h = 0;
    gdk_drawable_get_size(frame, &w, &h);
    // Paint the frame over, so that any line the walk drew would show.
    gdk_draw_rectangle(frame, view.drawing_area->style->bg_gc[GTK_STATE_NORMAL], TRUE, 0, 0, w, h);
    std::string before = all_pixels(frame, w, h);
    EXPECT_GT(redraw_map_maths(), 0);
    EXPECT_TRUE(all_pixels(frame, w, h) == before);
    // Before a map is there, only the world square is walked.
    g.state = ST_LOADING;
    doc.world_size = 200;
    std::vector<drawn> walked = record_drawing([] { redraw_map_maths(); });
    ASSERT_EQ(walked.size(), 4u);
    for (const drawn &d : walked)
        EXPECT_EQ(d.gc, view.gc_fg);
}
