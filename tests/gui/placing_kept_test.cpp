// Placing the blocks kept as text by hand, as a user does it through the X
// server: a group dragged in the map, a mesh nudged, an arc given a position
// in Object Edit, a group mirrored by a duplicate. Each change rewrites only
// the lines that place the block, is one undo step, and the saved file holds
// it; a define is placed by its groups and says so.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "view/view.h"

namespace {

// Slot 0 a define of one post, 1 a group placing it at x 40, 2 a mesh square
// from x -60 to -40 and y -10 to 10, 3 an arc at y 60. Seen from straight
// above without perspective, a window pixel is a world unit.
const char *const MAP =
    "define post\n"
    "box\nposition 0 0 0\nsize 2 2 10\nend\n"
    "enddef\n"
    "group post\n"
    "  shift 40 0 0 # the east post\n"
    "  tint 1 0 0 1\n"
    "end\n"
    "mesh\n"
    "  vertex -60 -10 0\n  vertex -40 -10 0\n  vertex -40 10 0\n  vertex -60 10 0\n"
    "  face\n    vertices 0 1 2 3\n  endface\n"
    "end\n"
    "arc\n  position 0 60 0\n  size 10 10 5\n  ratio 0.5\nend\n";

// The slots follow the order of the blocks in MAP, so these values index objs and go to
// select_object; ARC is last, which makes a duplicate land in slot ARC + 1.
enum { DEFINE, GROUP, MESH, ARC };

// Declared ahead because open_map saves the map once before the definition below.
std::string saved_map();

// The map as a save writes it before any change.
std::string unchanged;

void open_map()
{
    open_in_fresh_app(write_temp_file(MAP));
    camera.perspective = 0;
    redraw_map();
    unchanged = saved_map();
}

// Each call overwrites the same file, so a test keeps the returned string when it needs an earlier
// state.
std::string saved_map()
{
    std::string path = temp_dir() + "/placed.wsm";
    EXPECT_TRUE(write_map(path));
    return read_file(path);
}

// The saved map with one line replaced.
std::string map_with(const std::string &line, const std::string &replacement)
{
    std::string text = unchanged;
    // Only the first match is replaced, so the text passed in must pick out the right block. A
    // text that isn't found fails the check, and the replace then throws std::out_of_range, which
    // ends the test.
    size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return text.replace(at, line.size(), replacement);
}

void drag(std::pair<int, int> from, std::pair<int, int> to)
{
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, from.first, from.second, 0);
    send_motion(view.drawing_area, (from.first + to.first) / 2.0, (from.second + to.second) / 2.0,
                GDK_BUTTON1_MASK);
    send_motion(view.drawing_area, to.first, to.second, GDK_BUTTON1_MASK);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, to.first, to.second, 0);
}

} // namespace

TEST(KeptPlace, ListAndObjectEditShowWhereEachBlockStands)
{
    open_map();
    capture_stdout([] { select_object(GROUP); });
    EXPECT_EQ(entry_text(0), "post") << "a group is named by the define it places";
    EXPECT_EQ(spin_value(1, 0), 40);
    EXPECT_EQ(shown_row(GROUP)[4].substr(0, 3), "40.") << shown_row(GROUP)[4];
    capture_stdout([] { select_object(MESH); });
    EXPECT_EQ(spin_value(1, 0), -50) << "a mesh stands at the middle of its vertices";
    EXPECT_EQ(spin_value(1, 1), 0);
    capture_stdout([] { select_object(ARC); });
    EXPECT_EQ(spin_value(1, 1), 60);
}

TEST(KeptPlace, DraggingAGroupRewritesItsShiftAndNothingElse)
{
    open_map();
    capture_stdout([] { select_object(GROUP); });
    // The post's west edge, at x 38, dragged 16 units east: two grid steps.
    std::pair<int, int> edge = window_point_of(38, 0, 0);
    capture_stdout([&] { drag(edge, {edge.first + 16, edge.second}); });
    EXPECT_EQ(spin_value(1, 0), 56);
    EXPECT_EQ(saved_map(), map_with("  shift 40 0 0 # the east post\n",
                                    "  shift 56 0 0 # the east post\n"));
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(saved_map(), unchanged) << "one undo gives the group's lines back";
}

TEST(KeptPlace, NudgingAMeshGivesItATrailingShiftThatTheNextNudgeChanges)
{
    open_map();
    capture_stdout([] { select_object(MESH); });
    capture_stdout([] {
        send_key(GDK_Right, GDK_MOD1_MASK);
        send_key(GDK_Up, GDK_MOD1_MASK);
    });
    EXPECT_EQ(spin_value(1, 0), -42);
    EXPECT_EQ(spin_value(1, 1), 8);
    EXPECT_EQ(saved_map(), map_with("  endface\nend\n", "  endface\n  shift 8 8 0\nend\n"))
        << "no vertex line changes";
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(saved_map(), unchanged);
}

TEST(KeptPlace, ApplyWritesAnArcsPositionLine)
{
    open_map();
    capture_stdout([] { select_object(ARC); });
    set_spin_value(1, 0, 24);
    capture_stdout([] { cmd_apply(); });
    EXPECT_EQ(saved_map(), map_with("  position 0 60 0\n", "  position 24 60 0\n"));
}

