// The main window's menu bar: every item reaches the command its key or
// button runs, the keys the window does not take reach the menus' keys, and
// the map view keeps its size under the bar.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app_support.h"
#include "editor_support.h"

namespace {

// Leaves slots 0 and 1 in use with slot 0 selected, so doc.last starts at 1. New Object and
// Duplicate take it to 2, and commands that need a selection have one.
void two_boxes()
{
    fresh_app();
    add_box(0, 0, 0);
    add_box(50, 0, 0);
    finish_load();
    capture_stdout([] { select_object(0); });
}

}  // namespace

TEST(Menus, EveryItemRunsItsCommand)
{
    // Each row reads its state through a function because the value has to be taken after the item
    // has run. Everything is turned into an int so that flags, the grid spacing and slot numbers
    // fit one table.
    const struct {
        const char *menu, *item;
        std::function<int()> state;  // what the item changes
        int after;
    } table[] = {
        {"View", "Perspective", [] { return int(camera.perspective); }, 0},
        {"View", "Subjective", [] { return int(camera.subjective); }, 1},
        {"View", "Teleporter Colours", [] { return int(view.tele_color); }, 0},
        {"View", "Map Colours", [] { return int(view.map_color); }, 1},
        {"View", "Flipped Keys", [] { return int(view.flipped_keys); }, 1},
        {"View", "Links", [] { return int(view.show_links); }, 1},
        {"View", "Zones", [] { return int(view.show_zones); }, 0},
        {"View", "Snap to Grid", [] { return int(grid.snap); }, 0},
        {"View", "Show Grid", [] { return int(grid.shown); }, 0},
        {"View", "Finer Grid", [] { return int(grid.spacing); }, 4},
        {"View", "Coarser Grid", [] { return int(grid.spacing); }, 16},
        {"View", "Object Edit", [] { return int(g.edit_shown); }, 0},
        {"View", "Object List", [] { return int(g.list_shown); }, 0},
        {"Edit", "New Object", [] { return doc.last; }, 2},
        {"Edit", "Duplicate", [] { return doc.last; }, 2},
        {"Edit", "Duplicate Across X", [] { return doc.last; }, 2},
        {"Edit", "Delete", [] { return int(doc.objs[0]->deleted); }, 1},
        {"Edit", "Undo", [] { return doc.last; }, 1},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(std::string(row.menu) + " > " + row.item);
        // A fresh app for each row keeps the rows independent, so they can be reordered or added
        // to without one toggle upsetting the next.
        two_boxes();
        // These three are switched on first because their rows expect 0 afterwards. From an off
        // state, an item that did nothing would pass.
        camera.perspective = 1;
        view.tele_color = 1;
        view.show_zones = 1;
        // Undo needs a step to take back. The new object raises doc.last from 1 to 2 and the item
        // must bring it to 1; without it, a dead item would leave 1 and pass too.
        if (std::string(row.item) == "Undo")
            capture_stdout(cmd_new_object);
        activate(row.menu, row.item);
        EXPECT_EQ(row.state(), row.after);
    }
}

