// Working on several objects at once, as a user does it through the X
// server: Ctrl+click and a Ctrl+drag rectangle make the set, the list and the
// map show the same set, and Delete, Duplicate, the drag, the nudges and the
// turns act on all of it as one undo step.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "world/selection_set.h"
#include "editor/editor.h"

namespace {

// The three flat boxes, the first one selected.
void three_boxes()
{
    three_flat_boxes();
    select_object(0);
}

int left_edge(int slot)
{
    return 350 + int(doc.objs[slot]->pos[0]) - 20;
}

void ctrl_click(int slot)
{
    send_click(view.drawing_area, left_edge(slot), 250, 1, GDK_CONTROL_MASK);
}

void expect_selection(std::vector<int> slots, int primary)
{
    EXPECT_EQ(selected_slots(), slots);
    EXPECT_EQ(picked.primary, primary);
    EXPECT_EQ(listed_selection(), slots) << "the list shows the same set";
}

} // namespace

TEST(MultiSelect, CtrlClickAddsAndRemovesAndTheLastPickedIsPrimary)
{
    three_boxes();
    ctrl_click(2);
    expect_selection({0, 2}, 2);
    EXPECT_EQ(spin_value(1, 0), 200) << "Object Edit shows the primary object";
    ctrl_click(1);
    expect_selection({0, 1, 2}, 1);
    ctrl_click(1);
    expect_selection({0, 2}, 2);
    // All selected objects are drawn in the selection's colour.
    redraw_map();
    EXPECT_EQ(frame_pixel(left_edge(0), 250), 0xFF0000u);
    EXPECT_EQ(frame_pixel(left_edge(2), 250), 0xFF0000u);
    EXPECT_EQ(frame_pixel(left_edge(1), 250), fg_rgb());
    // A plain click makes a set of one again.
    send_click(view.drawing_area, left_edge(1), 250);
    expect_selection({1}, 1);
}

TEST(MultiSelect, AllNoneAndInvert)
{
    three_boxes();
    send_key(GDK_a, GDK_CONTROL_MASK);
    expect_selection({0, 1, 2}, 0);
    send_key(GDK_a, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    expect_selection({}, -1);
    select_object(1);
    send_key(GDK_i, GDK_CONTROL_MASK);
    expect_selection({0, 2}, 2);
    send_key(GDK_Escape);
    expect_selection({}, -1);
    // With nothing selected the commands of one object do nothing.
    std::string out = capture_stdout(cmd_duplicate);
    EXPECT_EQ(doc.last, 2) << out;
}

TEST(MultiSelect, ARectangleSelectsWhatLiesInsideOrWithShiftWhatItTouches)
{
    struct {
        const char *name;
        guint shift;
        int x0, x1;
        std::vector<int> want;
    } cases[] = {
        {"around the first two", 0, 100, 400, {0, 1}},
        {"half over the second", 0, 100, 350, {0}},
        {"half over the second, touching", GDK_SHIFT_MASK, 100, 350, {0, 1}},
        {"empty space", 0, 600, 690, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        three_boxes();
        guint state = GDK_CONTROL_MASK | c.shift;
        send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, c.x0, 200, state);
        send_motion(view.drawing_area, (c.x0 + c.x1) / 2, 250, GDK_BUTTON1_MASK | state);
        send_motion(view.drawing_area, c.x1, 300, GDK_BUTTON1_MASK | state);
        send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, c.x1, 300, state);
        EXPECT_EQ(selected_slots(), c.want);
        EXPECT_EQ(listed_selection(), c.want);
    }
    // Esc during the drag drops the rectangle and keeps the selection.
    three_boxes();
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, 100, 200, GDK_CONTROL_MASK);
    send_motion(view.drawing_area, 400, 300, GDK_BUTTON1_MASK | GDK_CONTROL_MASK);
    send_key(GDK_Escape);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, 400, 300, GDK_CONTROL_MASK);
    EXPECT_EQ(selected_slots(), std::vector<int>{0});
}

