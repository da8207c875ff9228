// Saving from the user's side: the warning, the FileSave window, Save, Cancel,
// and Return, later saves, and a save that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "app_support.h"

namespace {

// These tests drive the save dialogs as a user would and check what is printed, what is written to
// disk and what is left in g and doc. Each test rebuilds its starting state with one_box, starts a
// save through save_watched, then fetches the window's widgets with file_save_parts and acts on
// them. save_as bundles those steps for tests that care only about the outcome. Two fields of g
// decide the path taken: while have_ofname is 0 a save warns and opens the window, and once it is
// 1 the save writes to ofname at once.
const char warning_text[] =
    "Wirestead is not yet stable, to keep your work safe\n I suggest you save as a seprate "
    "map file. \n Use the fallowing dialog to enter your new map\n file name.";

// The exact bytes expected for the object that one_box makes: two decimals for each number, and
// two blank lines after end. read_file results are compared with it whole, so a change in spacing
// fails as surely as a wrong number.
const char one_box_map[] =
    "box\nposition 1.00 2.00 3.00\nsize 4.00 5.00 6.00\nrotation 0.00\nend\n\n\n";

// Leaves one object in slot 0, at position 1 2 3 with size 4 5 6, the numbers in one_box_map. The
// two must change together.
void one_box()
{
    fresh_app();
    add_box(1, 2, 3, 4, 5, 6);
    g.state = ST_LOADED;
}
// Asks for a file name as the first save does and presses Save with path
// typed; a dialog the save shows is recorded in failure.
std::string save_as(const std::string &path, seen_dialog *failure = nullptr)
{
    seen_dialog seen;
    save_watched(&seen);
    // The parts are fetched after the save has started, because that save is what opens the
    // window.
    file_save_widgets w = file_save_parts();
    // This helper returns a string, so it cannot use ASSERT macros. The sentence matches no log
    // that a caller expects, so the caller's comparison fails and shows the reason.
    if (!seen.seen || !w.button)
        return "no FileSave window";
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());
    // Set up only after the warning has been dealt with, so what it records comes from pressing
    // Save and not from the warning.
    dialog_watch watch;
    std::string out = capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.button)); });
    if (failure)
        *failure = watch.dialog;
    return out;
}

TEST(SaveMap, FirstSaveWarnsThenOpensTheFileSaveWindow)
{
    one_box();
    seen_dialog seen;
    std::string out = save_watched(&seen);

    ASSERT_TRUE(seen.seen) << "no warning dialog";
    EXPECT_EQ(seen.text, warning_text);
    EXPECT_EQ(seen.type, GTK_MESSAGE_WARNING);
    EXPECT_EQ(seen.parent, GTK_WINDOW(g.main_window));
    EXPECT_TRUE(seen.destroy_with_parent);
    EXPECT_EQ(seen.responses, std::vector<int>{GTK_RESPONSE_CLOSE});
    EXPECT_EQ(mapped_message_dialogs(), 0) << "the warning outlived its Close";
    EXPECT_EQ(out, "") << "nothing is written before Save";
    EXPECT_EQ(g.have_ofname, 0);

    ASSERT_TRUE(g.file_window);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(g.file_window)), "FileSave");
    EXPECT_TRUE(gtk_widget_get_mapped(g.file_window));
    window_policy policy = policy_of(g.file_window);
    EXPECT_FALSE(policy.shrink);
    EXPECT_TRUE(policy.grow);
    // 500 x 50 is the least size: the window grows to show all it holds.
    EXPECT_EQ(usize_of(g.file_window), std::make_pair(-1, -1));
    EXPECT_EQ(default_size_of(g.file_window), std::make_pair(500, 50));

    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.button) << "window, vertical box, horizontal box, five widgets";
    EXPECT_FALSE(gtk_box_get_homogeneous(GTK_BOX(w.vbox)));
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(w.vbox)), 20);
    EXPECT_FALSE(gtk_box_get_homogeneous(GTK_BOX(w.hbox)));
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(w.hbox)), 20);
    // The first pair fixes the element type and the braces after it convert to that type. Each
    // entry is a container and one child: the horizontal box inside the vertical one, then its
    // five widgets.
    for (auto [box, child] : {std::pair{w.vbox, w.hbox}, {w.hbox, w.label}, {w.hbox, w.entry},
                              {w.hbox, w.browse}, {w.hbox, w.button}, {w.hbox, w.cancel}}) {
        packing p = packing_of(box, child);
        EXPECT_FALSE(p.expand);
        EXPECT_FALSE(p.fill);
        EXPECT_EQ(p.padding, 0u);
        EXPECT_EQ(p.pack_type, GTK_PACK_START);
    }
    ASSERT_TRUE(GTK_IS_LABEL(w.label));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(w.label)), "Enter File To save your map in:");
    ASSERT_TRUE(GTK_IS_ENTRY(w.entry));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "/path/to/file/map_file.wsm");
    ASSERT_TRUE(GTK_IS_BUTTON(w.button));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(w.button)), "Save");
    EXPECT_EQ(g_object_get_data(G_OBJECT(w.button), "file"), w.entry);
    for (auto [button, label] : {std::pair{w.browse, "Browse..."}, {w.cancel, "Cancel"}}) {
        ASSERT_TRUE(GTK_IS_BUTTON(button));
        EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), label);
    }
    // Lets GTK work through its pending events first, so that the widgets are laid out before
    // their places are compared with the window's.
    pump();
    for (GtkWidget *widget : {w.label, w.entry, w.browse, w.button, w.cancel})
        EXPECT_TRUE(lies_inside_window(widget)) << gtk_widget_get_name(widget);
}

