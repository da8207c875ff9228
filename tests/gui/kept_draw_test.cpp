// The blocks kept as text, drawn: small maps read from text into the real
// drawing area and compared pixel for pixel with boxes at the same corners,
// or read back at the pixels where their outlines must pass.
#include <gtest/gtest.h>

#include "world/format.h"

#include <functional>

#include "map_support.h"
#include "render_support.h"
#include "geom/placing.h"
#include "world/world.h"

namespace {

class KeptDraw : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        // The grid's lines would cross the pixels read here, and its own
        // tests (grid_draw_test.cpp) show it.
        grid.shown = false;
    }
};

// Reads text as the loaded map, in place of whatever was there; what the
// read printed besides its echo (nothing, normally).
std::string load_map_text(const std::string &text)
{
    fresh_map();
    std::string path = write_temp_file(text);
    std::string log = capture_stdout([&] { read_map_file_quietly(path); });
    g.state = ST_LOADED;
    picked.primary = -1;
    return log;
}

std::string frame_pixels()
{
    GdkDrawable *frame = GDK_DRAWABLE(view_frame());
    int w = 0, h = 0;
    gdk_drawable_get_size(frame, &w, &h);
    return all_pixels(frame, w, h);
}

using view_setup = std::function<void()>;

void start_view() {}


// The frame of the map text under a view.
std::string picture_of(const std::string &map, const view_setup &set_view = start_view)
{
    load_map_text(map);
    set_view();
    redraw_map();
    return frame_pixels();
}

std::string box_text(float x, float y, float z, float sx, float sy, float sz)
{
    char buf[160];
    snprintf(buf, sizeof buf, "box\nposition %g %g %g\nsize %g %g %g\nrotation 0\nend\n", x, y, z,
             sx, sy, sz);
    return buf;
}

// A mesh with the corners of the box box_text(x, y, z, sx, sy, sz) and its
// six faces.
std::string cube_mesh_text(float x, float y, float z, float sx, float sy, float sz)
{
    std::string text = "mesh\n  name cube\n";
    for (float h : {z, z + sz})
        for (auto [cx, cy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            char buf[96];
            snprintf(buf, sizeof buf, "  vertex %g %g %g\n", x + cx * sx, y + cy * sy, h);
            text += buf;
        }
    for (const char *face : {"0 3 2 1", "4 5 6 7", "0 1 5 4", "1 2 6 5", "2 3 7 6", "3 0 4 7"})
        text += std::string("  face\n    vertices ") + face + "\n  endface\n";
    return text + "end\n";
}

const std::string DEFINE_BOX = "define crate\n" + box_text(0, 0, 0, 10, 10, 10) + "enddef\n";

// Window pixel of the view-space point (x, y) with the flat projection.
int wx(float x) { return 350 + int(x); }
int wy(float y) { return 250 - int(y); }

} // namespace

TEST_F(KeptDraw, MeshCubeDrawsThePixelsOfABoxOfTheSameCorners)
{
    for (const view_setup &v : {view_setup(start_view), view_setup(turned_view)}) {
        std::string box = picture_of(box_text(30, -20, 5, 10, 15, 20), v);
        EXPECT_FALSE(box == picture_of("", v));
        EXPECT_TRUE(picture_of(cube_mesh_text(30, -20, 5, 10, 15, 20), v) == box);
    }
}

TEST_F(KeptDraw, MeshWithoutFacesDrawsNothing)
{
    EXPECT_TRUE(picture_of("mesh\n  vertex 0 0 0\n  vertex 10 0 0\nend\n") == picture_of(""));
}

TEST_F(KeptDraw, GroupPlacesTheDefinesBoxAtItsShift)
{
    for (const view_setup &v : {view_setup(start_view), view_setup(turned_view)}) {
        std::string box = picture_of(box_text(100, 50, 0, 10, 10, 10), v);
        EXPECT_TRUE(picture_of(DEFINE_BOX + "group crate\n  shift 100 50 0\nend\n", v) == box);
    }
    // A define is not drawn where it stands.
    EXPECT_TRUE(picture_of(DEFINE_BOX) == picture_of(""));
}

