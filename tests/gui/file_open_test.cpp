// The FileOpen window of a start without a map: its widgets, Open, New Map,
// Return, Cancel and closing it; and maps that cannot be opened.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "app_support.h"
#include "app/app.h"

namespace {

// Drives the start without a map by setting g.state or g.fname and calling state_tick by hand, so
// each step of the timer can be checked alone. ST_FILE_ASK puts up the window and leads to
// ST_FILE_WAIT; Open leads to ST_LOAD, and the next tick either ends in ST_LOADED or goes back to
// ST_FILE_ASK after a dialog. New Map builds its box within the click. Cases that end the program
// run as death tests. count_rows gives -1 while there is no list store, which keeps a list not yet
// built apart from an empty one.
int count_rows()
{
    return listbox.store ? gtk_tree_model_iter_n_children(GTK_TREE_MODEL(listbox.store), nullptr) : -1;
}

TEST(FileOpen, TheTimerShowsTheWindowOnceWithItsWidgets)
{
    fresh_app();
    g.state = ST_FILE_ASK;
    // A timeout callback that returns nonzero is called again by GLib, so 1 keeps the timer
    // running.
    EXPECT_EQ(state_tick(nullptr), 1);
    EXPECT_EQ(g.state, ST_FILE_WAIT);
    ASSERT_TRUE(g.file_window);
    GtkWidget *window = g.file_window;
    pump();
    // The second tick must neither build another window nor move on; only a button does that.
    EXPECT_EQ(state_tick(nullptr), 1);
    EXPECT_EQ(g.state, ST_FILE_WAIT) << "the timer waits for a button";
    EXPECT_EQ(g.file_window, window);
    EXPECT_EQ(mapped_windows_titled("FileOpen"), 1);

    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "FileOpen");
    window_policy policy = policy_of(window);
    EXPECT_FALSE(policy.shrink);
    EXPECT_TRUE(policy.grow);
    // 400 x 100 is the least size: the window grows to show all it holds.
    EXPECT_EQ(usize_of(window), std::make_pair(-1, -1));
    EXPECT_EQ(default_size_of(window), std::make_pair(400, 100));

    file_open_widgets w = file_open_parts();
    ASSERT_TRUE(w.new_map) << "window, horizontal box, six widgets";
    EXPECT_FALSE(gtk_box_get_homogeneous(GTK_BOX(w.hbox)));
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(w.hbox)), 20);
    for (GtkWidget *child : {w.label, w.entry, w.browse, w.open, w.new_map, w.cancel}) {
        packing p = packing_of(w.hbox, child);
        EXPECT_FALSE(p.expand);
        EXPECT_FALSE(p.fill);
        EXPECT_EQ(p.padding, 0u);
        EXPECT_EQ(p.pack_type, GTK_PACK_START);
    }
    ASSERT_TRUE(GTK_IS_LABEL(w.label));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(w.label)), "Enter File:");
    ASSERT_TRUE(GTK_IS_ENTRY(w.entry));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "/path/to/file/map_file.wsm");
    ASSERT_TRUE(GTK_IS_BUTTON(w.open));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(w.open)), "Open");
    ASSERT_TRUE(GTK_IS_BUTTON(w.new_map));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(w.new_map)), "New Map");
    // The entry hangs on both buttons under the key "file", which lets a handler given only the
    // button reach the typed path.
    EXPECT_EQ(g_object_get_data(G_OBJECT(w.open), "file"), w.entry);
    EXPECT_EQ(g_object_get_data(G_OBJECT(w.new_map), "file"), w.entry);
    for (auto [button, label] : {std::pair{w.browse, "Browse..."}, {w.cancel, "Cancel"}}) {
        ASSERT_TRUE(GTK_IS_BUTTON(button));
        EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), label);
    }
    // Sizes are worked out while events run, so the places of the widgets can be compared only
    // after this.
    pump();
    for (GtkWidget *widget : {w.label, w.entry, w.browse, w.open, w.new_map, w.cancel})
        EXPECT_TRUE(lies_inside_window(widget)) << gtk_widget_get_name(widget);
}

TEST(FileOpen, ReturnInTheEntryOpens)
{
    std::string path = write_temp_file("box\nend\n", "by-return.wsm");
    file_open_widgets w = ask_for_file();
    ASSERT_TRUE(w.entry);
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());
    // Activating the entry emits the signal that Return emits, without needing a key event or the
    // keyboard focus.
    EXPECT_EQ(capture_stdout([&] { gtk_widget_activate(w.entry); }),
              "(fopen window)g->fname = " + path + "\n");
    // No tick has run since, so the file is named but not yet read.
    EXPECT_EQ(g.state, ST_LOAD);
    EXPECT_EQ(g.file_window, nullptr);
}