// The window starts with the path the map is saved to, else the one it was
// read from; only a map without either shows the placeholder.
TEST(SaveMap, TheFileSaveWindowStartsWithTheMapsPath)
{
    // The columns are the path read from, the path saved to and the text expected in the entry. In
    // the last row both paths are set and ofname wins.
    struct {
        const char *fname, *ofname, *shown;
    } cases[] = {
        {"", "", "/path/to/file/map_file.wsm"},
        {"/maps/harbour.wsm", "", "/maps/harbour.wsm"},
        {"/maps/harbour.wsm", "/maps/copy.wsm", "/maps/copy.wsm"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.shown);
        one_box();
        g.fname = c.fname;
        // Only the name is set and have_ofname is left alone, so the save still warns and opens
        // the window. A name by itself does not count as a file chosen for saving.
        g.ofname = c.ofname;
        seen_dialog seen;
        save_watched(&seen);
        EXPECT_EQ(seen.text, warning_text) << "the first save still warns";
        file_save_widgets w = file_save_parts();
        ASSERT_TRUE(w.entry);
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), c.shown);
    }
}

// Return in the entry saves as the button does; Cancel and the window
// manager's close drop the save.
TEST(SaveMap, ReturnSavesAndCancelWritesNothing)
{
    one_box();
    seen_dialog seen;
    save_watched(&seen);
    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.entry);
    std::string path = temp_dir() + "/by-return.wsm";
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());
    // Activating the entry emits the signal that Return does, without needing keyboard focus.
    EXPECT_EQ(capture_stdout([&] { gtk_widget_activate(w.entry); }),
              "(file_Save window)g->ofname = " + path + "\nsaved\n");
    EXPECT_EQ(read_file(path), one_box_map);
    EXPECT_EQ(g.file_window, nullptr);

    // Starts afresh, since the save above has set a file name and the next one would otherwise
    // write without opening the window.
    one_box();
    save_watched(&seen);
    w = file_save_parts();
    ASSERT_TRUE(w.cancel);
    std::string never = temp_dir() + "/never.wsm";
    gtk_entry_set_text(GTK_ENTRY(w.entry), never.c_str());
    // Set by hand to stand for a close that is waiting on this save. Cancel must clear it, or a
    // later save would still carry the pending close.
    g.close_after_save = 1;
    EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.cancel)); }), "");
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(mapped_windows_titled("FileSave"), 0);
    EXPECT_EQ(g.have_ofname, 0);
    EXPECT_EQ(g.close_after_save, 0) << "a close that waited for the save is called off";
    EXPECT_FALSE(g_file_test(never.c_str(), G_FILE_TEST_EXISTS));
}

