// Opening a map in the running program, as File > New Map, Open... and Open
// Recent do: the other map in this window, once the unsaved changes are
// saved, dropped or the open called off; undo, the list, Object Edit and the
// view as a start leaves them; a map that cannot be read leaves the one at
// hand as it was. And what a start shows in Object Edit.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "app_support.h"
#include "editor_support.h"

namespace {

const char a_text[] = "box\nposition 10 0 0\nend\npyramid\nend\n";
const char b_text[] = "base\nposition 5 6 7\ncolor 2\nend\nbox\nend\nbox\nend\n";

// The map at path, started with as the command line names it, its view
// turned and its second object selected.
void start_with(const std::string &path)
{
    fresh_app();
    g.fname = path;
    capture_stdout(load_map);
    move_aside(g.list_window, 1000);
    send_key(GDK_Left);
    capture_stdout([] { select_object(1); });
}

bool start_view()
{
    return std::memcmp(camera.xform.m, transform_identity().m, sizeof camera.xform.m) == 0;
}

std::string title()
{
    return gtk_window_get_title(GTK_WINDOW(g.main_window));
}

// The map at path shows as the start shows it.
void expect_b_shown(const std::string &path, const std::string &out)
{
    EXPECT_EQ(title(), "b.map - Wirestead");
    EXPECT_EQ(map_path(), path);
    EXPECT_NE(out.find("Done Reading file " + path + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Selected"), std::string::npos) << out;
    EXPECT_EQ(doc.last, 2);
    EXPECT_EQ(doc.objs[0]->type, OBJ_BASE);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(picked.primary, 0);
    EXPECT_TRUE(edit_shows(0));
    EXPECT_EQ(spin_value(1, 0), 5);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BASE);
    EXPECT_TRUE(start_view());
    EXPECT_FALSE(can_undo());
    EXPECT_FALSE(map_modified());
    EXPECT_EQ(g.have_ofname, 0) << "its first save asks where";
}

// The map at path is still the one shown, as it was.
void expect_a_kept(const std::string &path)
{
    EXPECT_EQ(map_path(), path);
    EXPECT_EQ(doc.objs[0]->pos[0], 10);
    EXPECT_EQ(doc.objs[1]->type, OBJ_PYRAMID);
    EXPECT_FALSE(start_view()) << "the view as the user left it";
}

}  // namespace

TEST(OpenHere, TheOtherMapShowsInThisWindowAsAStartShowsIt)
{
    std::string a = write_temp_file(a_text, "a.wsm"), b = write_temp_file(b_text, "b.map");
    start_with(a);
    GtkWidget *list = g.list_window;
    gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "pyr");
    std::string out = capture_stdout([&] { open_map_in_place(b); });
    expect_b_shown(b, out);
    EXPECT_EQ(g.list_window, list) << "the same Object List";
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(listbox.list_search)), "");
    EXPECT_EQ(mapped_windows_titled("b.map - Wirestead"), 1);
    EXPECT_EQ(mapped_windows_titled("Wirestead"), 0) << "no second program";
}

TEST(OpenHere, UnsavedChangesAreAskedAboutFirst)
{
    const struct {
        int answer;
        bool opens;
    } answers[] = {{CLOSE_CANCEL, false}, {CLOSE_DISCARD, true}, {CLOSE_SAVE, true}};
    for (const auto &row : answers) {
        SCOPED_TRACE(row.answer);
        std::string a = write_temp_file(a_text, "a.wsm"), b = write_temp_file(b_text, "b.map");
        start_with(a);
        g.ofname = a;
        g.have_ofname = 1;
        capture_stdout(cmd_new_object);
        dialog_script script({row.answer});
        std::string out = capture_stdout([&] { open_map_in_place(b); });
        ASSERT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].text, "Save changes to a.wsm before closing?");
        if (row.opens)
            expect_b_shown(b, out);
        else
            expect_a_kept(a);
        bool saved = read_file(a).find("pyramid") != std::string::npos &&
                     read_file(a) != a_text;
        EXPECT_EQ(saved, row.answer == CLOSE_SAVE) << read_file(a);
    }
}

