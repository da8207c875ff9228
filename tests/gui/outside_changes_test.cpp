// Changes made outside the program: the map's own file saved by another
// program (read again at once, selection, view and undo history kept; asked
// about over unsaved changes; the program's own saves not taken for one),
// and the user's text editor, here a script named by $VISUAL, whose saves
// of the objects' text are taken as one undo step each, or refused.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "map_support.h"
#include "editor_support.h"
#include "map_text_support.h"
#include "geom/camera.h"
#include "world/selection_set.h"

namespace {

// 0 pier, 1 quay, 2 pyramid.
const std::string QUAY =
    "box\nname pier\nposition 10 20 0\nend\n\n"
    "# the quay\nbox\nname quay\nposition 0 0 0\nend\n\n"
    "pyramid\nposition 5 5 0\nend\n";

// Another program's save of the map's file: a new file put in its place.
void save_from_outside(const std::string &text)
{
    std::string fresh = g.fname + ".other";
    std::ofstream(fresh, std::ios::binary) << text;
    ASSERT_EQ(rename(fresh.c_str(), g.fname.c_str()), 0);
}

// The main loop runs (the watches with it) until done, its output kept.
std::string run_until(const std::function<bool()> &done)
{
    std::string out;
    out = capture_stdout([&] { EXPECT_TRUE(pump_until(done, 3000)); });
    return out;
}

bool same_camera(const Transform &a, const Transform &b)
{
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

// The map saved to its own file, as File > Save does.
void save_to_own_file()
{
    g.ofname = g.fname;
    g.have_ofname = 1;
    seen_dialog seen;
    EXPECT_EQ(save_watched(&seen), "saved\n");
    EXPECT_FALSE(seen.seen);
}

}  // namespace

TEST(MapFileOnDisk, TheProgramsOwnSaveIsNoOutsideChangeAndAnotherProgramsIsReadAgain)
{
    open_map_file(QUAY);
    const std::string first = format_map();
    // A step before, and the map saved: a save of its own.
    show_map_text_of(0);
    type_map_text("box\nname pier\nposition 12 20 0\nend\n");
    capture_stdout(apply_map_text);
    save_to_own_file();
    const std::string saved = format_map();
    ASSERT_EQ(read_file(g.fname), saved);
    std::string out = capture_stdout([] { pump_until([] { return false; }, 1200); });
    EXPECT_EQ(out.find("changed on disk"), std::string::npos) << out;
    EXPECT_EQ(format_map(), saved);

    // The quay selected, the view turned: both stay through the reload.
    select_by_user(1);
    view_rotate_left();
    const Transform turned = camera.xform;
    const std::string outside = replaced(saved, "position 0 0 0", "position 0 8 0");
    save_from_outside(outside);
    out = run_until([&] { return format_map() == outside; });
    EXPECT_NE(out.find("harbour.wsm changed on disk: read again (1 object changed; undo gives back the map as "
                       "it was)\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(selected_slots(), std::vector<int>{1});
    EXPECT_EQ(picked.primary, 1);
    EXPECT_TRUE(same_camera(camera.xform, turned));
    EXPECT_FALSE(map_modified()) << "the map holds what its file holds";
    EXPECT_EQ(map_text_in_window(), "# the quay\nbox\nname quay\nposition 0 8 0\nend\n");

    // Ctrl+Z gives back the map as it was before the file changed, and the
    // steps before it stay.
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(format_map(), saved);
    EXPECT_TRUE(map_modified()) << "the file holds the other text";
    EXPECT_EQ(selected_slots(), std::vector<int>{1});
    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    EXPECT_EQ(format_map(), first);
    EXPECT_FALSE(can_undo());
    capture_stdout(redo_step);
    capture_stdout(redo_step);
    EXPECT_EQ(format_map(), outside);
    EXPECT_FALSE(map_modified());
}

TEST(MapFileOnDisk, OverUnsavedChangesTheUserIsAskedWhetherToTakeTheFilesText)
{
    open_map_file(QUAY);
    show_map_text_of(2);
    type_map_text("pyramid\nposition 5 9 0\nend\n");
    capture_stdout(apply_map_text);
    const std::string unsaved = format_map();
    ASSERT_TRUE(map_modified());

    // Kept: the map stays as it is here, and says so.
    save_from_outside(replaced(QUAY, "name pier", "name jetty"));
    {
        dialog_script answers({GTK_RESPONSE_CANCEL});
        std::string out = run_until([&] { return answers.seen.size() == 1; });
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].text, "harbour.wsm was changed on disk by another program.");
        EXPECT_EQ(answers.seen[0].labels, (std::vector<std::string>{"_Keep This Map", "_Take the File's Text"}));
        EXPECT_EQ(answers.seen[0].parent, GTK_WINDOW(g.main_window));
    }
    pump();
    EXPECT_EQ(format_map(), unsaved);
    EXPECT_TRUE(map_modified());
    EXPECT_NE(status_bar_text().find("Kept the map as it is here: harbour.wsm on disk holds another text now"),
              std::string::npos)
        << status_bar_text();

    // Taken: one undo step, which gives the unsaved changes back.
    const std::string outside = replaced(QUAY, "name pier", "name wharf");
    save_from_outside(outside);
    {
        dialog_script answers({GTK_RESPONSE_ACCEPT});
        run_until([&] { return format_map() == outside; });
        EXPECT_EQ(answers.seen.size(), 1u);
    }
    EXPECT_FALSE(map_modified());
    EXPECT_EQ(selected_slots(), std::vector<int>{2});
    capture_stdout(undo_step);
    EXPECT_EQ(format_map(), unsaved);
}

TEST(OutsideEditor, EachSaveOfTheTextEditorIsTakenAsOneUndoStepOrRefusedSayingWhy)
{
    // The text editor: a script that edits the file it is given with the
    // sed command $VISUAL gives it before the file, and saves it.
    std::string folder = temp_dir();
    std::string script = folder + "/edit text.sh";
    std::ofstream(script) << "#!/bin/sh\nsed \"$1\" \"$2\" > \"$2.new\" && mv \"$2.new\" \"$2\"\n";
    chmod(script.c_str(), 0755);
    setenv("VISUAL", ("'" + script + "' 's/position 0 0 0/position 0 8 0/'").c_str(), 1);

    // A map name a shell would take apart: the path stays one word.
    open_map_file(QUAY, "old pier's.wsm");
    const std::string first = format_map();
    select_by_user(1);
    std::string out = capture_stdout([] { send_key(GDK_e, GDK_CONTROL_MASK); });
    const std::string said = "Editing 1 object in a text editor: ";
    ASSERT_EQ(out.find(said), 0u) << out;
    const std::string path = out.substr(said.size(), out.find('\n') - said.size());
    const std::string private_folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(path.substr(private_folder.size()), "/old pier's-1.txt");
    struct stat st;
    ASSERT_EQ(stat(private_folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string edited = replaced(first, "position 0 0 0", "position 0 8 0");
    out = run_until([&] { return format_map() == edited; });
    EXPECT_NE(out.find("Took the text editor's change: 1 object\n"), std::string::npos) << out;
    EXPECT_NE(status_bar_text().find("| Took the text editor's change: 1 object"), std::string::npos);
    EXPECT_EQ(read_file(path), "# the quay\nbox\nname quay\nposition 0 8 0\nend\n");
    capture_stdout(undo_step);
    EXPECT_EQ(format_map(), first);
    EXPECT_FALSE(can_undo()) << "one step";

    // Later saves there, with the map as each finds it.
    const struct {
        std::string text;
        bool redo_first;
        std::string said;
    } saves[] = {
        {"box\nname quay\nposition 0 9 0\nend\n", false,
         "The text editor's change was not taken: its object changed in the map meanwhile (an undo, or an edit "
         "there)\n"},
        {"box\nname quay\nposition 0 9 0\nend\nend\n", true,
         "The text editor's change was not taken: line 5 of the text: 'end' closes no block\n"},
        {"box\nname quay\nposition 0 9 0\nend\n\nbox\nname quay2\nend\n", false,
         "Took the text editor's change: 2 objects where 1 stood\n"},
    };
    for (const auto &s : saves) {
        SCOPED_TRACE(s.text);
        if (s.redo_first)
            capture_stdout(redo_step);
        const std::string before = format_map();
        std::ofstream(path, std::ios::binary) << s.text;
        out = run_until([&] { return status_bar_text().find(s.said.substr(0, s.said.size() - 1)) !=
                                     std::string::npos; });
        EXPECT_NE(out.find(s.said), std::string::npos) << out;
        if (s.said.find("not taken") != std::string::npos) {
            EXPECT_EQ(format_map(), before);
        }
    }
    EXPECT_EQ(doc.last, 3);
    EXPECT_EQ(selected_slots(), (std::vector<int>{1, 2}));
    unsetenv("VISUAL");
}