// A typed path naming another file asks before replacing it; the map's own
// file and a file the chooser has asked about do not.
TEST(SaveMap, ReplacingAnotherFileIsAskedFirst)
{
    one_box();
    std::string other = write_temp_file("# someone else's map\n", "other.wsm");
    seen_dialog seen;
    save_watched(&seen);
    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.entry);
    gtk_entry_set_text(GTK_ENTRY(w.entry), other.c_str());
    {
        // Answers the question with Cancel. The inner block ends this script before the next one
        // starts, so each press of Save has its own answers and its own record.
        dialog_script script({GTK_RESPONSE_CANCEL});
        EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.button)); }), "");
        // Stops the test here if no question was asked, since the next lines index the first
        // record.
        ASSERT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].text, "A file named other.wsm already exists. Replace it?");
        EXPECT_EQ(script.seen[0].labels, (std::vector<std::string>{GTK_STOCK_CANCEL, "Replace"}));
    }
    EXPECT_EQ(read_file(other), "# someone else's map\n");
    EXPECT_EQ(g.have_ofname, 0);
    // The second press below reuses the widgets in w, which is valid only while this same window
    // is still open.
    ASSERT_TRUE(g.file_window) << "the window stays for another name";
    {
        dialog_script script({GTK_RESPONSE_ACCEPT});
        EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.button)); }),
                  "(file_Save window)g->ofname = " + other + "\nsaved\n");
        EXPECT_EQ(script.seen.size(), 1u);
    }
    EXPECT_EQ(read_file(other), one_box_map);

    // The map's own file now: saved again without a question.
    one_box();
    // Comes after one_box, which resets the state. The map now counts as opened from this file,
    // but have_ofname is not set, so the window still appears and only the question about
    // replacing is dropped.
    map_opened(other);
    g.fname = other;
    save_watched(&seen);
    w = file_save_parts();
    ASSERT_TRUE(w.entry);
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), other);
    dialog_watch none;
    capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.button)); });
    EXPECT_FALSE(none.dialog.seen);
    EXPECT_EQ(g.have_ofname, 1);
}


TEST(SaveMap, SaveWritesTheMapAndLaterSavesWriteAtOnce)
{
    one_box();
    std::string path = temp_dir() + "/saved.wsm";
    std::string out = save_as(path);
    EXPECT_EQ(out, "(file_Save window)g->ofname = " + path + "\nsaved\n");
    EXPECT_EQ(read_file(path), one_box_map);
    EXPECT_EQ(g.ofname, path);
    EXPECT_EQ(g.have_ofname, 1);
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(mapped_windows_titled("FileSave"), 0);

    // Changes the object in memory only, so the 7.00 read back below proves that the second save
    // wrote the file again.
    doc.objs[0]->pos[0] = 7;
    seen_dialog seen;
    out = save_watched(&seen);
    EXPECT_FALSE(seen.seen) << "a later save asks nothing";
    EXPECT_EQ(out, "saved\n");
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(read_file(path), "box\nposition 7.00 2.00 3.00\nsize 4.00 5.00 6.00\n"
                               "rotation 0.00\nend\n\n\n");
}

TEST(SaveMap, WithANameFromNewMapTheFirstSaveWritesAtOnce)
{
    one_box();
    g.ofname = temp_dir() + "/new.wsm";
    // Name and flag are set together here, which is what lets even the first save skip the warning
    // and the window.
    g.have_ofname = 1;
    seen_dialog seen;
    EXPECT_EQ(save_watched(&seen), "saved\n");
    EXPECT_FALSE(seen.seen);
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(read_file(g.ofname), one_box_map);
}