TEST(FileOpen, OpenLoadsTheTypedPathAtTheNextTick)
{
    std::string path = write_temp_file("box\nposition 1 2 3\nend\npyramid\nend\n", "open.wsm");
    file_open_widgets w = ask_for_file();
    ASSERT_TRUE(w.open);
    GtkWidget *window = nullptr;
    // Registered before the click, because the click clears g.file_window and the pointer would
    // then be lost.
    watch_widget(g.file_window, &window);
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());

    std::string out = capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.open)); });
    EXPECT_EQ(out, "(fopen window)g->fname = " + path + "\n");
    EXPECT_EQ(g.fname, path);
    EXPECT_EQ(g.state, ST_LOAD);
    EXPECT_EQ(window, nullptr) << "the window is destroyed";
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(g.have_ofname, 0) << "Open names no save target";

    out = capture_stdout([] { state_tick(nullptr); });
    EXPECT_EQ(g.state, ST_LOADED);
    // Searched for and not compared whole, as the load prints other lines as well.
    EXPECT_NE(out.find("Done Reading file " + path + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2 objects\n1 boxes\n1 pyramids\n"), std::string::npos) << out;
    // doc.last is the index of the last object, not a count: two objects give 1.
    EXPECT_EQ(doc.last, 1);
    ASSERT_TRUE(doc.objs[0]);
    EXPECT_EQ(doc.objs[0]->pos[2], 3);
    EXPECT_EQ(count_rows(), 2);
    EXPECT_TRUE(g.list_window);
}

// Counts what the redraws draw, and whether the selected box was among it.
struct drawn {
    // The counters are static because the recorder's hook is a plain function pointer, which
    // carries no object. Two of these alive at once would share them.
    static inline int segments;
    static inline int red;
    static void segment(GdkGC *gc, int, int, int, int)
    {
        segments++;
        red += gc == view.gc_red;
    }
    drawn()
    {
        // Zeroed for each new instance, since static counts outlive the last one.
        segments = red = 0;
        render_record.segment = segment;
    }
    // Unhooks on any way out of the test, also when an ASSERT returns early, so later redraws no
    // longer count.
    ~drawn() { render_record.segment = nullptr; }
};

TEST(FileOpen, NewMapMakesOneBigBoxThatTheFirstSaveWritesToTheTypedPath)
{
    file_open_widgets w = ask_for_file();
    ASSERT_TRUE(w.new_map);
    // What a load would have left behind must not survive New Map.
    doc.n_boxes = 4, doc.n_pyramids = 3, doc.n_bases = 2, doc.n_zones = 1;
    doc.n_teleporters = 5, doc.n_links = 6, doc.n_options = 7, doc.got_world = 1;
    std::string path = temp_dir() + "/new.wsm";
    gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());

    // Hooked up just before the click, so it counts only what the click itself draws.
    drawn picture;
    std::string out = capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.new_map)); });
    EXPECT_EQ(out, "(fopen window)g->ofname = " + path + "\nAdded Object\nDrawing Object list\n");
    // New Map stores the typed path as the place to save to, while Open stores it as the file to
    // read.
    EXPECT_EQ(g.ofname, path);
    EXPECT_EQ(g.have_ofname, 1);
    EXPECT_EQ(g.fname, "") << "fname is left as it was";
    EXPECT_EQ(g.state, ST_NEW_MAP);
    EXPECT_EQ(g.file_window, nullptr);
    EXPECT_EQ(mapped_windows_titled("FileOpen"), 0);
    // doc.last is 0 because the new box stands in slot 0. n_boxes must be 0 too although that box
    // exists, so it does not count what is in the table.
    for (int n : {doc.last, doc.n_boxes, doc.n_pyramids, doc.n_bases, doc.n_zones, doc.n_teleporters,
                  doc.n_links, doc.n_options, int(doc.got_world)})
        EXPECT_EQ(n, 0);

    ASSERT_TRUE(doc.objs[0]);
    const map_object &box = *doc.objs[0];
    EXPECT_EQ(box.type, OBJ_BOX);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(box.size[k], 50);
        EXPECT_EQ(box.pos[k], 0);
        EXPECT_EQ(box.scale[k], 0) << "the other creation defaults stay";
    }
    EXPECT_EQ(box.rot, 0);
    EXPECT_EQ(box.name_from_map, 0);
    EXPECT_FALSE(doc.objs[1]);
    EXPECT_EQ(picked.primary, 0);
    EXPECT_EQ(count_rows(), 1);
    EXPECT_TRUE(g.list_window);
    // A box has 12 edges. Exactly 12 red segments means that it was drawn once and wholly in the
    // selection's colour; a second redraw would give 24.
    EXPECT_EQ(picture.red, 12) << "the new box is drawn at once, as the selected object";

    // have_ofname is already set, so the save goes straight to the typed path.
    EXPECT_EQ(capture_stdout(save_map), "saved\n") << "no warning, no FileSave window";
    EXPECT_EQ(read_file(path),
              "box\nposition 0.00 0.00 0.00\nsize 50.00 50.00 50.00\nrotation 0.00\nend\n\n\n");

    // Goes from slot 0 to slot 1, which shows that doc.last was left pointing at the box and not
    // one past it.
    capture_stdout([] { cmd_new_object(); });
    EXPECT_EQ(doc.last, 1) << "the next object goes into slot 1";
    EXPECT_TRUE(doc.objs[1]);
}