TEST_F(KeptDraw, NestedGroupsAreFollowed)
{
    // Ten defines deep, each moving the one inside it by 10 along x.
    std::string chain = "define d0\n" + box_text(0, 0, 0, 5, 5, 5) + "enddef\n";
    for (int k = 1; k < 10; k++)
        chain += "define d" + std::to_string(k) + "\n  group d" + std::to_string(k - 1) +
                 "\n    shift 10 0 0\n  end\nenddef\n";
    EXPECT_TRUE(picture_of(chain + "group d9\n  shift 0 30 0\nend\n") ==
                picture_of(box_text(90, 30, 0, 5, 5, 5)));

    // A define that turns the one it holds, placed after the group that uses it.
    std::string turned = "group outer\nend\n"
                         "define inner\n" + box_text(50, 0, 0, 5, 5, 5) + "enddef\n"
                         "define outer\n  group inner\n    spin 90 0 0 1\n  end\nenddef\n";
    EXPECT_TRUE(picture_of(turned) == picture_of(box_text(0, 50, 0, 5, 5, 5)));
}

TEST_F(KeptDraw, DefineThatUsesItselfIsDrawnOnceWithOneWarning)
{
    struct row {
        const char *name;
        std::string map;
        const char *warning;
    };
    const row rows[] = {
        {"directly",
         "define loop\n" + box_text(0, 0, 0, 10, 10, 10) +
             "  group loop\n    shift 50 0 0\n  end\nenddef\ngroup loop\nend\n",
         "define loop uses itself: drawn once\n"},
        {"through another",
         "define a\n" + box_text(0, 0, 0, 10, 10, 10) + "  group b\n  end\nenddef\n"
             "define b\n  group a\n    shift 50 0 0\n  end\nenddef\ngroup a\nend\n",
         "define a uses itself: drawn once\n"},
    };
    std::string box = picture_of(box_text(0, 0, 0, 10, 10, 10));
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        load_map_text(r.map);
        std::string told = capture_stdout([] {
            redraw_map();
            redraw_map();
            redraw_map_maths();
        });
        EXPECT_EQ(told, r.warning);
        EXPECT_TRUE(frame_pixels() == box);
    }
}

TEST_F(KeptDraw, GroupsThatMultiplyAreCutShort)
{
    // Each define places the one before it ten times: 10^8 boxes.
    std::string map = "define d0\n" + box_text(0, 0, 0, 5, 5, 5) + "enddef\n";
    for (int k = 1; k <= 8; k++) {
        map += "define d" + std::to_string(k) + "\n";
        for (int copy = 0; copy < 10; copy++)
            map += "  group d" + std::to_string(k - 1) + "\n  end\n";
        map += "enddef\n";
    }
    load_map_text(map + "group d8\nend\n");
    int segments = 0;
    std::string told = capture_stdout([&] { segments = redraw_map_maths(); });
    EXPECT_EQ(told, "group d8 places more than 100000 blocks: the rest is not drawn\n");
    EXPECT_LT(segments, 100000 * 12 + 1);
    EXPECT_GT(segments, 12);
}

TEST_F(KeptDraw, GroupOfNoDefineDrawsNothing)
{
    load_map_text("group nowhere\n  shift 10 0 0\nend\n");
    std::string told = capture_stdout([] {
        redraw_map();
        redraw_map();
    });
    EXPECT_EQ(told, "group nowhere: no define of that name\n");
    EXPECT_TRUE(frame_pixels() == picture_of(""));
}

TEST_F(KeptDraw, FaceNamingAMissingVertexIsSkippedWithOneWarning)
{
    // The cube's seventh face names vertex 8, which it lacks; the mesh in
    // the define has one vertex and two faces of three.
    std::string cube = cube_mesh_text(0, 0, 0, 10, 10, 10);
    std::string cube_and_more = cube;
    cube_and_more.insert(cube.size() - 4, "  face\n    vertices 0 1 8\n  endface\n");
    const std::string define = "define crate\n" + box_text(0, 0, 0, 10, 10, 10) +
                               "  mesh\n    vertex 0 0 0\n    face\n      vertices 0 1 2\n"
                               "    endface\n    face\n      vertices 4 5 6\n    endface\n"
                               "  end\nenddef\ngroup crate\n  shift 50 0 0\nend\n";
    load_map_text("# one face too many\n" + cube_and_more + define);
    std::string told = capture_stdout([] {
        redraw_map();
        redraw_map();
    });
    EXPECT_EQ(told, "mesh at line 2: a face names a vertex the mesh lacks and is not drawn\n"
                    "mesh at line 40: 2 faces name a vertex the mesh lacks and are not drawn\n");
    // What the faces that fit draw is all there is.
    std::string drawn = frame_pixels();
    EXPECT_TRUE(drawn == picture_of(cube + DEFINE_BOX + "group crate\n  shift 50 0 0\nend\n"));
}