TEST(OpenHere, AFirstSaveAsksForTheNameAndTheMapComesAfterIt)
{
    for (bool saves : {false, true}) {
        SCOPED_TRACE(saves ? "Save" : "Cancel");
        std::string a = write_temp_file(a_text, "a.wsm"), b = write_temp_file(b_text, "b.map");
        start_with(a);
        capture_stdout(cmd_new_object);
        // The question's Save, then the warning of a first save.
        dialog_script script({CLOSE_SAVE, GTK_RESPONSE_CLOSE});
        capture_stdout([&] { open_map_in_place(b); });
        EXPECT_EQ(script.seen.size(), 2u);
        file_save_widgets w = file_save_parts();
        ASSERT_TRUE(w.entry) << "FileSave asks where";
        expect_a_kept(a);
        std::string target = temp_dir() + "/a-saved.wsm";
        gtk_entry_set_text(GTK_ENTRY(w.entry), target.c_str());
        std::string out =
            capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(saves ? w.button : w.cancel)); });
        EXPECT_EQ(g_file_test(target.c_str(), G_FILE_TEST_EXISTS), saves);
        if (saves) {
            expect_b_shown(b, out);
            continue;
        }
        expect_a_kept(a);
        // Called off, a later save does not bring the other map.
        g.ofname = target;
        g.have_ofname = 1;
        capture_stdout(save_map);
        expect_a_kept(target);
    }
}

TEST(OpenHere, AMapThatCannotBeReadLeavesTheMapAsItWas)
{
    std::string a = write_temp_file(a_text, "a.wsm");
    start_with(a);
    capture_stdout(cmd_new_object);
    Transform turned = camera.xform;
    dialog_script script({CLOSE_DISCARD, GTK_RESPONSE_CLOSE});
    std::string missing = temp_dir() + "/missing.map";
    capture_stdout([&] { open_map_in_place(missing); });
    ASSERT_EQ(script.seen.size(), 2u);
    EXPECT_EQ(script.seen[1].text.rfind("Could not open " + missing + ":\n", 0), 0u)
        << script.seen[1].text;
    expect_a_kept(a);
    EXPECT_EQ(doc.last, 2) << "the new object too";
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(std::memcmp(turned.m, camera.xform.m, sizeof turned.m), 0);
    EXPECT_EQ(title(), "*a.wsm - Wirestead");
    EXPECT_TRUE(can_undo());
}

TEST(OpenHere, NewMapMakesOneBoxInThisWindow)
{
    std::string a = write_temp_file(a_text, "a.wsm");
    start_with(a);
    std::string out = activate("File", "New Map");
    EXPECT_EQ(out.find("Selected"), std::string::npos) << out;
    EXPECT_EQ(doc.last, 0);
    EXPECT_EQ(doc.objs[0]->size[0], 50);
    EXPECT_EQ(listed_ids(), std::vector<int>{0});
    EXPECT_EQ(title(), "Untitled - Wirestead");
    EXPECT_TRUE(edit_shows(0));
    EXPECT_TRUE(start_view());
    // Its first save asks where, from no path of the map before.
    dialog_watch watch;
    capture_stdout(save_map);
    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.entry);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "/path/to/file/map_file.wsm");
    gtk_button_clicked(GTK_BUTTON(w.cancel));
}

