// Unsaved work: the title that names the map and marks changes, the question
// when the main window is closed, and the recovery copy that q writes and
// the next open offers.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <fstream>

#include "app_support.h"
#include "editor_support.h"
#include "app/app.h"

namespace {

// The tests edit only x, so a file that took the edit to 5 holds "position 5 2 3", and a file left
// alone still equals this string byte for byte.
const char one_box_map[] = "box\nname shed\nposition 1 2 3\nend\n";

// A folder the same in this program and in the copies of it that death tests
// start (a path made in the test would differ between the two).
std::string fixed_dir(const char *name)
{
    // WIRESTEAD_TEST_DATA must be set, since a std::string cannot be made from a null pointer.
    // Nothing here empties the folder, so files of an earlier run may still be in it; the tests
    // write their map anew before they open it.
    std::string dir = std::string(getenv("WIRESTEAD_TEST_DATA")) + "/" + name;
    g_mkdir_with_parents(dir.c_str(), 0700);
    return dir;
}

std::string title()
{
    // Reads the title from the window itself, so the tests see what the user sees and not a value
    // computed for them.
    return gtk_window_get_title(GTK_WINDOW(g.main_window));
}

// Opens path as a map named on the command line is opened.
void open_map(const std::string &path)
{
    // The application is reset before the path is set, and one tick then does the whole load,
    // including the question about a recovery copy. A test that expects that question must
    // therefore have its answer ready before it calls this.
    fresh_app();
    g.fname = path;
    capture_stdout([] { state_tick(nullptr); });
    move_aside(g.list_window, 1000);
}

// Moves the first object's x through the editor and applies.
void edit_x(double x)
{
    // Selecting comes first because it fills the editor with the object's values; a number typed
    // before it would be overwritten. Button 5 is Apply. x must differ from the object's present
    // value, because an Apply without changes makes no undo step and so leaves the title unmarked.
    capture_stdout([&] {
        select_object(0);
        set_spin_value(1, 0, x);
        gtk_button_clicked(GTK_BUTTON(entrybox.button[5]));
    });
}

// Saves to path as a map with a known file name is saved.
std::string save_to(const std::string &path)
{
    // With have_ofname set, save_map writes without asking for a name. The result is what it
    // printed, "saved\n" when it worked.
    g.ofname = path;
    g.have_ofname = 1;
    return capture_stdout(save_map);
}

void set_age(const std::string &path, time_t seconds_ago)
{
    // Sets both file times back from now, so tests can order files by age without waiting; 0 makes
    // the file as new as the present second.
    struct utimbuf times;
    times.actime = times.modtime = time(nullptr) - seconds_ago;
    utime(path.c_str(), &times);
}

TEST(Title, NamesTheMapAndMarksChangesUntilTheyAreSavedOrUndone)
{
    fresh_app();
    EXPECT_EQ(title(), "Wirestead") << "no map yet";

    std::string path = write_temp_file(one_box_map, "harbour.wsm");
    open_map(path);
    EXPECT_EQ(title(), "harbour.wsm - Wirestead");
    EXPECT_FALSE(map_modified());

    edit_x(5);
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead");
    capture_stdout(undo_step);
    EXPECT_EQ(title(), "harbour.wsm - Wirestead") << "undone back to the saved state";
    capture_stdout(redo_step);
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead");

    // The save moves the clean point to the state with x 5. From here undo leads away from the
    // file and sets the mark, and redo leads back to it and clears it.
    EXPECT_EQ(save_to(path), "saved\n");
    EXPECT_EQ(title(), "harbour.wsm - Wirestead");
    capture_stdout(undo_step);
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead") << "the file now holds the edit";
    capture_stdout(redo_step);
    EXPECT_EQ(title(), "harbour.wsm - Wirestead");

    // A change after an undo leaves the saved state behind for good.
    capture_stdout(undo_step);
    // The undo put x back to 1, and the saved state with x 5 could be reached only by redo.
    // Applying 6 drops that redo step.
    edit_x(6);
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead");
    // x is 1 again, as when the map was opened, but the file holds 5. Going by the number of steps
    // alone would wrongly show the map as saved here.
    capture_stdout(undo_step);
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead");
}

TEST(Title, ANewMapIsUntitledUntilItsFirstSave)
{
    file_open_widgets w = ask_for_file();
    ASSERT_TRUE(w.new_map);
    std::string path = temp_dir() + "/fresh.wsm";
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());
    capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.new_map)); });
    ASSERT_EQ(g.state, ST_NEW_MAP);
    EXPECT_EQ(title(), "Untitled - Wirestead");
    edit_x(5);
    EXPECT_EQ(title(), "*Untitled - Wirestead");
    // No output name is set by the test: the path typed when the map was created serves for the
    // first save, and the title takes its name from it.
    capture_stdout(save_map);
    EXPECT_EQ(title(), "fresh.wsm - Wirestead");
}