// Meshes whose faces share their edges, and spheres, under views that cut
// them at the near plane and at the sides: the frame is, pixel for pixel,
// what one line call per segment gives, every shared edge included.
TEST_F(KeptDraw, SharedEdgesDrawEveryPixel)
{
    std::string map;
    uint32_t seed = 5;
    for (int i = 0; i < 40; i++) {
        float x = float(next_below(seed, 600) - 300), y = float(next_below(seed, 400) - 200);
        float s = float(1 + next_below(seed, 30));
        map += cube_mesh_text(x, y, float(next_below(seed, 50)), s, s + 3, float(next_below(seed, 40)));
        char sphere[96];
        snprintf(sphere, sizeof sphere, "sphere\n  position %g %g 0\n  radius %g\nend\n", y, x, s);
        map += sphere;
    }
    const view_setup views[] = {start_view, turned_view, [] {
                                    for (int k = 0; k < 14; k++)
                                        view_zoom_in();
                                }};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        load_map_text(map);
        views[k]();
        std::vector<drawn> items = record_redraw();
        ASSERT_GT(segments_in(items), 200u);
        expect_frame_is_replay(items);
    }
}

TEST_F(KeptDraw, RoundShapesAndTetrasDrawAtTheirSpots)
{
    load_map_text("cone\n  position 100 50 0\n  size 20 20 30\nend\n"
                  "arc\n  position -100 50 0\n  size 20 20 5\n  ratio 0.5\n  angle 180\nend\n"
                  "sphere\n  position 0 -100 0\n  radius 20\nend\n"
                  "tetra\n  vertex 100 -100 0\n  vertex 140 -100 0\n  vertex 100 -60 0\n"
                  "  vertex 100 -100 30\nend\n");
    camera.perspective = 0;
    redraw_map();
    struct spot {
        const char *what;
        int x, y;
        bool drawn;
    };
    const spot spots[] = {
        {"cone rim", 120, 50, true},      {"cone apex", 100, 50, true},
        {"cone rim, far side", 80, 50, true}, {"inside the cone, off its lines", 115, 53, false},
        {"arc, outer rim", -80, 50, true},  {"arc, outer rim at 90", -100, 70, true},
        {"arc, inner rim at 90", -100, 60, true}, {"arc's axis", -100, 50, false},
        {"where the arc's sweep stops", -100, 35, false},
        {"sphere's equator", 20, -100, true}, {"sphere, top of its equator", 0, -80, true},
        {"sphere's upright circles, seen from above", 0, -100, true},
        {"inside the sphere, off its lines", 10, -90, false},
        {"tetra", 120, -100, true},         {"tetra", 100, -80, true},
        {"tetra's slanted edge", 120, -80, true}, {"outside the tetra", 130, -70, false},
        {"the origin", 0, 0, false},
    };
    for (const spot &s : spots) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(frame_pixel(wx(s.x), wy(s.y)), s.drawn ? fg_rgb() : bg_rgb());
    }
}

TEST_F(KeptDraw, TetraIsDrawnInFileOrder)
{
    const std::string a = box_text(0, 0, 0, 10, 10, 10), b = box_text(40, 0, 0, 5, 5, 5);
    const std::string tetra = "tetra\n  vertex 0 0 0\n  vertex 40 0 0\n  vertex 0 40 0\n"
                              "  vertex 0 0 40\nend\n";
    auto drawing_of = [](const std::string &map) {
        load_map_text(map);
        return record_redraw();
    };
    // Each block's lines in the order given (the world square is out of view).
    ASSERT_TRUE(drawing_of("").empty());
    auto in_order = [&](std::initializer_list<const std::string *> blocks) {
        std::vector<drawn> want;
        for (const std::string *block : blocks) {
            std::vector<drawn> one = drawing_of(*block);
            want.insert(want.end(), one.begin(), one.end());
        }
        return want;
    };
    expect_same_drawing(drawing_of(a + tetra + b), in_order({&a, &tetra, &b}));
    expect_same_drawing(drawing_of(tetra + a + b), in_order({&tetra, &a, &b}));
    expect_same_drawing(drawing_of(a + b + tetra), in_order({&a, &b, &tetra}));
    EXPECT_EQ(drawing_of(tetra).size(), 6u);
}

