// Selecting an object, whichever way it comes (a key, a click in the map or
// in the Object List, a command, an undo): the list row, Object Edit and the
// map all show it, Object Edit filled once and the map drawn once.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <functional>
#include <string>

#include "app_support.h"
#include "editor/editor.h"
#include "editor_support.h"
#include "render_support.h"

namespace {

// The three flat boxes, the middle one selected.
void three_boxes()
{
    three_flat_boxes();
    capture_stdout([] { select_object(1); });
}

void press(int button)
{
    gtk_button_clicked(GTK_BUTTON(entrybox.button[button]));
}

// A click on a row of the Object List.
void click_list_row(int row)
{
    click_tree_row(list_tree_view(), row);
}

// How many segments one act draws in the selection's colour: a box's twelve
// edges for each redraw that shows it selected. (A click's picking also
// passes the segments near the pointer, those of an object not yet selected.)
struct selected_edges {
    static inline int drawn;
    selected_edges()
    {
        drawn = 0;
        render_record.segment = [](GdkGC *gc, int, int, int, int) { drawn += gc == view.gc_red; };
    }
    ~selected_edges() { render_record.segment = nullptr; }
};

struct selecting_case {
    const char *way;
    std::function<void()> before;  // not counted
    std::function<void()> act;
    int selected;
    std::string log;
};

const int NEW_OBJECT = 0, DUPLICATE = 2, APPLY = 5;

const selecting_case selecting_cases[] = {
    {"the key n", nullptr, [] { send_key(GDK_n); }, 2, "Selected id => 2\n"},
    {"the key b", nullptr, [] { send_key(GDK_b); }, 0, "Selected id => 0\n"},
    {"a click on an outline in the map",
     nullptr, [] { send_click(view.drawing_area, 350 - 200 - 20, 250); }, 0,
     "Selected id => 0\n"},
    {"a click on a row of the Object List", nullptr, [] { click_list_row(2); }, 2, ""},
    {"New Object", nullptr, [] { press(NEW_OBJECT); }, 3, "Added Object\nSelected id => 3\n"},
    {"Duplicate", nullptr, [] { press(DUPLICATE); }, 3,
     "Duplicated Object\nSelected id => 3\n"},
    {"Apply", nullptr, [] { press(APPLY); }, 1, "Applyed Changes\nReplacing 1 with new values\n"},
    {"Undo", [] { press(NEW_OBJECT); }, [] { gtk_button_clicked(GTK_BUTTON(entrybox.undo_button)); },
     1, "Undone: New Object\nRemoved object 3\nSelected id => 1\n"},
};

}  // namespace

TEST(Selecting, EveryWayFillsObjectEditOnceAndDrawsTheMapOnce)
{
    for (const selecting_case &c : selecting_cases) {
        SCOPED_TRACE(c.way);
        three_boxes();
        if (c.before)
            capture_stdout(c.before);
        long fills = edit_fill_count;
        selected_edges edges;
        EXPECT_EQ(capture_stdout(c.act), c.log);

        EXPECT_EQ(edit_fill_count - fills, 1);
        EXPECT_EQ(picked.primary, c.selected);
        EXPECT_EQ(selected_row_id(), c.selected);
        EXPECT_TRUE(edit_shows(c.selected));
        EXPECT_EQ(spin_value(1, 0), doc.objs[c.selected]->pos[0]);
        EXPECT_EQ(edges.drawn, 12) << "one redraw";
    }
}

// Moved here with the selection from list_select: the row, picked.primary, the
// editor and the line, and the row's "changed" only when it was not selected.
TEST(Selecting, SelectObjectSelectsTheRowFillsTheEditorAndPrints)
{
    fresh_app();
    for (int k = 0; k < 3; k++)
        add_box(100.0f * k, 0, 0);
    finish_load();
    signal_count changed(listbox.selection, "changed");

    std::string log = capture_stdout([] { select_object(2); });
    EXPECT_EQ(log, "Selected id => 2\n");
    EXPECT_EQ(picked.primary, 2);
    EXPECT_EQ(selected_row_id(), 2);
    EXPECT_EQ(changed.n, 1);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 200.0);

    // The row is already selected: no second "changed", one line.
    set_spin_value(1, 0, 1);
    log = capture_stdout([] { select_object(2); });
    EXPECT_EQ(log, "Selected id => 2\n");
    EXPECT_EQ(changed.n, 1);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 200.0);
}

