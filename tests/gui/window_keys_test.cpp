// The main window's keys for the tool windows: e and v hide and show them, and
// n and b step the selection that the Object List and Object Edit follow.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <string>

#include "app_support.h"
#include "editor_support.h"
#include "key_support.h"
#include "list/list.h"
#include "editor/editor.h"

namespace {

// The x of the position the Object Edit window shows, or -1 before it is built.
double editor_x()
{
    // Before the window is built the spin button is null; GTK would answer a null widget with a
    // warning and 0, which could pass for a real position.
    return entrybox.spinbutton[1][0]
               ? gtk_spin_button_get_value(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]))
               : -1;
}

TEST(WindowKeys, ETwiceHidesAndShowsTheObjectEditWindow)
{
    fresh_app();
    ASSERT_TRUE(g.edit_window);
    GtkWidget *window = g.edit_window;
    ASSERT_TRUE(gtk_widget_get_visible(window));
    send_key(GDK_e);
    EXPECT_FALSE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.edit_shown, 0);
    send_key(GDK_e);
    EXPECT_TRUE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.edit_shown, 1);
    // Showing alone would also pass with a rebuilt window, so the pointer saved before the first e
    // is compared.
    EXPECT_EQ(g.edit_window, window) << "shown again, not built again";
}

TEST(WindowKeys, EBringsBackAnEditWindowClosedByTheUser)
{
    fresh_app();
    GtkWidget *window = nullptr;
    // The pointer starts null and is filled only through its address, so the assertion after the
    // close tests what the watch left there; a plain copy would stay non-null even after a
    // destroy.
    watch_widget(g.edit_window, &window);
    send_delete(g.edit_window);
    pump();
    ASSERT_TRUE(window) << "closing hides, never destroys";
    EXPECT_FALSE(gtk_widget_get_visible(window));
    send_key(GDK_e);
    EXPECT_TRUE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.edit_shown, 1);
}

TEST(WindowKeys, VHidesAndShowsTheObjectListWindowOnceThereIsOne)
{
    fresh_app();
    ASSERT_EQ(g.list_window, nullptr);
    send_key(GDK_v);
    EXPECT_EQ(g.list_window, nullptr) << "no map yet: nothing to show";
    // With no window to hide, v must leave the flag at 1: the first v after the load is expected
    // to hide the list, not to show it.
    EXPECT_EQ(g.list_shown, 1);

    add_box(0, 0, 0);
    finish_load();
    ASSERT_TRUE(g.list_window);
    GtkWidget *window = g.list_window;
    send_key(GDK_v);
    EXPECT_FALSE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.list_shown, 0);
    send_key(GDK_v);
    EXPECT_TRUE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.list_shown, 1);

    send_delete(window);
    pump();
    ASSERT_EQ(g.list_window, window) << "closing hides, never destroys";
    EXPECT_FALSE(gtk_widget_get_visible(window));
    send_key(GDK_v);
    EXPECT_TRUE(gtk_widget_get_visible(window));
    EXPECT_EQ(g.list_shown, 1);
}

TEST(SelectKeys, NAndBStepWithinTheMapAndTheListAndEditorFollow)
{
    // Each case sets its own start, so none depends on the one before. At the ends the step stops
    // instead of wrapping: n on 2 stays at 2 and b on 0 stays at 0, yet both still select and log.
    struct {
        int from;
        guint key;
        int to;
    } cases[] = {
        {0, GDK_n, 1}, {1, GDK_n, 2}, {2, GDK_n, 2}, {2, GDK_b, 1}, {1, GDK_b, 0}, {0, GDK_b, 0},
    };
    three_boxes();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + gdk_keyval_name(c.key));
        picked.primary = c.from;
        // With no row selected beforehand, the row found afterwards must come from the key, even
        // in the end cases where picked.primary does not change.
        gtk_tree_selection_unselect_all(listbox.selection);
        // A value no object has, as if a fill had put it there (nothing unapplied).
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]), 999);
        edit_marks_reset();
        std::string out = capture_stdout([&] { send_key(c.key); });
        EXPECT_EQ(picked.primary, c.to);
        EXPECT_EQ(out, "Selected id => " + std::to_string(c.to) + "\n");
        EXPECT_EQ(selected_row_id(), c.to);
        EXPECT_EQ(editor_x(), doc.objs[c.to]->pos[0]) << "the editor shows the object";
    }
}

// The new selection and the key's own redraw make one frame, not two.
TEST(SelectKeys, NAndBRedrawTheMapOnce)
{
    three_boxes();
    // Static, so that the hook below can count into it without a capture; it therefore has to be
    // cleared for each key.
    static int red;
    for (guint key : {GDK_n, GDK_n, GDK_b}) {
        SCOPED_TRACE(gdk_keyval_name(key));
        redraw_count count;
        red = 0;
        render_record.segment = [](GdkGC *gc, int, int, int, int) {
            redraw_count::segments++;
            red += gc == view.gc_red;
        };
        capture_stdout([&] { send_key(key); });
        // A box has 12 edges, so three boxes make 36 segments; a second frame would bring the
        // count to 72. The 12 in red are the edges of one box.
        EXPECT_EQ(count.segments, 36) << "one redraw of three boxes";
        EXPECT_EQ(red, 12) << "with the selected box in its colour";
    }
}

TEST(SelectKeys, NOntoADeletedObjectShowsItButTheListStaysWhereItWas)
{
    three_boxes();
    // The flag and the list row are separate, so both are set by hand here: the object keeps its
    // slot but has no row.
    doc.objs[1]->deleted = 1;
    capture_stdout([] { list_remove(1); });
    picked.primary = 0;
    capture_stdout([] { list_select(0); });
    ASSERT_EQ(selected_row_id(), 0);

    std::string out = capture_stdout([] { send_key(GDK_n); });
    EXPECT_EQ(picked.primary, 1) << "deleted objects are not skipped";
    EXPECT_EQ(out, "") << "the deleted object has no row to select";
    EXPECT_EQ(selected_row_id(), 0);
    EXPECT_EQ(editor_x(), 20);

    // The step counts from picked.primary, now 1, and not from the list's row, still 0, which
    // would lead to 1 again.
    out = capture_stdout([] { send_key(GDK_n); });
    EXPECT_EQ(picked.primary, 2);
    EXPECT_EQ(out, "Selected id => 2\n");
    EXPECT_EQ(editor_x(), 30);
}

TEST(SelectKeys, NAndBDoNothingBeforeAMapIsThere)
{
    for (int state : {ST_LOAD, ST_LOADING, ST_FILE_WAIT, ST_FILE_ASK}) {
        SCOPED_TRACE(state);
        fresh_app();
        g.state = state;
        picked.primary = 0;
        // An unchanged picked.primary proves little, as b stops at 0 anyway; the 999 still
        // standing and the empty output show that neither key selected anything.
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]), 999);
        std::string out = capture_stdout([] {
            send_key(GDK_n);
            send_key(GDK_b);
        });
        EXPECT_EQ(out, "");
        EXPECT_EQ(picked.primary, 0);
        EXPECT_EQ(editor_x(), 999);
    }
}

}  // namespace
