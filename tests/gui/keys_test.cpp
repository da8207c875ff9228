// The main window's keys: the camera keys in both modes, the toggles, keys
// without a command, help, quit and save, and the redraw after each.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>
#include <tuple>

#include "app_support.h"
#include "key_support.h"
#include "list/list.h"
#include "geom/geom.h"
#include "editor/editor.h"

namespace {

// Compares bit for bit, with no tolerance, so an expected view must come from the same float
// operations in the same order as the actual one. That is why the tests get it by running the real
// command, or by composing the same transforms, rather than from written-out numbers.
bool same(const Transform &a, const Transform &b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// A view that every camera command changes in its own way.
Transform start_view()
{
    // Built afresh on each call with identical bits, so a test can set the camera to it and later
    // compare with a second call.
    return transform_compose(transform_translate(5, 6, 7), transform_rotate_x(0.3f));
}

// What the camera command does to the start view.
Transform after(void (*command)())
{
    // The command works on the global camera, so the current view is put aside and restored before
    // returning. An expectation can therefore hold a reference to camera.xform in the same call as
    // after(): by the time same() reads it, the view the key left is back in place.
    Transform kept = camera.xform;
    camera.xform = start_view();
    command();
    Transform out = camera.xform;
    camera.xform = kept;
    return out;
}

// Every flag and value a key may change, to see that a key changed only its own.
struct key_state {
    // A field counts only if it is in three places: here, in now() and in the tie of operator==.
    // One left out of the tie is copied but never compared.
    flag_t perspective, subjective, tele_color, map_color, flipped_keys, show_links,
        show_zones, edit_shown, list_shown, have_ofname;
    int selected;
    Transform xform;

    static key_state now()
    {
        // The values are matched to the fields by position alone. Swapping two of the flags would
        // still compile, but would mix up what is compared, so keep the order of the declarations
        // above.
        return {camera.perspective, camera.subjective, view.tele_color, view.map_color,
                view.flipped_keys,   view.show_links,    view.show_zones, g.edit_shown,
                g.list_shown,     g.have_ofname,   picked.primary,   camera.xform};
    }
    bool operator==(const key_state &o) const
    {
        // The tuple holds references into k, which is fine because both states outlive the
        // comparison. The view is left out of it and compared by same(), as an array of floats.
        auto fields = [](const key_state &k) {
            return std::tie(k.perspective, k.subjective, k.tele_color, k.map_color,
                            k.flipped_keys, k.show_links, k.show_zones, k.edit_shown,
                            k.list_shown, k.have_ofname, k.selected);
        };
        return fields(*this) == fields(o) && same(xform, o.xform);
    }
};

// First shows that no two commands give the same view from the start view, then presses each key.
// Without the first part, a key bound to the wrong command could still pass.
TEST(CameraKeys, EachKeyRunsItsCommandInBothModes)
{
    void (*const commands[])() = {view_zoom_in,     view_zoom_out,     view_rotate_up,
                                  view_rotate_down, view_rotate_left, view_rotate_right};
    fresh_app();
    for (auto a : commands) {
        for (auto b : commands) {
            if (a == b)
                continue;
            ASSERT_FALSE(same(after(a), after(b))) << "the commands must differ to be told apart";
        }
    }

    // The flipped mode swaps the pairs Page_Up/Page_Down and Up/Down between zooming and tilting;
    // Left and Right turn in both modes, so they stand in the table twice with the same command.
    struct {
        guint key;
        flag_t flipped;
        void (*command)();
        const char *name;
    } cases[] = {
        {GDK_Page_Up, 0, view_zoom_in, "Page_Up zooms in"},
        {GDK_Page_Down, 0, view_zoom_out, "Page_Down zooms out"},
        {GDK_Up, 0, view_rotate_up, "Up tilts up"},
        {GDK_Down, 0, view_rotate_down, "Down tilts down"},
        {GDK_Left, 0, view_rotate_left, "Left turns left"},
        {GDK_Right, 0, view_rotate_right, "Right turns right"},
        {GDK_Page_Up, 1, view_rotate_up, "flipped: Page_Up tilts up"},
        {GDK_Page_Down, 1, view_rotate_down, "flipped: Page_Down tilts down"},
        {GDK_Up, 1, view_zoom_in, "flipped: Up zooms in"},
        {GDK_Down, 1, view_zoom_out, "flipped: Down zooms out"},
        {GDK_Left, 1, view_rotate_left, "flipped: Left still turns left"},
        {GDK_Right, 1, view_rotate_right, "flipped: Right still turns right"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh_app();
        // The mode is set directly, not by pressing f, so that these cases do not depend on that
        // key. It has to be set before the snapshot is taken, or it would count as a change made
        // by the key.
        view.flipped_keys = c.flipped;
        camera.xform = start_view();
        key_state before = key_state::now();
        send_key(c.key);
        EXPECT_TRUE(same(camera.xform, after(c.command)));
        key_state now = key_state::now();
        // The view has been checked already and is meant to differ. Putting the old one into the
        // new snapshot leaves the flags, the file name flag and the selection to be compared.
        now.xform = before.xform;
        EXPECT_TRUE(now == before) << "a camera key changes nothing but the view";
    }
}

TEST(CameraKeys, FChangesTheModeOfTheKeysAfterIt)
{
    fresh_app();
    camera.xform = start_view();
    send_key(GDK_f);
    EXPECT_TRUE(same(camera.xform, start_view())) << "f itself does not move the camera";
    // The view is still the start view here, as just checked, so the result can be compared with
    // after(). Further down it has to be set again, because this key has moved it.
    send_key(GDK_Up);
    EXPECT_TRUE(same(camera.xform, after(view_zoom_in)));
    send_key(GDK_f);
    camera.xform = start_view();
    send_key(GDK_Up);
    EXPECT_TRUE(same(camera.xform, after(view_rotate_up)));
}

TEST(CameraKeys, UMakesPageUpMoveTheEyeForward)
{
    fresh_app();
    camera.xform = start_view();
    send_key(GDK_u);
    send_key(GDK_Page_Up);
    // The expected view is composed by hand here: a shift of 3 along z applied with the start view
    // as the second operand. The order matters, since the start view is tilted and the other order
    // would shift along a different axis.
    EXPECT_TRUE(same(camera.xform, transform_compose(transform_translate(0, 0, 3), start_view())));
    send_key(GDK_u);
    // The first Page_Up has moved the view, and after() always begins at the start view, so both
    // must begin there again.
    camera.xform = start_view();
    send_key(GDK_Page_Up);
    EXPECT_TRUE(same(camera.xform, after(view_zoom_in))) << "u again: zooming";
}

TEST(ToggleKeys, EachKeyFlipsItsOwnFlagAndBackAgain)
{
    struct {
        guint key;
        flag_t *flag;
    } cases[] = {
        {GDK_u, &camera.subjective}, {GDK_p, &camera.perspective}, {GDK_t, &view.tele_color},
        {GDK_c, &view.map_color},     {GDK_f, &view.flipped_keys},   {GDK_l, &view.show_links},
        {GDK_z, &view.show_zones},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(gdk_keyval_name(c.key));
        fresh_app();
        // Read after fresh_app(), so the test does not assume whether a flag begins on or off.
        // With a start of 1 the presses must give 0 and then 1.
        const flag_t start = *c.flag;
        key_state before = key_state::now();
        send_key(c.key);
        EXPECT_EQ(*c.flag, !start);
        send_key(c.key);
        EXPECT_EQ(*c.flag, start);
        // Compared after the pair of presses, when the key's own flag is back too, so the whole
        // state must match without an exception for it.
        EXPECT_TRUE(key_state::now() == before);
    }
}

// Only the lower-case letters are commands (and q, h in both cases): the
// capitals of the others, and keys without a command, change nothing.
TEST(OtherKeys, CapitalsAndKeysWithoutACommandChangeNothing)
{
    three_boxes();
    // With an object selected, a capital N or B that acted like its small letter would show up as
    // a changed selection.
    picked.primary = 1;
    std::string target = temp_dir() + "/must-not-exist.wsm";
    g.ofname = target;
    // With a file name set, a save writes at once without asking, so a capital S that saved would
    // leave a file behind at the target.
    g.have_ofname = 1;
    const guint keys[] = {GDK_U, GDK_P, GDK_T, GDK_C, GDK_F, GDK_L, GDK_Z, GDK_S, GDK_E,
                          GDK_V, GDK_N, GDK_B, GDK_plus, GDK_minus, GDK_x, GDK_Return, GDK_F1};
    for (guint key : keys) {
        SCOPED_TRACE(gdk_keyval_name(key));
        key_state before = key_state::now();
        dialog_watch watch;
        std::string out = capture_stdout([&] { send_key(key); });
        EXPECT_EQ(out, "");
        EXPECT_FALSE(watch.dialog.seen);
        EXPECT_TRUE(key_state::now() == before);
        // The snapshot holds only the flags for these two windows; this looks at the windows
        // themselves, which E and V must leave open.
        EXPECT_TRUE(g.edit_window && gtk_widget_get_visible(g.edit_window));
        EXPECT_TRUE(g.list_window && gtk_widget_get_visible(g.list_window));
    }
    EXPECT_EQ(read_file(target), "") << "S does not save";
}

// Every key ends with a redraw that shows the state of that moment: here the
// map colour, changed behind the keys' back, must show in the one box.
TEST(OtherKeys, EveryKeyEndsWithARedraw)
{
    fresh_app();
    add_box(0, 0, 0, 50, 50, 10);
    g.state = ST_LOADED;
    picked.primary = 7;   // no object: the box is not drawn red for its selection
    ASSERT_TRUE(view.gcs_ready);
    // The list mixes keys without a command with camera, toggle and help keys. The e stands twice,
    // so that the entry window is hidden by one press and shown again by the next.
    const guint keys[] = {GDK_x, GDK_plus, GDK_T, GDK_N, GDK_Page_Up, GDK_Down, GDK_Left,
                          GDK_t, GDK_h, GDK_H, GDK_e, GDK_e};
    for (guint key : keys) {
        SCOPED_TRACE(gdk_keyval_name(key));
        // Flipped directly before each key, so the expected colour differs from that of the round
        // before and an old drawing cannot pass for a new one.
        view.map_color = !view.map_color;
        redraw_count count;
        dialog_watch watch;
        capture_stdout([&] { send_key(key); });
        // While the help dialog covers the main window, exposes redraw it too.
        if (key == GDK_h || key == GDK_H)
            EXPECT_TRUE(count.segments >= 12 && count.segments % 12 == 0) << count.segments;
        else
            EXPECT_EQ(count.segments, 12) << "one redraw of one box";
        // Read after the key, so it is the flag as it stands now that decides: red with the map
        // colour on, the plain foreground with it off.
        EXPECT_EQ(count.last_gc, view.map_color ? view.gc_red : view.gc_fg);
        EXPECT_FALSE(count.dialog_open) << "the redraw comes after the dialog";
    }
}

// Compared letter for letter with the output, odd spellings and blanks included, so a changed
// letter here needs the same change in the printed help.
std::vector<std::string> help_lines()
{
    return {"Help::\n", "\n", "Keys:\n", "\n", "Normal:\n", "PgUp: zoom in (z) \n",
            "PgDown: zoom out(z)\n", "Up: Rotate up (z)\n", "Down: Rotate down (z)\n", "\n",
            "Fliped mode:\n", "PgUp: Rotate up (z) \n", "PgDown: Rotate down(z)\n",
            "Up: zoom in (z)\n", "Down: zoom out (z)\n", "\n", "Left: Rotate left\n",
            "Right: Rotate right\n", "\n", "u: subjective\n", "p: perspective\n",
            "t: teleport color on/off\n", "l: show links on/off\n", "c: map color on/off\n",
            "f: fliped keys mode on/off\n", "z: show/ hide zones\n",
            "e: show/ hide entry window\n", "v: show/ hide list view window\n",
            "n: Select Next Object\n", "b: Select Previous Object\n",
            "nuber keys (+/-): With extaras compiled\n", "in will run the Mass shifter\n",
            "\n", "\n"};
}

// Only the joined text is compared, so where one piece ends and the next begins does not matter,
// but every blank and line break does.
const char *const help_dialog_pieces[] = {
    "Welcome to Wirestead: \n \n \n Help:: \n \n Entrybox:\n \n",
    " The Entry Box is fairly simple but \n there are two things that should be noted. \n \n",
    " 1. The Entry box lists all objects but the objects \n   that have a (Disabled) are not yet supported by \n   by this version of the editer. Thoes objects will \n   not be able to be read from the map or saved to it \n\n",
    " 2. You will notice that entrys will appear and dissapear \n   Depending on the object type. \n",
    " Keys: \n \n Normal: \n PgUp: zoom in (z) \n PgDown: zoom out(z) \n Up: Rotate up (z) \n Down: Rotate down (z) \n \n",
    " Fliped mode: \n PgUp: Rotate up (z) \n PgDown: Rotate down(z) \n Up: zoom in (z) \n Down: zoom out (z) \n \n",
    " ------------ \n Left: Rotate left \n Right: Rotate right \n  \n",
    " u: subjective \n p: perspective \n t: teleport color on/off \n l: show links on/off \n c: map color on/off \n f: fliped keys mode on/off \n z: show/ hide zones \n e: show/ hide entry window \n v: show/ hide list view window \n n: Next Object \n b: Previous Object \n",
    " nuber keys (+/-): With extaras compiled\n in will run the Mass shifter\n \n Enjoy and have fun!",
};

// Each of texts in text, one after the other.
void expect_in_order(const std::string &text, const std::vector<std::string> &texts)
{
    // The search goes on behind the last match, so order counts: in "b a b", looking for "a" and
    // then "b" finds the second b. A text that is missing is reported and leaves the position
    // where it was, so the ones after it are still checked.
    size_t at = 0;
    for (const std::string &t : texts) {
        size_t found = text.find(t, at);
        EXPECT_NE(found, std::string::npos) << "\"" << t << "\" after " << at << " in:\n" << text;
        if (found != std::string::npos)
            at = found + t.size();
    }
}

TEST(HelpKey, PrintsItsLinesAndShowsItsDialogForHAndCapitalH)
{
    std::string lines;
    for (const std::string &l : help_lines())
        lines += l;
    // A comma lost in the list would silently join two neighbouring strings and leave the joined
    // text the same; the count catches that.
    ASSERT_EQ(help_lines().size(), 34u);
    std::string dialog_text;
    for (const char *piece : help_dialog_pieces)
        dialog_text += piece;

    for (guint key : {GDK_h, GDK_H}) {
        SCOPED_TRACE(gdk_keyval_name(key));
        fresh_app();
        key_state before = key_state::now();
        dialog_watch watch;
        std::string out = capture_stdout([&] { send_key(key); });
        // The lines as they always were, then the keys added since in their
        // groups, and the mouse; nothing marked new.
        ASSERT_GT(out.size(), lines.size());
        EXPECT_EQ(out.substr(0, lines.size()), lines);
        expect_in_order(out.substr(lines.size()),
                        {"The view:\n", "Home: frame the whole map", "G: grid shown/hidden\n",
                         "Selection:\n", "Esc: select nothing", "Moving:\n", "r, R: turn",
                         "g: snapping to the grid on/off", "Plans:\n", "keypad 0: back",
                         "Map files:\n", "Ctrl+O: open a map in this window\n", "The map:\n",
                         "Ctrl+Z: undo", "The mouse in the map view:\n", "click: select",
                         "   on empty space, nothing is selected\n"});
        EXPECT_EQ(out.find("(new)"), std::string::npos);
        ASSERT_TRUE(watch.dialog.seen);
        // The text as it always was, then the same groups and what else is
        // added to it.
        ASSERT_GT(watch.dialog.text.size(), dialog_text.size());
        EXPECT_EQ(watch.dialog.text.substr(0, dialog_text.size()), dialog_text);
        expect_in_order(watch.dialog.text.substr(dialog_text.size()),
                        {" The view: \n", " . (period): frame the selected object", " Selection: \n",
                         " Moving: \n", " Plans: \n", " Map files: \n", " The map: \n",
                         " The mouse in the map view: \n", " wheel: zoom", " drag on a corner:",
                         "status bar", "Included files"});
        EXPECT_EQ(watch.dialog.text.find("(new)"), std::string::npos);
        EXPECT_EQ(watch.dialog.type, GTK_MESSAGE_WARNING);
        EXPECT_EQ(watch.dialog.parent, GTK_WINDOW(g.main_window));
        EXPECT_TRUE(watch.dialog.destroy_with_parent);
        // Exactly one response, so the dialog was shown and answered once for the one key press.
        EXPECT_EQ(watch.dialog.responses, std::vector<int>{GTK_RESPONSE_CLOSE});
        EXPECT_EQ(mapped_message_dialogs(), 0);
        EXPECT_TRUE(key_state::now() == before);
    }
}

TEST(QuitKey, QAndCapitalQEndAtOnceWithStatusZero)
{
    // The threadsafe style starts the test program anew for the child instead of only forking,
    // which suits a process that already has a GUI library running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (guint key : {GDK_q, GDK_Q}) {
        SCOPED_TRACE(gdk_keyval_name(key));
        // The block runs in a child process. If send_key() returns, the child writes to stderr and
        // exits with 3, which fails both the status 0 and the empty-output pattern.
        EXPECT_EXIT(
            {
                fresh_app();
                add_box(0, 0, 0);
                g.state = ST_LOADED;
                g.have_ofname = 1;
                g.ofname = "/tmp/wirestead-quit-must-not-save.wsm";
                send_key(key);
                fprintf(stderr, "still running\n");
                std::exit(3);
            },
            testing::ExitedWithCode(0), "^$");
    }
}

TEST(SaveKey, SAsksForAFileNameFirstAndThenWritesAtOnce)
{
    fresh_app();
    add_box(1, 2, 3, 4, 5, 6);
    g.state = ST_LOADED;
    dialog_watch watch;
    // No file name is set yet, so the key must lead to the warning and the file window; the empty
    // output shows that nothing was reported as saved.
    std::string out = capture_stdout([] { send_key(GDK_s); });
    EXPECT_EQ(out, "");
    ASSERT_TRUE(watch.dialog.seen) << "the warning of the first save";
    ASSERT_TRUE(g.file_window);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(g.file_window)), "FileSave");
    // Closed without choosing a name, so the second half can set the name directly and take the
    // path without questions.
    gtk_widget_destroy(g.file_window);

