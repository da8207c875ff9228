// Working in a crowded map, through the X server: objects hidden are not
// drawn (read back from the frame), picked, framed or selected, and the list
// shows them marked and shows them again when chosen; kinds hidden and shown
// from View > Show; locked objects drawn in their own colour, refusing every
// change with a message and caught by nothing but the list; Select Same; and
// all of it kept for the map between runs, never a change of the map.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "app/hiding.h"
#include "app/seen_file.h"
#include "view/solid.h"
#include "world/visibility.h"

namespace {

// Three flat boxes of half-width 20 at x -200, 0 and 200 (slots 1, 2, 3,
// after the world), a pyramid under the middle one and a box far outside
// the world square; seen from straight above without perspective a window
// pixel is a world unit around (350, 250).
const char CROWD[] =
    "world\nsize 800\nend\n"
    "box\nname west\nposition -200 0 0\nsize 20 20 0\nend\n"
    "box\nname middle\nposition 0 0 0\nsize 20 20 0\nend\n"
    "box\nname east\nposition 200 0 0\nsize 20 20 0\nend\n"
    "pyramid\nposition 0 -150 0\nsize 20 20 0\nend\n"
    "box\nname far\nposition 3000 0 0\nsize 20 20 0\nend\n";
const int WEST = 1, MIDDLE = 2, EAST = 3, PYRAMID = 4, FAR = 5;

// The left edge of box slot, and of the pyramid, in the window.
int left_edge(int slot)
{
    return 350 + int(doc.objs[slot]->pos[0]) - 20;
}
const int BOX_ROW = 250, PYRAMID_ROW = 400;

// The map at path opened as the program opens one, the tool windows aside.
void open_map(const std::string &path)
{
    fresh_app();
    g.fname = path;
    capture_stdout([] { state_tick(nullptr); });
    move_aside(g.list_window, 1000);
    camera.perspective = 0;
    grid.shown = false;
    pump();
}

std::string open_crowd()
{
    std::string path = write_temp_file(CROWD, "crowd.wsm");
    open_map(path);
    return path;
}

unsigned drawn_at(int x, int y)
{
    redraw_map();
    pump();
    return frame_pixel(x, y);
}

void press(guint key, guint state = 0)
{
    capture_stdout([&] { send_key(key, state); });
}

void drag(std::pair<double, double> from, std::vector<std::pair<double, double>> path, guint state = 0)
{
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, from.first, from.second, state);
    for (auto [x, y] : path)
        send_motion(view.drawing_area, x, y, GDK_BUTTON1_MASK | state);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, path.back().first, path.back().second, state);
}

// A Ctrl+drag rectangle around the three boxes.
void rectangle_around_boxes()
{
    capture_stdout([] { drag({100, 200}, {{300, 250}, {600, 300}}, GDK_CONTROL_MASK); });
}

bool in_window(int slot)
{
    float p[3];
    transform_apply(camera.xform, doc.objs[slot]->pos, p);
    int x = -1, y = -1;
    return view_project_point(p, &x, &y) && x >= 0 && x < view.drawing_area->allocation.width &&
           y >= 0 && y < view.drawing_area->allocation.height;
}

// Whether the check item shows its kind shown, as it does once its menu opens.
bool checked(const char *label)
{
    GtkWidget *item = menu_item("View", label);
    GtkWidget *menu = gtk_widget_get_parent(item);
    gtk_widget_show(menu);
    bool active = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item));
    gtk_widget_hide(menu);
    return active;
}

void expect_unchanged_map()
{
    EXPECT_FALSE(map_modified()) << "the user's view is no change of the map";
    EXPECT_FALSE(can_undo());
    EXPECT_EQ(window_title().find('*'), std::string::npos) << window_title();
}

} // namespace

