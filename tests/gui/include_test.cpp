// A map with an include line, opened as the program opens one: the included
// file's objects are drawn dimmer than the map's own (read back from the
// frame), listed with the file's name, selected and shown like any other,
// and every command that would change one leaves it as it is and says so in
// the status bar; a file that cannot be read is told in the dialog.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "geom/placing.h"

namespace {

const unsigned DIM_RGB = 0x8C8C8C;
const unsigned RED_RGB = 0xFF0000;

// A flat box of half-width 20 at (x, 0) and a square mesh face from x 90 to
// 110 beside the included one, seen from straight above without perspective:
// a window pixel is a world unit around (350, 250).
const std::string OWN_BOX = "box\nposition -100 0 0\nsize 20 20 0\nend\n";
const std::string WALLS = "box\nname north\nposition 100 0 0\nsize 20 20 0\nend\n"
                          "mesh\nvertex 150 -10 0\nvertex 170 -10 0\nvertex 170 10 0\n"
                          "vertex 150 10 0\nface\nvertices 0 1 2 3\nendface\nend\n";

// The left edges, in the window: the map's box, the included box, the mesh.
const int OWN_EDGE = 350 - 100 - 20, THEIR_EDGE = 350 + 100 - 20, MESH_EDGE = 350 + 150;

// Opens a map holding the map's box, the include line and another box of the
// map's after it (at y 100), as the program opens one; the included file's
// objects are slots 1 and 2.
void open_with_walls(const std::string &map = OWN_BOX + "include walls.map\n" +
                                              "box\nposition -100 100 0\nsize 20 20 0\nend\n")
{
    fresh_app();
    g.fname = write_temp_file(map, "dock.wsm");
    std::ofstream(g.fname.substr(0, g.fname.rfind('/')) + "/walls.map") << WALLS;
    capture_stdout([] { state_tick(nullptr); });
    move_aside(g.list_window, 1000);
    camera.perspective = 0;
    grid.shown = false;
    pump();
}

void redraw()
{
    redraw_map();
    pump();
}

} // namespace

TEST(Includes, AreDrawnDimmerAndHighlightedWhenSelected)
{
    open_with_walls();
    ASSERT_EQ(g.state, ST_LOADED);
    ASSERT_EQ(doc.last, 3);
    ASSERT_TRUE(read_only(*doc.objs[1]) && read_only(*doc.objs[2]));
    select_object(3);
    redraw();
    EXPECT_EQ(frame_pixel(OWN_EDGE, 250), fg_rgb());
    EXPECT_EQ(frame_pixel(THEIR_EDGE, 250), DIM_RGB);
    EXPECT_EQ(frame_pixel(MESH_EDGE, 250), DIM_RGB);
    EXPECT_NE(DIM_RGB, fg_rgb());
    EXPECT_NE(DIM_RGB, bg_rgb());
    // Selected, each is drawn as the map's own are.
    select_object(1);
    redraw();
    EXPECT_EQ(frame_pixel(THEIR_EDGE, 250), RED_RGB);
    EXPECT_EQ(frame_pixel(MESH_EDGE, 250), DIM_RGB);
    select_object(2);
    redraw();
    EXPECT_EQ(frame_pixel(MESH_EDGE, 250), RED_RGB);
    EXPECT_EQ(frame_pixel(THEIR_EDGE, 250), DIM_RGB);
}

TEST(Includes, AreListedAfterTheirLineWithTheFileName)
{
    open_with_walls();
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(shown_row(1)[2], "north  [walls.map]");
    EXPECT_NE(shown_row(2)[2].find("[walls.map]"), std::string::npos) << shown_row(2)[2];
    for (int row : {0, 3})
        EXPECT_EQ(shown_row(row)[2].find('['), std::string::npos) << shown_row(row)[2];
    // n steps onto them, and Object Edit shows them.
    select_object(0);
    send_key(GDK_n);
    EXPECT_EQ(picked.primary, 1);
    EXPECT_TRUE(edit_shows(1));
    EXPECT_EQ(spin_value(1, 0), 100);
}

namespace {

struct refused_case {
    const char *command;
    std::function<void()> run;
};

// Presses at `from`, moves through `path` with the left button held, and
// releases at the last point.
void drag(std::pair<double, double> from, std::vector<std::pair<double, double>> path)
{
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, from.first, from.second, 0);
    for (auto [x, y] : path)
        send_motion(view.drawing_area, x, y, GDK_BUTTON1_MASK);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, path.back().first, path.back().second, 0);
}

const refused_case refused[] = {
    {"Apply", [] { set_spin_value(1, 0, 40); cmd_apply(); }},
    {"Delete", [] { cmd_delete(); }},
    {"Cut", [] { cmd_cut(); }},
    {"nudge", [] { send_key(GDK_Right, GDK_MOD1_MASK); }},
    {"turn", [] { send_key(GDK_r); }},
    {"drag", [] { drag({THEIR_EDGE, 250}, {{THEIR_EDGE + 9, 246}, {THEIR_EDGE + 19, 240}}); }},
};

} // namespace