TEST(KeptPlace, ApplyOfASizeOrARotationRewritesThePlacingLine)
{
    struct apply_case {
        const char *what;
        int slot, row, column;
        double value;
        const char *line, *rewritten;
    } cases[] = {
        {"a group's scale, added before its shift", GROUP, 2, 0, 3, "  shift 40 0 0",
         "  scale 3 1 1\n  shift 40 0 0"},
        {"a group's spin, added before its shift", GROUP, 3, 0, 90, "  shift 40 0 0",
         "  spin 90 0 0 1\n  shift 40 0 0"},
        {"an arc's size", ARC, 2, 2, 7, "  size 10 10 5\n", "  size 10 10 7\n"},
        {"an arc's rotation, added after its block line", ARC, 3, 0, 45, "arc\n",
         "arc\n  rotation 45\n"},
    };
    for (const apply_case &c : cases) {
        SCOPED_TRACE(c.what);
        open_map();
        capture_stdout([&] { select_object(c.slot); });
        set_spin_value(c.row, c.column, c.value);
        capture_stdout([] { cmd_apply(); });
        EXPECT_EQ(saved_map(), map_with(c.line, c.rewritten));
    }
}

TEST(KeptPlace, TurningAMeshKeepsItsMiddleAndGivesItATrailingSpin)
{
    open_map();
    capture_stdout([] { select_object(MESH); });
    capture_stdout([] { send_key(GDK_r); });
    EXPECT_NEAR(spin_value(1, 0), -50, 1e-4);
    EXPECT_NEAR(spin_value(1, 1), 0, 1e-4);
    EXPECT_EQ(spin_value(3, 0), 0) << "a mesh's rotation is always read as 0";
    std::string saved = saved_map();
    EXPECT_NE(saved.find("  endface\n  spin 15 0 0 1\n  shift "), std::string::npos)
        << saved;
}

TEST(KeptPlace, DuplicateAcrossXMirrorsAGroupsShiftAfterTheLastBlock)
{
    open_map();
    capture_stdout([] { select_object(GROUP); });
    capture_stdout([] { cmd_duplicate_x(); });
    ASSERT_EQ(doc.last, ARC + 1);
    EXPECT_EQ(doc.objs[doc.last]->pos[0], -40);
    // The copy's lines after the map's own text, set apart by a blank line.
    std::string copy = "\ngroup post\n  shift -40 0 0 # the east post\n  tint 1 0 0 1\nend\n";
    std::string saved = saved_map();
    ASSERT_GE(saved.size(), copy.size());
    EXPECT_EQ(saved.substr(saved.size() - copy.size()), copy) << saved;
    EXPECT_EQ(saved.substr(0, saved.size() - copy.size()), unchanged);
}

TEST(KeptPlace, DeleteAndUndoOfAMeshGiveItsLinesBack)
{
    open_map();
    capture_stdout([] { select_object(MESH); });
    capture_stdout([] { cmd_delete(); });
    EXPECT_EQ(saved_map().find("mesh"), std::string::npos);
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(saved_map(), unchanged);
}

TEST(KeptPlace, ADefineIsPlacedByItsGroupsAndSaysSo)
{
    open_map();
    capture_stdout([] { select_object(DEFINE); });
    // Cleared after the selection, so the text found below comes from the nudge.
    status_message("");
    capture_stdout([] { send_key(GDK_Right, GDK_MOD1_MASK); });
    EXPECT_NE(status_bar_text().find("placed by the groups"), std::string::npos) << status_bar_text();
    EXPECT_EQ(saved_map(), unchanged);
}

TEST(KeptPlace, AGroupOfTheExampleMapIsDraggedAndSaved)
{
    open_in_fresh_app(fixture("../../examples/meshes.wsm"));
    camera.perspective = 0;
    redraw_map();
    const std::string source = saved_map();
    const std::string shift = "  shift -160 160 0\n";
    int arch = -1;
    for (int i = 0; i <= doc.last; i++)
        if (doc.objs[i]->type == OBJ_GROUP && doc.objs[i]->pos[0] == -160 && doc.objs[i]->pos[1] == 160)
            arch = i;
    ASSERT_GE(arch, 0);
    capture_stdout([&] { select_object(arch); });
    // A pixel on the arch's outline, near where it stands.
    std::pair<int, int> centre = window_point_of(-160, 160, 0), on_outline{-1, -1};
    for (int dy = -40; dy <= 40 && on_outline.first < 0; dy++)
        for (int dx = -40; dx <= 40 && on_outline.first < 0; dx++) {
            std::vector<int> near = objects_at(centre.first + dx, centre.second + dy, 1);
            if (std::find(near.begin(), near.end(), arch) != near.end())
                on_outline = {centre.first + dx, centre.second + dy};
        }
    ASSERT_GE(on_outline.first, 0);
    capture_stdout([&] { drag(on_outline, {on_outline.first + 16, on_outline.second}); });
    std::string expected = source;
    size_t at = expected.find(shift);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, shift.size(), "  shift -144 160 0\n");
    EXPECT_EQ(saved_map(), expected);
}