TEST(Crowded, AHiddenBoxIsNotDrawnPickedFramedOrSelected)
{
    open_crowd();
    capture_stdout([] { select_object(MIDDLE); });
    press(GDK_h, GDK_CONTROL_MASK);
    EXPECT_TRUE(selected_slots().empty()) << "a hidden object leaves the selection";
    EXPECT_EQ(drawn_at(left_edge(MIDDLE), BOX_ROW), bg_rgb());
    EXPECT_EQ(drawn_at(left_edge(WEST), BOX_ROW), fg_rgb());
    EXPECT_NE(status_bar_text().find("1 hidden"), std::string::npos) << status_bar_text();

    capture_stdout([] { send_click(view.drawing_area, left_edge(MIDDLE), BOX_ROW); });
    EXPECT_TRUE(selected_slots().empty()) << "a click on its place picks nothing";
    press(GDK_a, GDK_CONTROL_MASK);
    EXPECT_EQ(selected_slots(), (std::vector<int>{0, WEST, EAST, PYRAMID, FAR}));
    rectangle_around_boxes();
    EXPECT_EQ(selected_slots(), (std::vector<int>{WEST, EAST}));
    capture_stdout([] { select_object(WEST); });
    press(GDK_n);
    EXPECT_EQ(picked.primary, EAST) << "n passes over it";
    press(GDK_b);
    EXPECT_EQ(picked.primary, WEST) << "and so does b";

    // Home frames what is shown: hidden, the far box stays out of the window.
    capture_stdout([] { select_object(FAR); });
    press(GDK_h, GDK_CONTROL_MASK);
    press(GDK_Home);
    EXPECT_FALSE(in_window(FAR));
    press(GDK_h, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(seen.hidden_marks, 0) << "Show All";
    press(GDK_Home);
    EXPECT_TRUE(in_window(FAR));
    expect_unchanged_map();
}

TEST(Crowded, TheListMarksAHiddenRowAndChoosingItShowsItAgain)
{
    open_crowd();
    capture_stdout([] { select_object(EAST); });
    press(GDK_h, GDK_CONTROL_MASK | GDK_MOD1_MASK);
    EXPECT_EQ(selected_slots(), std::vector<int>{EAST}) << "Hide Others keeps the selection";
    EXPECT_EQ(listed_ids().size(), 6u) << "the list still shows every object";
    EXPECT_EQ(shown_row(MIDDLE)[2], "middle  (hidden)");
    EXPECT_EQ(shown_row(EAST)[2], "east");
    EXPECT_EQ(drawn_at(left_edge(MIDDLE), BOX_ROW), bg_rgb());

    capture_stdout([] { click_tree_row(list_tree_view(), MIDDLE); });
    EXPECT_EQ(selected_slots(), std::vector<int>{MIDDLE});
    EXPECT_FALSE(slot_hidden(MIDDLE));
    EXPECT_EQ(shown_row(MIDDLE)[2], "middle");
    EXPECT_EQ(drawn_at(left_edge(MIDDLE), BOX_ROW), 0xFF0000u) << "drawn again, selected";
    EXPECT_EQ(drawn_at(left_edge(WEST), BOX_ROW), bg_rgb()) << "the others stay hidden";
    expect_unchanged_map();
}

TEST(Crowded, AKindIsHiddenAndShownFromViewShow)
{
    open_crowd();
    capture_stdout([] { select_object(WEST); });
    activate("View", "Boxes");
    EXPECT_FALSE(checked("Boxes"));
    EXPECT_TRUE(checked("Pyramids"));
    EXPECT_TRUE(selected_slots().empty()) << "the selected box leaves the selection";
    for (int box : {WEST, MIDDLE, EAST})
        EXPECT_EQ(drawn_at(left_edge(box), BOX_ROW), bg_rgb()) << box;
    EXPECT_EQ(drawn_at(left_edge(PYRAMID), PYRAMID_ROW), fg_rgb());
    EXPECT_NE(status_bar_text().find("4 hidden"), std::string::npos) << status_bar_text();
    press(GDK_a, GDK_CONTROL_MASK);
    EXPECT_EQ(selected_slots(), (std::vector<int>{0, PYRAMID}));

    activate("View", "Boxes");
    EXPECT_TRUE(checked("Boxes"));
    for (int box : {WEST, MIDDLE, EAST})
        EXPECT_NE(drawn_at(left_edge(box), BOX_ROW), bg_rgb()) << box;
    EXPECT_EQ(status_bar_text().find("4 hidden"), std::string::npos) << status_bar_text();

    // Zones and links are the keys z and l, which the check items follow.
    EXPECT_TRUE(checked("Zones"));
    press(GDK_z);
    EXPECT_FALSE(checked("Zones"));
    EXPECT_FALSE(checked("Links"));
    press(GDK_l);
    EXPECT_TRUE(checked("Links"));
    // Show All shows the kinds hidden, and leaves the display toggles as they are.
    activate("View", "Boxes");
    press(GDK_h, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_TRUE(checked("Boxes"));
    EXPECT_FALSE(checked("Zones"));
    EXPECT_TRUE(checked("Links"));
    expect_unchanged_map();
}

namespace {

struct refused_case {
    const char *command;
    std::function<void()> run;
};

const refused_case refused[] = {
    {"drag", [] { drag({left_edge(MIDDLE), BOX_ROW}, {{left_edge(MIDDLE) + 9, 246}, {left_edge(MIDDLE) + 19, 240}}); }},
    {"nudge", [] { send_key(GDK_Right, GDK_MOD1_MASK); }},
    {"turn", [] { send_key(GDK_r); }},
    {"Delete", [] { send_key(GDK_Delete); }},
    {"Apply", [] { set_spin_value(1, 0, 40); cmd_apply(); }},
};

} // namespace

TEST(Crowded, ALockedBoxRefusesEveryChangeAndSaysSo)
{
    for (const refused_case &c : refused) {
        SCOPED_TRACE(c.command);
        open_crowd();
        capture_stdout([] { select_object(MIDDLE); });
        press(GDK_l, GDK_CONTROL_MASK);
        EXPECT_EQ(selected_slots(), std::vector<int>{MIDDLE}) << "a locked object stays selected";
        const map_object before = *doc.objs[MIDDLE];
        Transform view_before = camera.xform;
        capture_stdout(c.run);
        pump();
        EXPECT_TRUE(same_object(*doc.objs[MIDDLE], before));
        EXPECT_NE(status_bar_text().find("locked: unlock it to change it"), std::string::npos)
            << status_bar_text();
        EXPECT_EQ(std::memcmp(camera.xform.m, view_before.m, sizeof view_before.m), 0)
            << "a press on the selected object does not turn the view";
        expect_unchanged_map();
    }
}

TEST(Crowded, ALockedBoxIsTintedAndCaughtOnlyByTheList)
{
    open_crowd();
    capture_stdout([] { select_slots({WEST, MIDDLE}, MIDDLE); });
    press(GDK_l, GDK_CONTROL_MASK);
    press(GDK_Escape);
    EXPECT_EQ(drawn_at(left_edge(MIDDLE), BOX_ROW), LOCKED_RGB);
    EXPECT_EQ(drawn_at(left_edge(EAST), BOX_ROW), fg_rgb());
    EXPECT_NE(status_bar_text().find("2 locked"), std::string::npos) << status_bar_text();
    EXPECT_EQ(shown_row(MIDDLE)[2], "middle  (locked)");

    capture_stdout([] { send_click(view.drawing_area, left_edge(MIDDLE), BOX_ROW); });
    EXPECT_TRUE(selected_slots().empty()) << "not picked in the map";
    rectangle_around_boxes();
    EXPECT_EQ(selected_slots(), std::vector<int>{EAST}) << "nor caught by a rectangle";
    press(GDK_a, GDK_CONTROL_MASK);
    EXPECT_EQ(selected_slots(), (std::vector<int>{0, EAST, PYRAMID, FAR})) << "nor by Ctrl+A";

    // Chosen in the list it is selected, to be unlocked.
    capture_stdout([] { click_tree_row(list_tree_view(), MIDDLE); });
    EXPECT_EQ(selected_slots(), std::vector<int>{MIDDLE});
    activate("View", "Unlock Selected");
    EXPECT_FALSE(slot_locked(MIDDLE));
    EXPECT_TRUE(slot_locked(WEST));
    press(GDK_l, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(seen.locked_marks, 0) << "Unlock All";
    capture_stdout([] { send_click(view.drawing_area, left_edge(WEST), BOX_ROW); });
    EXPECT_EQ(selected_slots(), std::vector<int>{WEST});
    expect_unchanged_map();
}

TEST(Crowded, ATeleportersLockedLinkStaysWhenItIsDeleted)
{
    open_map(write_temp_file("teleporter\nname a\nposition 0 0 0\nsize 5 5 5\nend\n"
                             "teleporter\nname b\nposition 50 0 0\nsize 5 5 5\nend\n"
                             "link\nfrom 0\nto 2\nend\n",
                             "gates.wsm"));
    capture_stdout([] { select_object(2); });
    press(GDK_l, GDK_CONTROL_MASK);
    capture_stdout([] { select_object(0); });
    capture_stdout(cmd_delete);
    EXPECT_TRUE(doc.objs[0]->deleted);
    EXPECT_FALSE(doc.objs[2]->deleted) << "a command that would change it leaves it";
}

namespace {

// Materials, meshes naming them on their faces and their own lines, a box
// with one and a box with none; the middle mesh hidden is passed over.
const char MATERIALS[] =
    "material\nname stone\ndiffuse 0.5 0.5 0.5 1\nend\n"
    "material\nname moss\ndiffuse 0 1 0 1\nend\n"
    "mesh\nname a\nvertex 0 0 0\nvertex 10 0 0\nvertex 10 10 0\n"
    "face\nvertices 0 1 2\nmatref stone\nendface\nend\n"
    "mesh\nname b\nmatref moss\nvertex 0 20 0\nvertex 10 20 0\nvertex 10 30 0\n"
    "face\nvertices 0 1 2\nendface\nend\n"
    "mesh\nname c\nvertex 0 40 0\nvertex 10 40 0\nvertex 10 50 0\n"
    "face\nvertices 0 1 2\n  MATREF stone # the quay's\nendface\n"
    "face\nvertices 2 1 0\nmatref moss\nendface\nend\n"
    "mesh\nname d\nvertex 0 60 0\nvertex 10 60 0\nvertex 10 70 0\n"
    "face\nvertices 0 1 2\nmatref stone\nendface\nend\n"
    "box\nposition 50 50 0\nsize 5 5 5\nmatref stone\nend\n"
    "box\nposition -50 50 0\nsize 5 5 5\nend\n";

} // namespace

TEST(Crowded, SelectSameMaterialAmongMeshes)
{
    const struct {
        int source;
        const char *item;
        std::vector<int> want;
    } cases[] = {
        {2, "Material", {2, 4, 6}},
        {3, "Material", {3, 4}},
        {4, "Material", {2, 3, 4, 6}},
        {2, "Kind", {2, 3, 4}},
        {7, "Material", {7}},  // names none: the selection stays
    };
    std::string path = write_temp_file(MATERIALS, "quay.wsm");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " " + c.item);
        open_map(path);
        capture_stdout([] { select_object(5); });
        press(GDK_h, GDK_CONTROL_MASK);
        capture_stdout([&] { select_object(c.source); });
        activate("Edit", c.item);
        EXPECT_EQ(selected_slots(), c.want);
        EXPECT_EQ(listed_selection(), c.want) << "shown as any other selection";
        expect_unchanged_map();
    }
}

TEST(Crowded, HiddenAndLockedAreKeptForTheMapBetweenRuns)
{
    std::string path = open_crowd();
    capture_stdout([] { select_object(MIDDLE); });
    press(GDK_h, GDK_CONTROL_MASK);
    capture_stdout([] { select_object(EAST); });
    press(GDK_l, GDK_CONTROL_MASK);
    activate("View", "Pyramids");
    expect_unchanged_map();
    // The program ends; the next run opens the map again.
    seen_keep_now();
    open_map(path);
    EXPECT_TRUE(slot_hidden(MIDDLE));
    EXPECT_TRUE(slot_locked(EAST));
    EXPECT_TRUE(slot_hidden(PYRAMID));
    EXPECT_FALSE(slot_hidden(WEST) || slot_locked(WEST));
    EXPECT_EQ(drawn_at(left_edge(MIDDLE), BOX_ROW), bg_rgb());
    EXPECT_NE(status_bar_text().find("2 hidden, 1 locked"), std::string::npos) << status_bar_text();
    expect_unchanged_map();

    // Saved without the west box, the map holds each object a place sooner.
    capture_stdout([] { select_object(WEST); });
    capture_stdout(cmd_delete);
    g.ofname = path;
    g.have_ofname = 1;
    capture_stdout(save_map);
    seen_keep_now();
    open_map(path);
    ASSERT_EQ(doc.objs[WEST]->name, "middle");
    EXPECT_TRUE(slot_hidden(WEST));
    EXPECT_TRUE(slot_locked(MIDDLE));
    EXPECT_TRUE(slot_hidden(EAST)) << "the pyramid, by its kind";

    // A map changed elsewhere keeps only the marks whose objects are still there.
    std::ofstream(path) << "world\nsize 800\nend\npyramid\nend\nbox\nend\n";
    open_map(path);
    EXPECT_FALSE(slot_bears(1, MARK_HIDDEN)) << "a pyramid now stands there";
    EXPECT_TRUE(slot_locked(2));
    // Nothing set aside any more: nothing is kept.
    press(GDK_l, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    press(GDK_h, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    seen_keep_now();
    EXPECT_FALSE(g_file_test(seen_file_path(path).c_str(), G_FILE_TEST_EXISTS));
}

TEST(Crowded, NoCommandOfTheViewMarksTheMapChanged)
{
    const struct {
        const char *name;
        std::function<void()> run;
    } commands[] = {
        {"Hide Selected", hide_selected}, {"Hide Others", hide_others}, {"Show All", show_all},
        {"Lock Selected", lock_selected}, {"Unlock Selected", unlock_selected},
        {"Unlock All", unlock_all},       {"a kind", [] { toggle_kind(KIND_MESHES); }},
    };
    std::string path = open_crowd();
    std::string saved = read_file(path);
    capture_stdout([] { select_object(MIDDLE); });
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        capture_stdout(c.run);
        expect_unchanged_map();
    }
    seen_keep_now();
    EXPECT_EQ(read_file(path), saved) << "nothing is written into the map";
}

TEST(Crowded, TheSolidViewLeavesOutHiddenFacesAndTintsLockedOnes)
{
    open_crowd();
    if (!solid.on)
        solid_toggle();
    ASSERT_TRUE(solid_shown()) << solid.why;
    press(GDK_Escape);
    // The middles of the three boxes, their faces in one colour.
    const int west = 150, middle = 350, east = 550;
    unsigned face = drawn_at(west, BOX_ROW);
    ASSERT_NE(face, bg_rgb());
    ASSERT_EQ(drawn_at(east, BOX_ROW), face);
    for (auto [slot, key] : {std::pair{MIDDLE, GDK_h}, std::pair{EAST, GDK_l}}) {
        capture_stdout([slot] { select_object(slot); });
        press(key, GDK_CONTROL_MASK);
    }
    press(GDK_Escape);
    EXPECT_EQ(drawn_at(middle, BOX_ROW), bg_rgb()) << "no face of a hidden box";
    unsigned tinted = drawn_at(east, BOX_ROW);
    EXPECT_NE(tinted, face) << "a locked box's faces take a tint";
    EXPECT_NE(tinted, bg_rgb());
    capture_stdout([] { send_click(view.drawing_area, 550, BOX_ROW); });
    EXPECT_TRUE(selected_slots().empty()) << "a click on a locked face picks nothing";
    press(GDK_l, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(drawn_at(east, BOX_ROW), face) << "unlocked, its colour again";
    solid_toggle();
}