TEST(MultiSelect, TheListsRowsMakeTheSetToo)
{
    three_boxes();
    GtkTreeModel *model = gtk_tree_view_get_model(list_tree_view());
    GtkTreeIter iter;
    // What a Shift+click on the third row leaves: all three rows selected.
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &iter, nullptr, 2));
    GtkTreePath *path = gtk_tree_model_get_path(model, &iter);
    gtk_tree_view_set_cursor(list_tree_view(), path, nullptr, FALSE);
    gtk_tree_path_free(path);
    gtk_tree_selection_select_all(listbox.selection);
    expect_selection({0, 1, 2}, 2);
    // A search keeps the set; the map still shows it all.
    gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "box");
    pump();
    EXPECT_EQ(selected_slots(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(listed_selection(), (std::vector<int>{0, 1, 2}));
}

TEST(MultiSelect, CommandsActOnTheWholeSetAsOneStep)
{
    three_boxes();
    ctrl_click(1);
    // A drag on the primary outline moves both; one undo puts both back.
    const int x = left_edge(1);
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, x, 250);
    send_motion(view.drawing_area, x + 8, 250, GDK_BUTTON1_MASK);
    send_motion(view.drawing_area, x + 16, 242, GDK_BUTTON1_MASK);
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, x + 16, 242);
    EXPECT_EQ(doc.objs[0]->pos[0], -184);
    EXPECT_EQ(doc.objs[1]->pos[0], 16);
    EXPECT_EQ(doc.objs[1]->pos[1], 8);
    EXPECT_EQ(doc.objs[2]->pos[0], 200) << "not selected";
    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(doc.objs[0]->pos[0], -200);
    EXPECT_EQ(doc.objs[1]->pos[0], 0);

    // Alt+Right nudges both.
    send_key(GDK_Right, GDK_MOD1_MASK);
    EXPECT_EQ(doc.objs[0]->pos[0], -192);
    EXPECT_EQ(doc.objs[1]->pos[0], 8);
    send_key(GDK_z, GDK_CONTROL_MASK);

    // A turn goes round the middle of the two outlines' box, x -100.
    send_key(GDK_a);
    send_key(GDK_a);
    EXPECT_EQ(grid.turn_step, 90);
    send_key(GDK_r);
    EXPECT_NEAR(doc.objs[0]->pos[0], -100, 1e-4);
    EXPECT_NEAR(doc.objs[0]->pos[1], -100, 1e-4);
    EXPECT_NEAR(doc.objs[1]->pos[1], 100, 1e-4);
    EXPECT_EQ(doc.objs[0]->rot, 90);
    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(doc.objs[0]->pos[1], 0);

    // Duplicate: the copies are the selection; Delete takes both at once.
    capture_stdout(cmd_duplicate);
    EXPECT_EQ(doc.last, 4);
    expect_selection({3, 4}, 4);
    EXPECT_EQ(doc.objs[3]->pos[0], -200);
    // The Delete key of the keyboard, as the button.
    capture_stdout([] { send_key(GDK_Delete); });
    EXPECT_TRUE(doc.objs[3]->deleted && doc.objs[4]->deleted);
    EXPECT_FALSE(doc.objs[0]->deleted);
    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_FALSE(doc.objs[3]->deleted || doc.objs[4]->deleted);
    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(doc.last, 2);
}

TEST(MultiSelect, ApplyWritesOnlyTheChangedFieldsToEveryObject)
{
    three_boxes();
    doc.objs[2]->pos[1] = 4;
    doc.objs[2]->size[2] = 7;
    ctrl_click(2);
    auto mixed = [](int r, int c) { return edit_field_mixed(edit_field_of(FIELD_SPIN, r, c)); };
    EXPECT_TRUE(mixed(1, 0)) << "x differs";
    EXPECT_TRUE(mixed(1, 1)) << "y differs";
    EXPECT_FALSE(mixed(1, 2)) << "z is shared";
    EXPECT_FALSE(mixed(2, 0)) << "the width is shared";
    EXPECT_TRUE(mixed(2, 2));
    // Object Edit shows the primary object, the last picked.
    EXPECT_EQ(spin_value(1, 1), 4);

    set_spin_value(1, 0, 55);
    capture_stdout(cmd_apply);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.objs[i]->pos[0], 55);
        EXPECT_EQ(doc.objs[i]->size[0], 20);
    }
    EXPECT_EQ(doc.objs[0]->pos[1], 0) << "a field left alone keeps each object's value";
    EXPECT_EQ(doc.objs[2]->pos[1], 4);
    EXPECT_EQ(doc.objs[0]->size[2], 0);
    EXPECT_EQ(doc.objs[2]->size[2], 7);
    EXPECT_EQ(doc.objs[1]->pos[0], 0) << "not selected";
    EXPECT_FALSE(mixed(1, 0)) << "now shared";
    EXPECT_TRUE(mixed(1, 1));

    send_key(GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(doc.objs[0]->pos[0], -200);
    EXPECT_EQ(doc.objs[2]->pos[0], 200);
    // One object again: no field is mixed.
    select_object(1);
    EXPECT_FALSE(mixed(1, 0));
}