TEST(Title, TheSaveToAnotherFileNamesThatFile)
{
    open_map(write_temp_file(one_box_map, "harbour.wsm"));
    edit_x(5);
    save_to(temp_dir() + "/pier.wsm");
    EXPECT_EQ(title(), "pier.wsm - Wirestead");
}

// A failed save keeps the mark: the map is still not in any file.
TEST(Title, AFailedSaveKeepsTheMark)
{
    open_map(write_temp_file(one_box_map, "harbour.wsm"));
    edit_x(5);
    // The watch must exist before the save, because the failure opens its dialog during the call.
    dialog_watch watch;
    save_to(temp_dir() + "/missing/pier.wsm");
    EXPECT_TRUE(watch.dialog.seen);
    // The title also keeps the old name: pier.wsm may appear only once a save to it has worked.
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead");
    EXPECT_TRUE(map_modified());
}

// ---------------------------------------------------------------- closing

TEST(Close, WithoutChangesTheWindowClosesAtOnce)
{
    // In this style the child process runs the test program anew and goes through this test from
    // its start to the death test, so the lines before EXPECT_EXIT run in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passing takes both exit code 0 and an empty stderr. If the close does not end the program,
    // the message and code 3 make the test fail.
    EXPECT_EXIT(
        {
            open_map(write_temp_file(one_box_map, "harbour.wsm"));
            send_delete(g.main_window);
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
}

TEST(Close, WithChangesItAsksAndCancelKeepsEverything)
{
    open_map(write_temp_file(one_box_map, "harbour.wsm"));
    edit_x(5);
    dialog_watch watch;  // answers with neither Save nor Close Without Saving
    send_delete(g.main_window);
    pump();
    ASSERT_TRUE(watch.dialog.seen);
    EXPECT_EQ(watch.dialog.text, "Save changes to harbour.wsm before closing?");
    EXPECT_EQ(watch.dialog.labels,
              (std::vector<std::string>{"Close Without Saving", "Cancel", "Save"}));
    EXPECT_EQ(watch.dialog.parent, GTK_WINDOW(g.main_window));
    EXPECT_TRUE(gtk_widget_get_mapped(g.main_window));
    EXPECT_EQ(doc.objs[0]->pos[0], 5);
    EXPECT_TRUE(map_modified());
}

TEST(Close, CloseWithoutSavingEndsAndWritesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string map = fixed_dir("discard") + "/harbour.wsm";
    // The temporary stream is closed at the end of the statement, so the map is complete on disk
    // before it is opened.
    std::ofstream(map) << one_box_map;
    EXPECT_EXIT(
        {
            open_map(map);
            edit_x(5);
            answer_next_dialog(CLOSE_DISCARD);
            send_delete(g.main_window);
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
    EXPECT_EQ(read_file(map), one_box_map);
    // Discarding differs from leaving with q: the edit is dropped on purpose, so no recovery copy
    // may be left either.
    EXPECT_FALSE(g_file_test(recovery_path(map).c_str(), G_FILE_TEST_EXISTS));
}

TEST(Close, SaveWritesTheMapThenEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string map = fixed_dir("save") + "/harbour.wsm";
    std::ofstream(map) << one_box_map;
    EXPECT_EXIT(
        {
            open_map(map);
            edit_x(5);
            g.ofname = map;
            g.have_ofname = 1;
            answer_next_dialog(CLOSE_SAVE);
            send_delete(g.main_window);
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
    // The parent reads the file after the child has ended, so this checks what reached the disk
    // before the exit.
    EXPECT_NE(read_file(map).find("position 5 2 3\n"), std::string::npos)
        << read_file(map);
}

// A first save asks for the file name first; the program ends once it is saved.
TEST(Close, SaveOfAMapWithoutAFileNameAsksForOneFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = fixed_dir("save-as");
    std::string map = dir + "/harbour.wsm", copy = dir + "/copy.wsm";
    std::ofstream(map) << one_box_map;
    // Code 4 means that the file name window did not come up or that the wish to close was not
    // remembered; code 3 means that the save went through without ending the program.
    EXPECT_EXIT(
        {
            open_map(map);
            edit_x(5);
            // The question, then the warning of a first save.
            dialog_script answers({CLOSE_SAVE, GTK_RESPONSE_CLOSE});
            send_delete(g.main_window);
            file_save_widgets w = file_save_parts();
            if (!w.button || !g.close_after_save)
                std::exit(4);
            gtk_entry_set_text(GTK_ENTRY(w.entry), copy.c_str());
            gtk_button_clicked(GTK_BUTTON(w.button));
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
    EXPECT_NE(read_file(copy).find("position 5 2 3\n"), std::string::npos);
    EXPECT_EQ(read_file(map), one_box_map);
}

// ---------------------------------------------------------------- recovery

TEST(Recovery, TheCopyIsNamedAfterTheMapsPathInTheUsersDataFolder)
{
    EXPECT_EQ(recovery_folder(), std::string(getenv("XDG_DATA_HOME")) + "/wirestead/recovery");
    std::string a = recovery_path("/maps/harbour.wsm");
    // rfind with start 0 can match only at the front, so this asks whether the path begins with
    // the folder and the map's base name.
    EXPECT_EQ(a.rfind(recovery_folder() + "/harbour-", 0), 0u) << a;
    // After the dash come 16 + 4 characters.
    EXPECT_EQ(a.size(), recovery_folder().size() + std::string("/harbour-").size() + 16 + 4);
    EXPECT_NE(a, recovery_path("/other/harbour.wsm")) << "two maps of one name";
    // Two spellings of one path must give one copy, or a map opened by the other spelling would
    // not find it.
    EXPECT_EQ(recovery_path("/maps/./harbour.wsm"), a);
    EXPECT_EQ(recovery_path("/maps/pier").rfind(recovery_folder() + "/pier-", 0), 0u);
}

TEST(Recovery, QWithChangesWritesTheCopyFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string map = fixed_dir("quit") + "/harbour.wsm";
    std::ofstream(map) << one_box_map;
    // A copy from an earlier run could bring up the recovery question or satisfy the check below
    // without anything being written.
    unlink(recovery_path(map).c_str());
    for (guint key : {GDK_q, GDK_Q}) {
        SCOPED_TRACE(gdk_keyval_name(key));
        EXPECT_EXIT(
            {
                open_map(map);
                edit_x(5 + (key == GDK_Q));
                std::string out = capture_stdout([&] { send_key(key); });
                fprintf(stderr, "still running: %s\n", out.c_str());
                std::exit(3);
            },
            testing::ExitedWithCode(0), "^$");
        std::string copy = read_file(recovery_path(map));
        // q sets x to 5 and Q sets it to 6, so the second round cannot pass on the copy left by
        // the first.
        EXPECT_NE(copy.find(key == GDK_q ? "position 5 " : "position 6 "),
                  std::string::npos)
            << copy;
        EXPECT_EQ(read_file(map), one_box_map) << "the map itself is not touched";
    }
}

TEST(Recovery, QWithoutChangesWritesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string map = fixed_dir("quit-clean") + "/harbour.wsm";
    std::ofstream(map) << one_box_map;
    // The edit and its undo leave a step to redo but no difference from the file, so q has to go
    // by the saved state and not by whether anything was ever done.
    EXPECT_EXIT(
        {
            open_map(map);
            edit_x(5);
            capture_stdout(undo_step);
            send_key(GDK_q);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
    EXPECT_FALSE(g_file_test(recovery_path(map).c_str(), G_FILE_TEST_EXISTS));
}

TEST(Recovery, QPrintsWhereTheCopyIs)
{
    open_map(write_temp_file(one_box_map, "harbour.wsm"));
    edit_x(5);
    std::string copy = recovery_path(g.fname);
    // Called directly, recovery_keep does not end the program, so its output can be compared here.
    // Writing the copy prints "saved" too, yet must not count as a save of the map.
    EXPECT_EQ(capture_stdout(recovery_keep),
              "saved\nUnsaved changes kept in the recovery copy " + copy + "\n");
    EXPECT_EQ(title(), "*harbour.wsm - Wirestead") << "the map itself is still unsaved";
}

// A map opened with a newer copy beside it: the dialog, and either file.
TEST(Recovery, ANewerCopyIsOfferedWhenItsMapIsOpened)
{
    std::string map = write_temp_file(one_box_map, "harbour.wsm");
    std::string copy = recovery_path(map);
    g_mkdir_with_parents(recovery_folder().c_str(), 0700);
    for (int response : {GTK_RESPONSE_ACCEPT, GTK_RESPONSE_REJECT}) {
        SCOPED_TRACE(response);
        std::ofstream(copy) << "box\nname rescued\nposition 7 2 3\nend\n";
        // The copy was just written and the map is made a minute old, so the copy is clearly newer
        // even where file times count whole seconds.
        set_age(map, 60);
        dialog_script offer({response});
        open_map(map);
        // Stops the test if no dialog came, since the next line takes the first entry.
        ASSERT_EQ(offer.seen.size(), 1u);
        const seen_dialog &seen = offer.seen[0];
        EXPECT_NE(seen.text.find("recovery copy of harbour.wsm"), std::string::npos) << seen.text;
        EXPECT_NE(seen.text.find(copy), std::string::npos);
        EXPECT_EQ(seen.parent, GTK_WINDOW(g.main_window));
        EXPECT_EQ(seen.labels,
                  (std::vector<std::string>{"Open harbour.wsm", "Open Recovery Copy"}));
        ASSERT_EQ(g.state, ST_LOADED);
        EXPECT_EQ(g.fname, map) << "the map keeps its own path";
        bool rescued = response == GTK_RESPONSE_ACCEPT;
        EXPECT_EQ(doc.objs[0]->name, rescued ? "rescued" : "shed");
        // The rescued content is in no map file yet, so it opens marked as changed; the map's own
        // content opens unmarked.
        EXPECT_EQ(title(), rescued ? "*harbour.wsm - Wirestead" : "harbour.wsm - Wirestead");
    }

    // A copy older than its map is not offered.
    set_age(copy, 120);
    {
        // The map is 60 seconds old and the copy now 120, so the copy is the older one.
        dialog_watch none;
        open_map(map);
        EXPECT_FALSE(none.dialog.seen);
        EXPECT_EQ(doc.objs[0]->name, "shed");
    }

    // A save of the map removes its copy.
    set_age(copy, 0);
    // Accepting works only if the copy outlived the refusal and the opening above.
    answer_next_dialog(GTK_RESPONSE_ACCEPT);
    open_map(map);
    save_to(map);
    EXPECT_FALSE(g_file_test(copy.c_str(), G_FILE_TEST_EXISTS));
    // The rescued content is now in the map, so nothing was lost with the copy.
    EXPECT_NE(read_file(map).find("name rescued\n"), std::string::npos);
}

// A new map never saved leaves its copy under the path it was to be saved to;
// opening that path, which holds no file, offers the copy.
TEST(Recovery, ACopyIsOfferedForAMapThatWasNeverSaved)
{
    std::string map = temp_dir() + "/never-saved.wsm";
    g_mkdir_with_parents(recovery_folder().c_str(), 0700);
    std::ofstream(recovery_path(map)) << one_box_map;
    answer_next_dialog(GTK_RESPONSE_ACCEPT);
    open_map(map);
    ASSERT_EQ(g.state, ST_LOADED);
    EXPECT_EQ(doc.objs[0]->name, "shed");
    // No file holds this content except the copy, so it counts as unsaved from the start.
    EXPECT_TRUE(map_modified());
}

TEST(Recovery, CopiesOlderThanThirtyDaysAreRemoved)
{
    g_mkdir_with_parents(recovery_folder().c_str(), 0700);
    const long day = 24 * 60 * 60;
    std::string old_copy = recovery_path("/maps/old.wsm");
    std::string young_copy = recovery_path("/maps/young.wsm");
    std::string other = recovery_folder() + "/notes.txt";
    for (const std::string &path : {old_copy, young_copy, other}) {
        std::ofstream(path) << one_box_map;
        set_age(path, 31 * day);
    }
    // The limit of 30 days lies between the two copies, at 31 and 29. The age is set after the
    // writing, which would make the file new again.
    set_age(young_copy, 29 * day);
    // Opening an unrelated map is enough to clear out old copies.
    open_map(write_temp_file(one_box_map, "harbour.wsm"));
    EXPECT_FALSE(g_file_test(old_copy.c_str(), G_FILE_TEST_EXISTS));
    EXPECT_TRUE(g_file_test(young_copy.c_str(), G_FILE_TEST_EXISTS));
    EXPECT_TRUE(g_file_test(other.c_str(), G_FILE_TEST_EXISTS)) << "only map copies go";
}

}  // namespace