TEST(Includes, CommandsThatChangeThemRefuseAndSaySo)
{
    for (const refused_case &c : refused) {
        SCOPED_TRACE(c.command);
        open_with_walls();
        select_object(1);
        const map_object before = *doc.objs[1];
        Transform view_before = camera.xform;
        c.run();
        pump();
        EXPECT_TRUE(same_object(*doc.objs[1], before));
        EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_NE(status_bar_text().find("read from walls.map: it can be changed only in its own file"),
                  std::string::npos)
            << status_bar_text();
        EXPECT_FALSE(can_undo());
        EXPECT_FALSE(map_modified());
        EXPECT_EQ(std::memcmp(camera.xform.m, view_before.m, sizeof view_before.m), 0)
            << "a press on the selected object does not turn the view";
    }
}

TEST(Includes, AMixedSetChangesTheMapsOwnAndSaysWhatWasLeft)
{
    const struct {
        const char *command;
        std::function<void()> run;
        std::function<void()> expect_own;
    } cases[] = {
        {"nudge", [] { send_key(GDK_Right, GDK_MOD1_MASK); },
         [] { EXPECT_FLOAT_EQ(doc.objs[0]->pos[0], -100 + grid.spacing); }},
        {"Apply", [] { set_spin_value(2, 2, 7); cmd_apply(); },
         [] { EXPECT_FLOAT_EQ(doc.objs[0]->size[2], 7); }},
        {"Delete", [] { cmd_delete(); }, [] { EXPECT_TRUE(doc.objs[0]->deleted); }},
        {"Cut", [] { cmd_cut(); }, [] { EXPECT_TRUE(doc.objs[0]->deleted); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        open_with_walls();
        select_slots({0, 1}, 0);
        edit_show_selected();
        const map_object before = *doc.objs[1];
        c.run();
        pump();
        c.expect_own();
        EXPECT_TRUE(same_object(*doc.objs[1], before));
        EXPECT_NE(status_bar_text().find("1 object read from walls.map left as it was"), std::string::npos)
            << status_bar_text();
        EXPECT_TRUE(map_modified());
    }
}

TEST(Includes, ADuplicateIsTheMapsOwnAndSaved)
{
    open_with_walls();
    select_object(1);
    cmd_duplicate();
    ASSERT_EQ(doc.last, 4);
    EXPECT_FALSE(read_only(*doc.objs[4]));
    std::string saved = format_map();
    EXPECT_NE(saved.find("name north"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("mesh"), std::string::npos) << saved;
}

TEST(Includes, AFileThatCannotBeReadIsToldAndTheMapStillOpens)
{
    fresh_app();
    g.fname = write_temp_file(OWN_BOX + "include gone.map\ninclude dock.wsm\n", "dock.wsm");
    dialog_watch watch;
    capture_stdout([] { state_tick(nullptr); });
    ASSERT_EQ(g.state, ST_LOADED);
    EXPECT_EQ(doc.last, 0);
    ASSERT_TRUE(watch.dialog.seen);
    EXPECT_NE(watch.dialog.text.find("dock.wsm: include 'gone.map': no such file in the map's folder"),
              std::string::npos)
        << watch.dialog.text;
    EXPECT_NE(watch.dialog.text.find("include 'dock.wsm': the file is already being read"),
              std::string::npos)
        << watch.dialog.text;
    // And it is edited as ever.
    select_object(0);
    send_key(GDK_Right, GDK_MOD1_MASK);
    EXPECT_TRUE(map_modified());
}

// An include inside a define: the file's blocks are the define's, drawn
// through every group that places it (and not where they stand themselves),
// listed after the define with their file's name, read-only.
TEST(Includes, AnIncludeInsideADefineIsDrawnThroughItsGroups)
{
    fresh_app();
    g.fname = write_temp_file("define post\ninclude walls.map\nenddef\n"
                              "group post\nshift -100 0 0\nend\ngroup post\nshift 100 100 0\nend\n",
                              "dock.wsm");
    std::ofstream(g.fname.substr(0, g.fname.rfind('/')) + "/walls.map")
        << "box\nposition 0 0 0\nsize 20 20 0\nend\n";
    capture_stdout([] { state_tick(nullptr); });
    move_aside(g.list_window, 1000);
    camera.perspective = 0;
    grid.shown = false;
    ASSERT_EQ(doc.last, 3);
    EXPECT_EQ(doc.objs[1]->type, OBJ_BOX);
    EXPECT_TRUE(read_only(*doc.objs[1]));
    EXPECT_EQ(doc.objs[1]->define_back, 1u);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NE(shown_row(1)[2].find("[walls.map]"), std::string::npos) << shown_row(1)[2];
    capture_stdout([] { select_object(0); });
    redraw();
    // Each group draws the box's left edge 20 left of its shift.
    EXPECT_NE(frame_pixel(350 - 100 - 20, 250), bg_rgb());
    EXPECT_NE(frame_pixel(350 + 100 - 20, 250 - 100), bg_rgb());
    EXPECT_EQ(frame_pixel(350 - 20, 250), bg_rgb()) << "the block itself is the define's";
    // A save writes the include line in the define, never the file's box.
    EXPECT_EQ(format_map().find("position 0 0 0"), std::string::npos);
}