TEST(FileOpen, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    // This style starts the test program afresh for the child, instead of forking a process that
    // already has threads and a display connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must end with status 0 and print nothing to stderr. If it outlives the close it
    // prints a line and exits with 3, so it fails on both counts.
    EXPECT_EXIT(
        {
            ask_for_file();
            send_delete(g.file_window);
            pump();
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
}

// What the reader could not take as it is: one dialog over the main window
// lists it all, after the map is shown.
TEST(FileOpen, TheLoadsWarningsAreShownInOneDialog)
{
    fresh_app();
    g.fname = write_temp_file("box\nend\n", "harbour.wsm");
    capture_stdout([] { state_tick(nullptr); });
    ASSERT_EQ(g.state, ST_LOADED);
    {
        // Kept in its own block so that this watch has ended before the next one starts.
        dialog_watch none;
        load_warnings_show();
        pump();
        EXPECT_FALSE(none.dialog.seen) << "no warnings, no dialog";
    }

    // Put in by hand after a clean load, so the dialog's wording is tested apart from what the
    // reader finds.
    doc.load_warnings = {"line 3: a word that is no keyword", "the map holds 60000 objects"};
    // Must exist before the call: the dialog has come and gone by the time load_warnings_show
    // returns.
    dialog_watch watch;
    load_warnings_show();
    ASSERT_TRUE(watch.dialog.seen);
    EXPECT_EQ(watch.dialog.type, GTK_MESSAGE_WARNING);
    EXPECT_EQ(watch.dialog.parent, GTK_WINDOW(g.main_window));
    // The file is named without its directory, and each warning gets a line of its own in the
    // order stored.
    EXPECT_EQ(watch.dialog.text, "Wirestead read harbour.wsm with these warnings:\n\n"
                                 "line 3: a word that is no keyword\n"
                                 "the map holds 60000 objects");
    EXPECT_EQ(mapped_message_dialogs(), 0);
}

// A map past the object table's size is read whole: the rest is kept as
// written, and the user is told so in the dialog, not only on the console.
TEST(FileOpen, AMapPastTheTableSaysSoInTheDialog)
{
    fresh_app();
    std::string text;
    // The <= makes one object more than the reader takes, so exactly one is left over for
    // doc.tail.
    for (int i = 0; i <= MAX_READ_OBJECTS; i++)
        text += "box\nend\n";
    g.fname = write_temp_file(text, "huge.wsm");
    // The load itself brings up the dialog here, so the watch has to stand before the tick.
    dialog_watch watch;
    std::string out = capture_stdout([] { state_tick(nullptr); });
    ASSERT_EQ(g.state, ST_LOADED);
    EXPECT_NE(out.find("more than 50000 objects: the rest of the map is kept as written\n"),
              std::string::npos);
    ASSERT_TRUE(watch.dialog.seen);
    EXPECT_EQ(watch.dialog.type, GTK_MESSAGE_WARNING);
    EXPECT_NE(watch.dialog.text.find("Wirestead read huge.wsm with these warnings:\n\n"
                                     "This map holds more than 50000 objects."),
              std::string::npos)
        << watch.dialog.text;
    // The leftover object must be kept byte for byte, with nothing of the objects before it.
    EXPECT_EQ(doc.tail.view(), "box\nend\n");
}

TEST(FileOpen, CancelEndsTheProgramWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No events run after the click, so Cancel must end the program within the click itself, where
    // closing the window is given a pump.
    EXPECT_EXIT(
        {
            file_open_widgets w = ask_for_file();
            gtk_button_clicked(GTK_BUTTON(w.cancel));
            fprintf(stderr, "still running\n");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "^$");
}

// A path typed into the FileOpen window that cannot be read: a dialog names
// the file and the system's reason, and the window comes back with the path.
TEST(FileOpen, OpenOfAPathThatCannotBeReadSaysWhyAndAsksAgain)
{
    std::string dir = temp_dir();
    // The paths fail in different ways: one does not exist, while on Linux a directory can be
    // opened for reading and fail only at the read.
    struct {
        std::string path;
        int err;
    } cases[] = {
        {"/nonexistent/map_file.wsm", ENOENT},
        {dir, EISDIR},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.path);
        file_open_widgets w = ask_for_file();
        ASSERT_TRUE(w.open);
        gtk_entry_set_text(GTK_ENTRY(w.entry), c.path.c_str());
        // The click only stores the path and the state; the file is first touched in the tick
        // below, so the watch can still be set up after it.
        gtk_button_clicked(GTK_BUTTON(w.open));
        dialog_watch watch;
        std::string out = capture_stdout([] { state_tick(nullptr); });
        EXPECT_EQ(out, "failed to open file " + c.path + "\n");
        ASSERT_TRUE(watch.dialog.seen);
        EXPECT_EQ(watch.dialog.type, GTK_MESSAGE_ERROR);
        EXPECT_EQ(watch.dialog.parent, GTK_WINDOW(g.main_window));
        // g_strerror gives text in the user's language, so the expected reason comes from the same
        // call and is not spelled out.
        EXPECT_EQ(watch.dialog.text, "Could not open " + c.path + ":\n" + g_strerror(c.err));
        // Back to asking, not waiting: the next tick has to build a new window, since Open
        // destroyed the old one.
        EXPECT_EQ(g.state, ST_FILE_ASK);
        // 0 and not -1: the list exists, but nothing of the failed file got into it.
        EXPECT_EQ(count_rows(), 0);

        state_tick(nullptr);
        pump();
        EXPECT_EQ(g.state, ST_FILE_WAIT);
        EXPECT_EQ(mapped_windows_titled("FileOpen"), 1);
        // The pointers in w belong to the destroyed window, so the parts are looked up again.
        file_open_widgets again = file_open_parts();
        ASSERT_TRUE(again.entry);
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(again.entry)), c.path);
    }
    // And the window still opens a good map.
    std::string good = write_temp_file("box\nend\n", "good.wsm");
    // Uses the window that the last failed case left open, without asking for a new one.
    file_open_widgets w = file_open_parts();
    gtk_entry_set_text(GTK_ENTRY(w.entry), good.c_str());
    gtk_button_clicked(GTK_BUTTON(w.open));
    capture_stdout([] { state_tick(nullptr); });
    EXPECT_EQ(g.state, ST_LOADED);
    EXPECT_EQ(count_rows(), 1);
}