TEST(MultiSelect, TheStatusBarSaysHowManyAndTheirBox)
{
    three_boxes();
    doc.objs[2]->size[2] = 6;
    ctrl_click(2);
    EXPECT_NE(status_bar_text().find("2 objects selected, from -220 -20 0 to 220 20 6"),
              std::string::npos)
        << status_bar_text();
    send_key(GDK_Escape);
    EXPECT_NE(status_bar_text().find("nothing selected"), std::string::npos);
}

// Deleting several objects takes the links that join a teleporter among them,
// as deleting each alone does, unless a live duplicate carries them on.
TEST(MultiSelect, DeletingManyTakesTheLinksOfTheirTeleporters)
{
    fresh_app();
    for (int n = 1; n <= 3; n++) {
        map_object &t = add_box(100.0f * n, 0, 0);
        t.type = OBJ_TELEPORTER;
        t.tele_num = n;
    }
    auto link = [](int from, int to) {
        map_object &l = add_box(0, 0, 0);
        l.type = OBJ_LINK;
        l.from = from;
        l.to = to;
    };
    link(0, 2);  // 3: teleporter 1 to teleporter 2
    link(4, 5);  // 4: teleporter 3 to itself
    link(1, 3);  // 5: teleporter 1 to teleporter 2, the other faces
    add_box(-100, 0, 0);  // 6
    finish_load();
    select_slots({0, 6}, 6);
    capture_stdout(cmd_delete);
    std::vector<int> gone;
    for (int i = 0; i <= doc.last; i++)
        if (doc.objs[i]->deleted)
            gone.push_back(i);
    EXPECT_EQ(gone, (std::vector<int>{0, 3, 5, 6}));
    send_key(GDK_z, GDK_CONTROL_MASK);
    for (int i = 0; i <= doc.last; i++)
        EXPECT_FALSE(doc.objs[i]->deleted) << i;

    // A duplicate of teleporter 1 stays: its links stay with it.
    select_object(0);
    capture_stdout(cmd_duplicate);
    select_slots({0, 6}, 6);
    capture_stdout(cmd_delete);
    EXPECT_FALSE(doc.objs[3]->deleted);
    EXPECT_FALSE(doc.objs[5]->deleted);
}

// Thousands of objects at once keep every value through a Delete and its
// undo, and the list shows every row again, through a search as well.
TEST(MultiSelect, ManyObjectsComeBackExactlyAfterDeleteAndUndo)
{
    for (bool searching : {false, true}) {
        SCOPED_TRACE(searching ? "while searching" : "the whole list");
        fresh_app();
        for (int n = 0; n < 1200; n++) {
            map_object &o = add_box(n * 0.37f - 100, n % 7 * 1.1f, n % 3, 1 + n % 5, 2, 3);
            o.rot = float(n % 360);
        }
        finish_load();
        std::vector<map_object> before;
        for (int i = 0; i <= doc.last; i++)
            before.push_back(*doc.objs[i]);
        if (searching)
            gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "bo");
        capture_stdout([] {
            send_key(GDK_a, GDK_CONTROL_MASK);
            send_key(GDK_Delete);
        });
        EXPECT_TRUE(listed_ids().empty());
        EXPECT_TRUE(shown_ids().empty());
        capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
        for (int i = 0; i <= doc.last; i++)
            ASSERT_TRUE(same_object(*doc.objs[i], before[i])) << i;
        EXPECT_EQ(shown_ids().size(), before.size());
        EXPECT_EQ(selected_slots().size(), before.size()) << "the set comes back selected";
        EXPECT_EQ(listed_selection().size(), before.size());
    }
}
