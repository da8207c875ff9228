// The solid view through the X server and Mesa's software renderer: faces in
// their colours, lit and hidden behind one another, the selected outline over
// them, the top plan, what a click picks and what a drag moves.
#include <gtest/gtest.h>

#include "map_support.h"
#include "render_support.h"
#include "view/solid.h"
#include "world/selection_set.h"

namespace {

class SolidView : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
        // The slots' objects are made anew without a notice, as no command does.
        scene_forget();
        grid.shown = false;
        pick_clear();
        if (!solid.on)
            solid_toggle();
        ASSERT_TRUE(solid_shown()) << solid.why;
    }
    void TearDown() override
    {
        if (solid.on)
            solid_toggle();
        if (plan.kind != PLAN_NONE)
            plan_view_leave();
        grid.shown = true;
    }
};

// The window pixel where the world point p is drawn.
std::array<int, 2> pixel_of(std::array<float, 3> p)
{
    float v[3];
    transform_apply(camera.xform, p.data(), v);
    int x = -1, y = -1;
    EXPECT_TRUE(view_project_point(v, &x, &y));
    return {x, y};
}

unsigned pixel_at_point(std::array<float, 3> p)
{
    std::array<int, 2> w = pixel_of(p);
    return frame_pixel(w[0], w[1]);
}

unsigned red_of(unsigned rgb) { return rgb >> 16; }
unsigned green_blue_of(unsigned rgb) { return rgb & 0xFFFF; }

// Reads text as the loaded map, as a file is read.
void load_map_text(const std::string &text)
{
    fresh_map();
    read_map_file_quietly(write_temp_file(text));
    g.state = ST_LOADED;
    picked.primary = -1;
}

TEST_F(SolidView, BoxTopSeenFromAboveKeepsItsColour)
{
    view.map_color = 1;  // boxes red
    place_object(OBJ_BOX, {40, 30, 20}, {50, -20, 0});
    redraw_map();
    EXPECT_EQ(pixel_at_point({50, -20, 20}), 0xFF0000u);
    // Beside the box the background shows.
    EXPECT_EQ(pixel_at_point({150, -20, 0}), bg_rgb());
}

TEST_F(SolidView, BoxBehindTallerOneIsHidden)
{
    view.map_color = 1;
    // A base (green) under a taller box that covers it, seen from above and
    // tilted: the box's faces hide it.
    map_object &base = place_object(OBJ_BASE, {6, 6, 2}, {20, 0, 0});
    base.base_color = 2;
    place_object(OBJ_BOX, {40, 40, 60}, {0, 0, 0});
    redraw_map();
    EXPECT_EQ(pixel_at_point({20, 0, 60}), 0xFF0000u);
    for (int k = 0; k < 20; k++)
        view_rotate_up();
    redraw_map();
    unsigned seen = pixel_at_point({20, 0, 2});
    EXPECT_NE(green_blue_of(seen), 0x9900u) << std::hex << seen;
    EXPECT_EQ(green_blue_of(seen), 0u) << std::hex << seen;
}

TEST_F(SolidView, TwoFacesOfOneBoxInDifferentShades)
{
    view.map_color = 1;
    place_object(OBJ_BOX, {40, 40, 40}, {0, 0, 0});
    for (int k = 0; k < 40; k++)
        view_rotate_up();
    redraw_map();
    unsigned top = pixel_at_point({0, 0, 40});
    unsigned front = pixel_at_point({0, -40, 20});
    EXPECT_EQ(top, 0xFF0000u);
    EXPECT_EQ(green_blue_of(front), 0u) << std::hex << front;
    // Darker, never black.
    EXPECT_LT(red_of(front), 0xF0u);
    EXPECT_GT(red_of(front), 0x60u);
}

TEST_F(SolidView, MeshFaceTakesItsMaterialsDiffuse)
{
    load_map_text("material\n  name slate\n  diffuse 0.2 0.4 0.6 1\nend\n"
                  "mesh\n  vertex -50 -50 5\n  vertex 50 -50 5\n  vertex 50 50 5\n  vertex -50 50 5\n"
                  "  face\n    vertices 0 1 2 3\n    matref slate\n  endface\nend\n"
                  "mesh\n  vertex 100 100 5\n  vertex 150 100 5\n  vertex 150 150 5\n"
                  "  face\n    vertices 0 1 2\n    matref slate\n  endface\nend\n");
    redraw_map();
    EXPECT_EQ(pixel_at_point({0, 0, 5}), 0x336699u);
    EXPECT_EQ(pixel_at_point({140, 110, 5}), 0x336699u);
}

TEST_F(SolidView, MaterialDefinedBelowIsNotFound)
{
    // The game knows a material from the line that defines it on.
    load_map_text("mesh\n  matref late\n  vertex -50 -50 5\n  vertex 50 -50 5\n  vertex 50 50 5\n"
                  "  face\n    vertices 0 1 2\n  endface\nend\n"
                  "material\n  name late\n  color 0 1 0\nend\n");
    redraw_map();
    unsigned seen = pixel_at_point({30, -30, 5});
    EXPECT_NE(seen, 0x00FF00u);
    EXPECT_NE(seen, bg_rgb());
}