// A save that fails must leave the program running with the map in memory,
// say why in a dialog over the main window, and offer the FileSave window again.
TEST(SaveMap, AFailedSaveKeepsTheMapAndAsksAgain)
{
    std::string dir = temp_dir();
    struct bad_path {
        std::string path;
        const char *why;
        // The errno whose strerror text must end the dialog. An empty path gives ENOENT, just as a
        // missing folder does.
        int err;
    } cases[] = {
        {dir + "/missing/map.wsm", "folder does not exist", ENOENT},
        {dir, "a folder, not a file", EISDIR},
        {"", "empty entry", ENOENT},
    };
    for (const bad_path &c : cases) {
        SCOPED_TRACE(c.why);
        one_box();
        seen_dialog failure;
        std::string out = save_as(c.path, &failure);
        ASSERT_TRUE(failure.seen) << "no error dialog";
        EXPECT_EQ(failure.type, GTK_MESSAGE_ERROR);
        EXPECT_EQ(failure.parent, GTK_WINDOW(g.main_window));
        EXPECT_EQ(failure.text, "Could not save the map to " + c.path + ":\n" + g_strerror(c.err));
        ASSERT_TRUE(g.file_window) << "the FileSave window is offered again";
        file_save_widgets again = file_save_parts();
        ASSERT_TRUE(again.entry);
        // The rejected path is offered again for correction. An empty one leaves nothing to show,
        // so the placeholder returns.
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(again.entry)),
                  c.path.empty() ? "/path/to/file/map_file.wsm" : c.path);
        std::string first = "(file_Save window)g->ofname = " + c.path + "\n";
        // Must hold before the substr below, which throws if the output is shorter than the
        // expected first line.
        ASSERT_EQ(out.compare(0, first.size(), first), 0) << out;
        std::string message = out.substr(first.size());
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line: " << out;
        EXPECT_EQ(message.find("saved"), std::string::npos) << out;
        if (c.path == dir + "/missing/map.wsm") {
            EXPECT_EQ(message, "failed to open file " + c.path + "\n");
        }
        // The failed name must not be taken as the map's file, or the next save would write to it
        // without asking.
        EXPECT_EQ(g.have_ofname, 0);
        ASSERT_TRUE(doc.objs[0]);
        EXPECT_EQ(doc.objs[0]->pos[0], 1);
        EXPECT_EQ(doc.objs[0]->size[2], 6);
        // doc.last is the index of the last object, so 0 means that the single box is still there.
        EXPECT_EQ(doc.last, 0);

        // A name no file has yet: saved without a question.
        std::string good = dir + "/good.wsm";
        // The cases share one folder, so from the second case on good.wsm exists from the round
        // before and Save would ask about replacing it.
        unlink(good.c_str());
        EXPECT_EQ(save_as(good), "(file_Save window)g->ofname = " + good + "\nsaved\n");
        EXPECT_EQ(read_file(good), one_box_map);
        EXPECT_EQ(g.have_ofname, 1);
    }
    struct stat st;
    // The failed save must not have created the missing folder on its way.
    EXPECT_EQ(stat((dir + "/missing").c_str(), &st), -1);
}

TEST(SaveMap, SavingAgainWhileTheFileSaveWindowIsOpenKeepsOneWindow)
{
    one_box();
    seen_dialog seen;
    save_watched(&seen);
    GtkWidget *first = g.file_window;
    ASSERT_TRUE(first);
    save_watched(&seen);
    EXPECT_TRUE(seen.seen) << "each save without a file name warns";
    // Comparing the pointers shows that the open window was kept, not closed and replaced by a new
    // one.
    EXPECT_EQ(g.file_window, first);
    pump();
    EXPECT_EQ(mapped_windows_titled("FileSave"), 1);
}

TEST(SaveMap, TheFileSaveWindowClosedByTheUserIsAskedForAgain)
{
    one_box();
    seen_dialog seen;
    save_watched(&seen);
    ASSERT_TRUE(g.file_window);
    GtkWidget *window = nullptr;
    // Follows the widget itself, so the test can tell a destroyed window from one that is merely
    // hidden or dropped from g.
    watch_widget(g.file_window, &window);
    send_delete(g.file_window);
    pump();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(g.have_ofname, 0);

    std::string path = temp_dir() + "/after-close.wsm";
    // The closed window left have_ofname at 0, so this save goes through the warning and a new
    // window from the start.
    EXPECT_EQ(save_as(path), "(file_Save window)g->ofname = " + path + "\nsaved\n");
    EXPECT_EQ(read_file(path), one_box_map);
}

}  // namespace