// A file that is no map (a program, a letter) is refused with the reason,
// and nothing is opened in its place.
TEST(FileOpen, AFileThatIsNoMapIsRefusedAndSaysWhy)
{
    // The first text is built with a length because a C string would end at its first NUL, and its
    // literal is split so that \x7f does not take the E as a hex digit. It holds the word box, yet
    // the NUL bytes decide.
    const struct {
        std::string text;
        const char *reason;
    } cases[] = {
        {std::string("\x7f" "ELF\x02\x01\0\0box\nend\n", 13), "it holds NUL bytes, as no map's text does"},
        {"Dear map maker,\nthis is a letter.\n", "not one line of it begins with a word of the map format"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        std::string path = write_temp_file(c.text, "letter.wsm");
        file_open_widgets w = ask_for_file();
        ASSERT_TRUE(w.open);
        gtk_entry_set_text(GTK_ENTRY(w.entry), path.c_str());
        gtk_button_clicked(GTK_BUTTON(w.open));
        dialog_watch watch;
        capture_stdout([] { state_tick(nullptr); });
        ASSERT_TRUE(watch.dialog.seen);
        // The whole text is compared, so the reason must be worded exactly as in the table and end
        // with a full stop.
        EXPECT_EQ(watch.dialog.text, "Could not open " + path + ":\nThis is no map file: " + c.reason + ".");
        EXPECT_EQ(g.state, ST_FILE_ASK);
        EXPECT_EQ(count_rows(), 0);
        // Lets the window asked for again come up before the next case begins.
        state_tick(nullptr);
        pump();
    }
}

// Named on the command line, a map that cannot be read is a failed start: the
// dialog, then the end with a status that says so.
TEST(FileOpen, AMapArgumentThatCannotBeReadEndsWithAFailure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Any nonzero status will do, but the child must exit by itself: death by a signal fails
    // WIFEXITED. A program that runs on exits with 0, which the check refuses.
    EXPECT_EXIT(
        {
            fresh_app();
            g.fname = "/nonexistent/map_file.wsm";
            dialog_watch watch;
            state_tick(nullptr);
            fprintf(stderr, "still running\n");
            std::exit(0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "^$");
}

}  // namespace