TEST_F(SolidView, SeeThroughMaterialShowsWhatIsBehind)
{
    load_map_text("box\n  position 0 0 0\n  size 40 40 10\nend\n"
                  "material\n  name glass\n  diffuse 0 0 1 0.5\nend\n"
                  "mesh\n  matref glass\n  vertex -60 -60 30\n  vertex 60 -60 30\n  vertex 60 60 30\n"
                  "  vertex -60 60 30\n  face\n    vertices 0 1 2 3\n  endface\nend\n");
    view.map_color = 1;
    redraw_map();
    // Half the glass's blue over the box's red; elsewhere over the ground.
    unsigned over_box = pixel_at_point({0, 0, 30}), over_ground = pixel_at_point({50, 50, 30});
    EXPECT_NEAR(double(red_of(over_box)), 127.5, 1.5) << std::hex << over_box;
    EXPECT_NEAR(double(over_box & 0xFF), 127.5, 1.5) << std::hex << over_box;
    EXPECT_EQ((over_box >> 8) & 0xFF, 0u);
    EXPECT_NE(over_ground, over_box);
}

TEST_F(SolidView, GroupTintsWhatItPlacesAndIncludedObjectsAreDimmed)
{
    load_map_text("define slab\n  box\n    position 0 0 0\n    size 20 20 4\n  end\nenddef\n"
                  "group slab\n  shift -100 0 0\n  tint 0 1 0 1\nend\n"
                  "group slab\n  shift 100 0 0\nend\n"
                  "box\n  position 0 -150 0\n  size 20 20 4\nend\n");
    view.map_color = 1;
    doc.objs[size_t(doc.last)]->included = 1;
    redraw_map();
    // The tinted group green; the other takes the neutral grey of the blocks
    // kept as text; the included box is dimmed halfway to the wireframe's grey.
    EXPECT_EQ(pixel_at_point({-100, 0, 4}), 0x00FF00u);
    EXPECT_EQ(pixel_at_point({100, 0, 4}), 0xA8B0B8u);
    EXPECT_EQ(pixel_at_point({0, -150, 4}), 0xC54646u);
}

TEST_F(SolidView, SelectedOutlineIsDrawnOverTheFaces)
{
    place_object(OBJ_BOX, {40, 30, 20}, {0, 0, 0});
    select_object(0);
    redraw_map();
    // The middle of the top's far edge, in the highlight colour; inside it
    // the neutral face.
    EXPECT_EQ(pixel_at_point({0, 30, 20}), 0xFF0000u);
    unsigned face = pixel_at_point({0, 0, 20});
    EXPECT_NE(face, 0xFF0000u);
    EXPECT_NE(face, bg_rgb());
}

TEST_F(SolidView, UnselectedFacesDrawNoOutline)
{
    place_object(OBJ_BOX, {40, 30, 20}, {0, 0, 0});
    place_object(OBJ_ZONE, {20, 20, 20}, {150, 0, 0});
    // The zone's twelve lines only; in the wireframe the box's too.
    EXPECT_EQ(record_redraw().size(), 12u);
    solid_toggle();
    EXPECT_EQ(record_redraw().size(), 24u);
}

TEST_F(SolidView, TopPlanIsSolid)
{
    view.map_color = 1;
    place_object(OBJ_BOX, {30, 30, 20}, {-100, 60, 0});
    place_object(OBJ_PYRAMID, {30, 30, 20}, {100, 60, 0});
    plan_view_show(PLAN_TOP);
    redraw_map();
    EXPECT_EQ(pixel_at_point({-100, 60, 0}), 0xFF0000u);
    // A pyramid's sides lean towards the light: blue, a little darker.
    unsigned side = pixel_at_point({100, 45, 0});
    EXPECT_EQ((side >> 8) & 0xFFu, 0u) << std::hex << side;
    EXPECT_LE(red_of(side), 9u) << std::hex << side;
    EXPECT_GT(side & 0xFFu, 0x40u) << std::hex << side;
}

TEST_F(SolidView, ClickSelectsTheFrontFaceNotTheOutlineBehind)
{
    // A small base under a tall box: in the wireframe its outline is the
    // nearest to its middle; seen solid, the box's top is what is there.
    place_object(OBJ_BASE, {3, 3, 1}, {20, 0, 0});
    place_object(OBJ_BOX, {40, 40, 60}, {0, 0, 0});
    redraw_map();
    std::array<int, 2> at = pixel_of({20, 0, 0});
    send_click(view.drawing_area, at[0], at[1]);
    EXPECT_EQ(picked.primary, 1);
    select_none();
    solid_toggle();
    redraw_map();
    send_click(view.drawing_area, at[0], at[1]);
    EXPECT_EQ(picked.primary, 0);
}

TEST_F(SolidView, DragMovesTheFaces)
{
    view.map_color = 1;
    place_object(OBJ_BOX, {20, 20, 10}, {0, 0, 0});
    select_object(0);
    redraw_map();
    std::array<int, 2> from = pixel_of({0, 0, 10});
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, from[0], from[1]);
    for (int k = 1; k <= 8; k++)
        send_motion(view.drawing_area, from[0] + 10 * k, from[1], GDK_BUTTON1_MASK);
    pump();
    // The faces follow while the button is held.
    EXPECT_GT(doc.objs[0]->pos[0], 40.0f);
    EXPECT_EQ(pixel_at_point({doc.objs[0]->pos[0], 0, 10}), 0xFF0000u);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, from[0] + 80, from[1]);
    pump();
    EXPECT_EQ(pixel_at_point({doc.objs[0]->pos[0], 0, 10}), 0xFF0000u);
    EXPECT_EQ(pixel_at_point({-15, 0, 0}), bg_rgb());
}

TEST_F(SolidView, ChoiceIsRemembered)
{
    EXPECT_TRUE(remembered_choice("view", "solid", false));
    solid_toggle();
    EXPECT_FALSE(remembered_choice("view", "solid", true));
    EXPECT_EQ(status_bar_text().find("wireframe") != std::string::npos, true);
}

} // namespace
