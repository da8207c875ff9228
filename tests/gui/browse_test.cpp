// Browse... in the FileOpen and FileSave windows: a file chooser that shows
// every file (with a filter for map files to choose), starting from the typed
// path, that fills the entry.
//
// GTK's file chooser keeps a little memory of every dialog it made; the leak
// check of this program alone reads whole stacks to tell it from ours.
#include <gtest/gtest.h>

#include "app_support.h"
#include "app/app.h"

namespace {

TEST(FileOpen, BrowseFillsTheEntryWithTheChosenMap)
{
    std::string path = write_temp_file("box\nend\n", "chosen.wsm");
    file_open_widgets w = ask_for_file();
    ASSERT_TRUE(w.browse);
    chooser_answer answer(choosing(path));
    EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.browse)); }), "");
    ASSERT_TRUE(answer.seen.seen);
    EXPECT_EQ(answer.seen.action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(answer.seen.filters, (std::vector<std::string>{"Map files (*.wsm)", "All files"}));
    EXPECT_EQ(answer.seen.current_filter, "All files");
    EXPECT_TRUE(answer.seen.shows_other_names) << "a .map file is listed";
    EXPECT_EQ(answer.seen.parent, GTK_WINDOW(g.file_window));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), path);
    EXPECT_TRUE(gtk_widget_is_focus(w.entry)) << "Return opens, not Browse... again";
    EXPECT_EQ(g.state, ST_FILE_WAIT) << "Browse only fills the entry";

    // Cancel in the chooser leaves the entry as it was.
    gtk_entry_set_text(GTK_ENTRY(w.entry), "typed.wsm");
    chooser_answer cancel([](GtkFileChooser *) { return true; }, GTK_RESPONSE_CANCEL);
    gtk_button_clicked(GTK_BUTTON(w.browse));
    EXPECT_TRUE(cancel.seen.seen);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "typed.wsm");
}

TEST(SaveMap, BrowseFillsTheEntryFromAFileChooser)
{
    fresh_app();
    add_box(1, 2, 3);
    g.state = ST_LOADED;
    g.fname = temp_dir() + "/harbour.wsm";
    seen_dialog seen;
    save_watched(&seen);
    file_save_widgets w = file_save_parts();
    ASSERT_TRUE(w.browse);
    std::string folder = temp_dir();
    chooser_answer answer([&](GtkFileChooser *chooser) {
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder.c_str());
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "chosen.wsm");
        return true;
    });
    EXPECT_EQ(capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(w.browse)); }), "");
    ASSERT_TRUE(answer.seen.seen);
    EXPECT_EQ(answer.seen.action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_TRUE(answer.seen.overwrite_confirmation);
    EXPECT_EQ(answer.seen.start_name, "harbour.wsm") << "it starts from the typed path";
    EXPECT_EQ(answer.seen.filters, (std::vector<std::string>{"Map files (*.wsm)", "All files"}));
    EXPECT_EQ(answer.seen.parent, GTK_WINDOW(g.file_window));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), folder + "/chosen.wsm");
    EXPECT_TRUE(gtk_widget_is_focus(w.entry)) << "Return saves, not Browse... again";
    EXPECT_TRUE(replace_confirmed(w.entry, folder + "/chosen.wsm"));
    EXPECT_EQ(g.have_ofname, 0) << "Browse only fills the entry";
    EXPECT_TRUE(g.file_window);
}

}  // namespace
