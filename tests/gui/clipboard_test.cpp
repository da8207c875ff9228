// Cut, copy and paste through the desktop's clipboard: the map text of the
// selection goes there, and a paste adds its objects at the end of the table
// as one undo step, selected, with the links joining the pasted teleporters,
// in place or moved in grid steps under the pointer.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <functional>

#include "app_support.h"
#include "editor_support.h"
#include "world/format.h"
#include "view/view.h"
#include "world/map_text.h"

namespace {

// Two boxes whose outlines together run from x -9 to 51 and y -7 to 13 (the
// middle at 21, 3), two teleporters with a link from the first's front to
// the second's back, and a pyramid; seen from straight above without
// perspective, window pixel (x, y) shows the ground point (x - 350, 250 - y).
const char *const MAP =
    "box\nname a\nposition 1 3 0\nsize 10 10 5\nend\n"
    "box\nname b\nposition 41 3 0\nsize 10 10 5\nend\n"
    "teleporter t1\nposition -40 20 0\nsize 1 5 10\nborder 1\nend\n"
    "teleporter t2\nposition 40 20 0\nsize 1 5 10\nborder 1\nend\n"
    "link\nfrom 0\nto 3\nend\n"
    "pyramid\nposition 0 -60 0\nsize 5 5 5\nend\n";

void open_map(const std::string &text = MAP)
{
    open_in_fresh_app(write_temp_file(text));
    camera.perspective = 0;
    capture_stdout([] { select_object(0); });
}

GtkClipboard *clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

std::string clipboard_text()
{
    gchar *text = gtk_clipboard_wait_for_text(clipboard());
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

// Runs body (a key, a menu item) that pastes, and lets the clipboard answer
// until the status bar tells how the paste went; what was printed.
std::string pasting(const std::function<void()> &body)
{
    status_message("");
    return capture_stdout([&] {
        body();
        pump_until([] { return status_bar_text().find("aste") != std::string::npos; });
    });
}

std::string copying(std::vector<int> slots)
{
    capture_stdout([&] { select_slots(slots, slots.back()); });
    return capture_stdout([] { send_key(GDK_c, GDK_CONTROL_MASK); });
}

std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; i++)
        out.push_back(i);
    return out;
}

bool has_line(const std::string &out, const std::string &line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// The menu item labelled label (its mnemonic left out) in the menus under
// widget, walked down every submenu.
GtkWidget *item_labelled(GtkWidget *widget, const std::string &label)
{
    if (GTK_IS_MENU_ITEM(widget)) {
        GtkWidget *child = gtk_bin_get_child(GTK_BIN(widget));
        if (child && GTK_IS_LABEL(child) && gtk_label_get_text(GTK_LABEL(child)) == label)
            return widget;
        GtkWidget *menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget));
        return menu ? item_labelled(menu, label) : nullptr;
    }
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    for (GtkWidget *c : children_of(widget))
        if (GtkWidget *found = item_labelled(c, label))
            return found;
    return nullptr;
}

GtkWidget *edit_item(const std::string &label)
{
    return item_labelled(g.main_window, label);
}

} // namespace

TEST(Clipboard, APasteAddsTheCopiesAtTheEndSelectedWithTheirLinkAsOneUndoStep)
{
    open_map();
    std::string out = copying({0, 1, 2, 3});
    EXPECT_EQ(out, "Copied 5 objects\n") << "the link between the teleporters goes along";
    EXPECT_EQ(clipboard_text(), objects_as_text({0, 1, 2, 3, 4}));
    EXPECT_NE(status_bar_text().find("Copied 5 objects"), std::string::npos);

    out = pasting([] { send_key(GDK_V, GDK_CONTROL_MASK | GDK_SHIFT_MASK); });
    EXPECT_TRUE(has_line(out, "Pasted 5 objects")) << out;
    ASSERT_EQ(doc.last, 10);
    EXPECT_EQ(selected_slots(), range(6, 10));
    EXPECT_EQ(picked.primary, 10);
    EXPECT_EQ(listed_ids(), range(0, 10));
    EXPECT_NE(status_bar_text().find("Pasted 5 objects"), std::string::npos) << status_bar_text();
    // The pasted link joins the pasted teleporters, not the ones copied.
    const map_object &link = *doc.objs[10];
    ASSERT_EQ(link.type, OBJ_LINK);
    EXPECT_TRUE(link_uses_teleporter(link, *doc.objs[8]));
    EXPECT_TRUE(link_uses_teleporter(link, *doc.objs[9]));
    EXPECT_FALSE(link_uses_teleporter(link, *doc.objs[2]));
    EXPECT_FALSE(link_uses_teleporter(link, *doc.objs[3]));
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.objs[6 + i]->name, doc.objs[i]->name);
        EXPECT_EQ(doc.objs[6 + i]->pos[0], doc.objs[i]->pos[0]) << "in place";
    }

    // One undo takes the whole paste back; redo brings it again.
    capture_stdout(undo_step);
    EXPECT_EQ(doc.last, 5);
    for (int i = 6; i <= 10; i++)
        EXPECT_FALSE(doc.objs[i]) << i;
    EXPECT_EQ(listed_ids(), range(0, 5));
    EXPECT_FALSE(can_undo());
    capture_stdout(redo_step);
    EXPECT_EQ(doc.last, 10);
    EXPECT_EQ(listed_ids(), range(0, 10));
}