TEST(OpenHere, FileOpenShowsEveryFileAndOpensTheChosenOneHere)
{
    std::string a = write_temp_file(a_text, "a.wsm"), b = write_temp_file(b_text, "b.map");
    start_with(a);
    chooser_answer answer(choosing(b));
    std::string out = activate("File", "Open...");
    ASSERT_TRUE(answer.seen.seen);
    EXPECT_EQ(answer.seen.action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(answer.seen.current_filter, "All files");
    EXPECT_TRUE(answer.seen.shows_other_names) << "a .map file is listed";
    EXPECT_EQ(answer.seen.filters, (std::vector<std::string>{"Map files (*.wsm)", "All files"}));
    expect_b_shown(b, out);
}

// A map opened by a path relative to the folder the program runs in, and
// one whose name does not end in .wsm, are listed whole; one chosen there
// opens here.
TEST(OpenHere, OpenRecentListsTheMapsOpenedWhateverTheirNames)
{
    // Only this test's maps: the list holds nine, newest first, and maps
    // noted within the same second come in any order.
    gtk_recent_manager_purge_items(gtk_recent_manager_get_default(), nullptr);
    std::string a = write_temp_file(a_text, "a.wsm"), b = write_temp_file(b_text, "b.map");
    gchar *folder = g_path_get_dirname(b.c_str());
    char was[4096];
    ASSERT_TRUE(getcwd(was, sizeof was));
    ASSERT_EQ(chdir(folder), 0);
    start_with("b.map");
    ASSERT_EQ(chdir(was), 0);
    g_free(folder);
    std::vector<std::string> listed = recent_maps_listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), b), listed.end());

    // The menu lists its items once they are read, a moment after a change,
    // and lists them anew at each change the recent files' list tells.
    start_with(a);
    GtkWidget *recent = gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu_item("File", "Open Recent")));
    gchar *b_uri = g_filename_to_uri(b.c_str(), nullptr, nullptr);
    // The menu's item of b while it lists one, the same one 300 ms apart.
    auto item_of_b = [&]() -> GtkWidget * {
        for (GtkWidget *item : children_of(recent)) {
            auto *info = static_cast<GtkRecentInfo *>(g_object_get_data(G_OBJECT(item), "gtk-recent-info"));
            if (info && g_str_equal(gtk_recent_info_get_uri(info), b_uri))
                return item;
        }
        return nullptr;
    };
    GtkWidget *b_item = nullptr;
    for (int tries = 0; tries < 20 && !b_item; tries++) {
        GtkWidget *seen = nullptr;
        pump_until([&] { return (seen = item_of_b()) != nullptr; }, 5000);
        pump_until([] { return false; }, 300);
        if (seen && item_of_b() == seen)
            b_item = seen;
    }
    g_free(b_uri);
    ASSERT_TRUE(b_item);
    // A click makes the item the menu's active one, then activates it.
    std::vector<GtkWidget *> items = children_of(recent);
    gtk_menu_set_active(GTK_MENU(recent),
                        guint(std::find(items.begin(), items.end(), b_item) - items.begin()));
    std::string out = capture_stdout([&] { gtk_menu_item_activate(GTK_MENU_ITEM(b_item)); });
    expect_b_shown(b, out);
}

// At the start Object Edit shows the object selected, its own values and
// type; a map without objects shows nothing there.
TEST(OpenHere, AStartShowsTheSelectedObjectInObjectEdit)
{
    fresh_app();
    g.fname = write_temp_file(b_text, "b.map");
    capture_stdout(load_map);
    EXPECT_TRUE(edit_shows(0));
    EXPECT_EQ(spin_value(1, 2), 7);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BASE);
    EXPECT_EQ(spin_value(8, 3), 2) << "the base's colour";

    fresh_app();
    g.fname = write_temp_file("# nothing yet\n", "empty.map");
    capture_stdout(load_map);
    EXPECT_FALSE(edit_shows(0));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[1][0])), "");
    EXPECT_FALSE(gtk_widget_is_sensitive(entrybox.frame[1]));
}

// Before any map, while the FileOpen window asks for one, a map opened from
// the File menu comes in its place: the window goes.
TEST(OpenHere, AMapFromTheMenuTakesThePlaceOfTheFileOpenWindow)
{
    std::string b = write_temp_file(b_text, "b.map");
    ASSERT_TRUE(ask_for_file().entry);
    std::string out = capture_stdout([&] { open_map_in_place(b); });
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(mapped_windows_titled("FileOpen"), 0);
    expect_b_shown(b, out);
    EXPECT_EQ(state_tick(nullptr), 1);
    EXPECT_EQ(g.state, ST_LOADED) << "the timer has nothing more to do";
}