// Every item shows its own key as the help writes it: no two items of the
// bar show the same one, and a letter keeps its case.
TEST(Menus, EachItemShowsItsOwnKey)
{
    two_boxes();
    const struct {
        const char *menu, *item, *key;
    } table[] = {
        {"View", "Snap to Grid", "g"},  {"View", "Show Grid", "G"},
        {"View", "Perspective", "p"},   {"View", "Top View", "keypad 7"},
        {"View", "Frame Selected", "."}, {"View", "Finer Grid", "["},
        {"View", "Frame All", "Home"},  {"Help", "Keys and Mouse", "h"},
        {"File", "Save", "s"},          {"File", "Open...", "Ctrl+O"},
        {"Edit", "Undo", "Ctrl+Z"},     {"Edit", "Delete", "Delete"},
        {"Map", "Check Map", "Ctrl+K"},
    };
    for (const auto &row : table) {
        GtkWidget *item = menu_item(row.menu, row.item);
        ASSERT_TRUE(item) << row.item;
        EXPECT_EQ(menu_item_text(item, true), row.key) << row.menu << " > " << row.item;
    }
    std::vector<std::string> keys;
    // The bar is found by position, as the first child of the box that fills the main window.
    // Packing another widget before it would break this lookup.
    GtkWidget *bar = children_of(gtk_bin_get_child(GTK_BIN(g.main_window))).front();
    for (GtkWidget *head : children_of(bar))
        for (GtkWidget *item : children_of(gtk_menu_item_get_submenu(GTK_MENU_ITEM(head))))
            if (std::string key = menu_item_text(item, true); !key.empty())
                keys.push_back(key);
    // Sorting puts equal keys side by side, which is what adjacent_find needs. The comparison
    // heeds case, so g and G count as two keys. Items without a key were left out above, or their
    // empty texts would count as repeats.
    std::sort(keys.begin(), keys.end());
    // The message reads through the iterator only when the check fails, and then it points at a
    // real key. When it passes, the end iterator is not touched.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end())
        << "a key shown twice: " << *std::adjacent_find(keys.begin(), keys.end());
}

TEST(Menus, FramingAndHelpRunAsTheirKeys)
{
    two_boxes();
    Transform before = camera.xform;
    activate("View", "Frame All");
    EXPECT_FALSE(memcmp(&before, &camera.xform, sizeof before) == 0) << "Home frames the map";

    // The watch has to exist before the item is activated, so that it is there when the dialog
    // opens.
    dialog_watch watch;
    std::string out = activate("Help", "Keys and Mouse");
    EXPECT_EQ(out.rfind("Help::\n", 0), 0u);
    EXPECT_TRUE(watch.dialog.seen);
}

TEST(Menus, KeysTheWindowDoesNotTakeReachTheMenus)
{
    two_boxes();
    // Ctrl+D is Duplicate; d alone is nothing.
    std::string out = capture_stdout([] { send_key(GDK_d, GDK_CONTROL_MASK); });
    // The whole output is compared, so a Duplicate that ran twice, once by the window and once by
    // the menu, would fail on the extra lines.
    EXPECT_EQ(out, "Duplicated Object\nSelected id => 2\n");
    EXPECT_EQ(doc.last, 2);
    // A plain key still runs once, the menu's own key for it not a second time.
    int before = camera.perspective;
    send_key(GDK_p);
    // Perspective is a toggle: if the key ran in both places, the second run would undo the first
    // and the value would be back where it began.
    EXPECT_NE(camera.perspective, before);
    // Ctrl+Z stays the undo, once.
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(doc.last, 1);
    EXPECT_EQ(view.drawing_area->allocation.height, 500) << "the bar takes no height of the map";
}

TEST(Menus, SaveAsWritesTheNewPathAndOpenRecentListsIt)
{
    two_boxes();
    std::string first = temp_dir() + "/first.wsm", second = temp_dir() + "/second.wsm";
    // The path and its flag are set together, so the first save has a file to go to and Save As
    // starts from a map that already has a name.
    g.ofname = first;
    g.have_ofname = 1;
    capture_stdout(save_map);
    map_saved(first);
    activate("File", "Save As...");
    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.entry) << "Save As opens FileSave";
    gtk_entry_set_text(GTK_ENTRY(w.entry), second.c_str());
    EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.button)); }),
              "(file_Save window)g->ofname = " + second + "\nsaved\n");
    EXPECT_TRUE(g_file_test(second.c_str(), G_FILE_TEST_IS_REGULAR));
    // Save As moves the map to the new path, and the title follows with the file name alone,
    // without its directory.
    EXPECT_EQ(map_path(), second);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(g.main_window)), "second.wsm - Wirestead");

    // File > Open Recent lists both.
    std::vector<std::string> listed = recent_maps_listed();
    // Just the presence of both paths is checked, not their order, so the list may hold other maps
    // as well.
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end());
}