TEST(Clipboard, APasteMovesTheMiddleOfItsOutlinesUnderThePointerInGridSteps)
{
    // The pointer over the ground's (103, -36): the middle (21, 3) is 82, -39
    // away, 80, -40 in steps of 8.
    auto over = [] { send_motion(view.drawing_area, 453, 286, 0); };
    const struct {
        const char *what;
        std::function<void()> pointer;
        bool snap, in_place;
        float ax, ay;  // where box a lands (b is 40 to its right)
    } cases[] = {
        {"under the pointer, snapped", over, true, false, 81, -37},
        {"under the pointer, not snapped", over, false, false, 83, -36},
        {"in place", over, true, true, 1, 3},
        // The pointer gone: under the view's centre, the ground's 0, 0, which
        // is -21, -3 away: -24, 0 in steps of 8.
        {"under the view's centre",
         [over] {
             over();
             GdkEventCrossing leave = {};
             on_view_leave(view.drawing_area, &leave, nullptr);
         },
         true, false, -23, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open_map();
        grid.snap = c.snap;
        copying({0, 1});
        c.pointer();
        guint mods = GDK_CONTROL_MASK | (c.in_place ? GDK_SHIFT_MASK : 0);
        pasting([&] { send_key(c.in_place ? GDK_V : GDK_v, mods); });
        ASSERT_EQ(doc.last, 7);
        float ax = c.ax, ay = c.ay;
        EXPECT_FLOAT_EQ(doc.objs[6]->pos[0], ax);
        EXPECT_FLOAT_EQ(doc.objs[6]->pos[1], ay);
        EXPECT_FLOAT_EQ(doc.objs[7]->pos[0], ax + 40);
        EXPECT_FLOAT_EQ(doc.objs[7]->pos[1], ay);
        EXPECT_FLOAT_EQ(doc.objs[6]->pos[2], 0) << "the height stays";
        // The saved file writes the new place in the copy's own line.
        std::string saved = format_map();
        size_t copy = saved.find("name a\nposition ", saved.find("name a\n") + 1);
        ASSERT_NE(copy, std::string::npos) << saved;
        std::string_view line = std::string_view(saved).substr(copy + 16);
        size_t p = 0;
        float x = 0, y = 0, z = -1;
        ASSERT_TRUE(read_stream_float(line, p, x) && read_stream_float(line, p, y) &&
                    read_stream_float(line, p, z)) << saved;
        EXPECT_FLOAT_EQ(x, ax);
        EXPECT_FLOAT_EQ(y, ay);
        EXPECT_EQ(z, 0);
    }
}

TEST(Clipboard, TextThatIsNoMapIsRefusedWithTheStatusText)
{
    const struct {
        const char *text;
        const char *status;
    } cases[] = {
        {"hello world", "Nothing to paste: the text holds no map block"},
        {"box\nposition 1 2 3\n", "Nothing pasted: line 1 of the text: box not closed by end"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        open_map();
        gtk_clipboard_set_text(clipboard(), c.text, -1);
        std::string out = pasting([] { send_key(GDK_v, GDK_CONTROL_MASK); });
        EXPECT_EQ(out, std::string(c.status) + "\n");
        EXPECT_NE(status_bar_text().find(c.status), std::string::npos) << status_bar_text();
        EXPECT_EQ(doc.last, 5);
        EXPECT_EQ(listed_ids(), range(0, 5));
        EXPECT_FALSE(can_undo());
        EXPECT_EQ(picked.primary, 0);
    }
}

TEST(Clipboard, APastePastTheTableIsRefusedInADialog)
{
    open_map();
    copying({0, 1});
    doc.last = MAX_OBJECTS - 2;  // slots in use up to there: room for one
    dialog_watch watch;
    std::string out = pasting([] { send_key(GDK_v, GDK_CONTROL_MASK); });
    ASSERT_TRUE(watch.dialog.seen);
    EXPECT_EQ(watch.dialog.text, "Nothing pasted: the map has room for 1 more objects of the 1000000 "
                                 "it can hold, and the text holds 2");
    EXPECT_EQ(watch.dialog.type, GTK_MESSAGE_WARNING);
    EXPECT_NE(status_bar_text().find(watch.dialog.text), std::string::npos);
    EXPECT_EQ(doc.last, MAX_OBJECTS - 2);
    EXPECT_FALSE(doc.objs[MAX_OBJECTS - 1]);
    EXPECT_FALSE(can_undo());
    doc.last = 5;
}

TEST(Clipboard, TheEditMenuCutsCopiesAndPastes)
{
    open_map();
    for (const char *label : {"Cut", "Copy", "Paste", "Paste in Place"})
        EXPECT_TRUE(edit_item(label)) << label;
    // Cut: the copy on the clipboard, the object deleted.
    capture_stdout([] {
        select_slots({5}, 5);
        gtk_menu_item_activate(GTK_MENU_ITEM(edit_item("Cut")));
    });
    EXPECT_EQ(doc.objs[5]->deleted, 1);
    EXPECT_EQ(clipboard_text().rfind("pyramid\nposition 0 -60 0\n", 0), 0u) << clipboard_text();
    std::string out = pasting([] { gtk_menu_item_activate(GTK_MENU_ITEM(edit_item("Paste in Place"))); });
    EXPECT_TRUE(has_line(out, "Pasted 1 object")) << out;
    ASSERT_EQ(doc.last, 6);
    EXPECT_EQ(doc.objs[6]->type, OBJ_PYRAMID);
    EXPECT_EQ(doc.objs[6]->deleted, 0);
    EXPECT_FLOAT_EQ(doc.objs[6]->pos[1], -60);
    // Copy of a link alone: nothing goes, and the status bar says why.
    capture_stdout([] {
        select_slots({4}, 4);
        gtk_menu_item_activate(GTK_MENU_ITEM(edit_item("Copy")));
    });
    EXPECT_NE(status_bar_text().find("Nothing copied: a link goes only with the teleporters"),
              std::string::npos)
        << status_bar_text();
    EXPECT_EQ(clipboard_text().rfind("pyramid\n", 0), 0u) << "the clipboard keeps the cut";
}