// A change typed into Object Edit and not applied is not lost when the user
// selects another object: it is applied first, as an undo step of its own.
// Esc in the field drops it instead.
TEST(UnappliedChanges, AreAppliedBeforeTheSelectionMovesAndEscDropsThem)
{
    three_boxes();
    set_spin_value(1, 1, 42);
    long before = undo_state();
    std::string out = capture_stdout([] { send_key(GDK_n); });
    EXPECT_EQ(out, "Applyed Changes\nReplacing 1 with new values\nSelected id => 2\n");
    EXPECT_EQ(doc.objs[1]->pos[1], 42);
    EXPECT_EQ(picked.primary, 2);
    EXPECT_NE(undo_state(), before) << "the Apply is a step of its own";
    EXPECT_DOUBLE_EQ(spin_value(1, 1), 0) << "Object Edit shows the new selection";
    EXPECT_NE(status_bar_text().find("The change typed into Object Edit was applied first"),
              std::string::npos)
        << status_bar_text();

    // Esc in the field: the object's value is back, nothing is left to apply.
    set_spin_value(1, 1, 7);
    EXPECT_TRUE(edit_has_unapplied());
    gtk_widget_grab_focus(entrybox.spinbutton[1][1]);
    send_key(GDK_Escape, 0, g.edit_window);
    EXPECT_FALSE(edit_has_unapplied());
    EXPECT_DOUBLE_EQ(spin_value(1, 1), 0);
    out = capture_stdout([] { send_key(GDK_b); });
    EXPECT_EQ(out, "Selected id => 1\n");
    EXPECT_EQ(doc.objs[2]->pos[1], 0);
}

namespace {

// Whether row lies wholly in the part of the Object List's rows in sight.
bool row_in_sight(int row)
{
    GtkTreeView *tree = list_tree_view();
    GdkRectangle cell, seen;
    GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_get_background_area(tree, path, nullptr, &cell);
    gtk_tree_path_free(path);
    gtk_tree_view_get_visible_rect(tree, &seen);
    int top = 0;
    gtk_tree_view_convert_bin_window_to_tree_coords(tree, 0, cell.y, nullptr, &top);
    return top >= seen.y && top + cell.height <= seen.y + seen.height;
}

} // namespace

// 300 objects, the last one alone in the middle of the view: a selection in
// the map, by a key or of a set brings its (primary) row into sight.
TEST(Selecting, TheListScrollsToTheSelectedRow)
{
    fresh_app();
    for (int k = 0; k < 299; k++)
        add_box(5000 + 10.0f * k, 5000, 0, 2, 2, 0);
    add_box(0, 0, 0, 20, 20, 0);
    finish_load();
    camera.perspective = 0;
    redraw_map();
    ASSERT_TRUE(pump_until([] { return row_in_sight(0); }));
    ASSERT_FALSE(row_in_sight(299));

    capture_stdout([] { send_click(view.drawing_area, 350 + 20, 250); });
    ASSERT_EQ(picked.primary, 299);
    EXPECT_TRUE(pump_until([] { return row_in_sight(299); })) << "a click in the map";

    capture_stdout([] { select_object(0); });
    ASSERT_TRUE(pump_until([] { return row_in_sight(0); }));
    capture_stdout([] { send_key(GDK_b); });  // from 0 it stays at 0
    capture_stdout([] { select_object(150); });
    EXPECT_TRUE(pump_until([] { return row_in_sight(150); })) << "select_object";
    capture_stdout([] { send_key(GDK_n); });
    EXPECT_TRUE(pump_until([] { return row_in_sight(151); })) << "the key n";

    capture_stdout([] { select_slots({3, 280}, 280); });
    EXPECT_TRUE(pump_until([] { return row_in_sight(280); })) << "a set's primary row";
}