    g.ofname = temp_dir() + "/s.wsm";
    g.have_ofname = 1;
    EXPECT_EQ(capture_stdout([] { send_key(GDK_s); }), "saved\n");
    EXPECT_EQ(read_file(g.ofname),
              "box\nposition 1.00 2.00 3.00\nsize 4.00 5.00 6.00\nrotation 0.00\nend\n\n\n");
}

// Before a map is loaded or made, a save would only replace the named file
// with an empty map.
TEST(SaveKey, SDoesNothingBeforeAMapIsThere)
{
    for (int state : {ST_LOAD, ST_FILE_WAIT, ST_FILE_ASK}) {
        SCOPED_TRACE(state);
        fresh_app();
        g.state = state;
        std::string target = write_temp_file("box\nend\n");
        // Both ways a save could begin are tried: without a name it would open the warning and the
        // file window, with one it would write over the target.
        for (flag_t named : {0, 1}) {
            g.have_ofname = named;
            g.ofname = target;
            dialog_watch watch;
            EXPECT_EQ(capture_stdout([] { send_key(GDK_s); }), "");
            EXPECT_FALSE(watch.dialog.seen);
            EXPECT_EQ(g.file_window, nullptr);
            EXPECT_EQ(g.have_ofname, named);
        }
        // The target began with a small box in it, so even a save of an empty map would show as
        // changed content.
        EXPECT_EQ(read_file(target), "box\nend\n");
    }
}

}  // namespace