TEST_F(KeptDraw, SelectedShapeTakesTheHighlightColour)
{
    const std::string map = cube_mesh_text(0, 0, 0, 20, 20, 20) + DEFINE_BOX +
                            "group crate\n  shift 100 0 0\nend\n";
    load_map_text(map);
    camera.perspective = 0;
    const int mesh_edge[2] = {wx(-20), wy(0)}, group_edge[2] = {wx(90), wy(0)};
    struct row {
        int selected;
        flag_t map_color;
        unsigned mesh, group;
    };
    const row rows[] = {
        {-1, 0, fg_rgb(), fg_rgb()},
        {0, 0, 0xFF0000, fg_rgb()},
        {2, 0, fg_rgb(), 0xFF0000},
        {-1, 1, fg_rgb(), fg_rgb()},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.selected);
        picked.primary = r.selected;
        view.map_color = r.map_color;
        redraw_map();
        EXPECT_EQ(frame_pixel(mesh_edge[0], mesh_edge[1]), r.mesh);
        EXPECT_EQ(frame_pixel(group_edge[0], group_edge[1]), r.group);
    }
}

TEST_F(KeptDraw, ExampleMapDrawsItsShapes)
{
    load_map_text(read_file(fixture("../../examples/meshes.wsm")));
    std::vector<drawn> log;
    EXPECT_EQ(capture_stdout([&] { log = record_redraw(); }), "");
    // The world square, and far more than the two bases' outlines.
    EXPECT_GT(log.size(), 4u + 24 + 500);
    EXPECT_EQ(doc.world_size, 260);
}

TEST_F(KeptDraw, DrawingLeavesTheBlocksAsTheyWereRead)
{
    const std::string source = read_file(fixture("../../examples/meshes.wsm"));
    load_map_text(source);
    auto saved = [] {
        std::string path = temp_dir() + "/saved.wsm";
        EXPECT_EQ(capture_stdout([&] { write_map(path); }), "saved\n");
        return read_file(path);
    };
    const std::string before = saved();
    for (int i = -1; i <= doc.last; i++) {
        picked.primary = i;
        redraw_map();
        redraw_map_maths();
    }
    const std::string after = saved();
    EXPECT_EQ(after, before);

    // Each kept block as the file has it, byte for byte, the tetra included.
    std::vector<std::string> blocks;
    for (int i = 0; i <= doc.last; i++) {
        std::string text(type_kept_as_text(doc.objs[i]->type) ? doc.objs[i]->lines.view() : "");
        if (!text.empty())
            blocks.push_back(text);
    }
    EXPECT_EQ(blocks.size(), 13u);
    for (const std::string &block : blocks) {
        SCOPED_TRACE(block.substr(0, block.find('\n')));
        EXPECT_NE(source.find(block), std::string::npos);
        EXPECT_NE(after.find(block), std::string::npos);
    }
}

// The geometry kept by slot is read again whenever the lines are not the
// ones it was read from, even in the same record with as many lines and the
// same first and last (as when a record and its lines are freed and made
// again at the same addresses, by an undo and a duplicate).
TEST_F(KeptDraw, OtherLinesInTheSameSlotAreReadAgain)
{
    const std::string mesh = "mesh\n  vertex 0 0 0\n  vertex 10 10 10\nend\n";
    load_map_text(mesh + mesh);
    bounds_box b;
    ASSERT_TRUE(kept_block_bounds(1, b));
    EXPECT_EQ(b.hi[0], 10);

    set_lines(*doc.objs[1], {"mesh", "  vertex 500 500 0", "  vertex 510 510 10", "end"});
    ASSERT_TRUE(kept_block_bounds(1, b));
    EXPECT_EQ(b.lo[0], 500);
    EXPECT_EQ(b.hi[0], 510);

    // A copy's lines are its source's: read from them alike.
    *doc.objs[0] = *doc.objs[1];
    ASSERT_TRUE(kept_block_bounds(0, b));
    EXPECT_EQ(b.lo[0], 500);
}
