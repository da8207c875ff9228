// The Map Text window on a real map: the lines of the selected object as the
// file holds them, an edit applied as one undo step and undone, a text the
// game would refuse refused with its line, a text of more blocks than it was
// taken from, an included object shown read-only, the typing's own undo,
// and what was typed and not applied when the selection moves.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include "map_support.h"
#include "editor_support.h"
#include "map_text_support.h"
#include "app/hiding.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

// 0 world, 1 material, 2 mesh, 3 box (with its comment), 4 define, 5 group, 6 box.
const std::string HARBOUR =
    "world\nsize 400\nend\n\n"
    "material granite\nname granite\ndiffuse 0.5 0.5 0.5 1\nend\n\n"
    "mesh\nvertex 0 0 0\nvertex 10 0 0\nvertex 0 10 0\n"
    "face\nvertices 0 1 2\nmatref granite\nendface\nend\n\n"
    "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n\n"
    "define arch\nbox\nsize 1 1 1\nend\nenddef\n\n"
    "group arch\nshift 50 0 0\nend\n\n"
    "box\nposition -40 0 0\nend\n";

// The comment line above the box counts as part of the box's own text. Tests also use this string
// as the search text when they work out the expected file after an edit, so it has to stay an
// exact piece of HARBOUR.
const std::string PIER = "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n";

}  // namespace

TEST(MapTextWindow, ShowsTheLinesOfTheSelectedObjectAsTheFileHoldsThem)
{
    const struct {
        int slot;
        std::string lines;
        std::string note;
    } cases[] = {
        {3, PIER, "Box, line 21"},
        {2, "mesh\nvertex 0 0 0\nvertex 10 0 0\nvertex 0 10 0\nface\nvertices 0 1 2\nmatref granite\n"
            "endface\nend\n", "Mesh, line 10"},
        {1, "material granite\nname granite\ndiffuse 0.5 0.5 0.5 1\nend\n", "Material granite, line 5"},
        {4, "define arch\nbox\nsize 1 1 1\nend\nenddef\n", "Define arch, line 26"},
    };
    open_map_file(HARBOUR);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        show_map_text_of(c.slot);
        ASSERT_TRUE(map_text_window());
        EXPECT_EQ(map_text_in_window(), c.lines);
        // This checks the table itself: each expected text must occur letter for letter in the
        // source, so a slip in a row is not taken for a fault of the window.
        EXPECT_NE(HARBOUR.find(c.lines), std::string::npos);
        EXPECT_EQ(map_text_note(), c.note);
        EXPECT_TRUE(gtk_text_view_get_editable(map_text_view()));
        EXPECT_FALSE(gtk_widget_get_sensitive(map_text_apply_button())) << "nothing typed";
    }
    // Monospaced.
    PangoFontDescription *font = gtk_widget_get_style(GTK_WIDGET(map_text_view()))->font_desc;
    EXPECT_STREQ(pango_font_description_get_family(font), "Monospace");
    // Several objects: all of them, in file order.
    select_slots({6, 3}, 6);
    pump();
    // Slot 6 is the primary and is named first in the call, yet the pier in slot 3 leads. The
    // order comes from the file and not from the picking, with one blank line between the blocks.
    EXPECT_EQ(map_text_in_window(), PIER + "\nbox\nposition -40 0 0\nend\n");
    EXPECT_EQ(map_text_note(), "2 objects, in file order");
    // m again hides it, and the View's... Map menu's check item follows.
    send_key(GDK_m);
    EXPECT_FALSE(map_text_window());
    EXPECT_FALSE(map_text_shown);
}

TEST(MapTextWindow, AnEditedMaterialIsAppliedAsOneUndoStepAndUndone)
{
    open_map_file(HARBOUR);
    std::string saved = format_map();
    show_map_text_of(1);
    type_map_text("material granite\nname granite\ndiffuse 0.8 0.2 0.2 1\nend\n");
    EXPECT_TRUE(gtk_widget_get_sensitive(map_text_apply_button()));
    std::string out = capture_stdout(apply_map_text);
    EXPECT_NE(out.find("Map Text applied: 1 object\n"), std::string::npos) << out;
    // The whole map is compared, not just the material, so a change to another object or a lost
    // comment would show here as well.
    EXPECT_EQ(format_map(), replaced(saved, "diffuse 0.5 0.5 0.5 1", "diffuse 0.8 0.2 0.2 1"));
    EXPECT_NE(status_bar_text().find("| Map Text applied: 1 object"), std::string::npos) << status_bar_text();
    EXPECT_TRUE(map_modified());
    // The button follows whether there is unapplied text. Once the apply has gone through, window
    // and map agree again and there is nothing left to apply.
    EXPECT_FALSE(gtk_widget_get_sensitive(map_text_apply_button()));
    EXPECT_EQ(picked.primary, 1);

    capture_stdout([] { send_key(GDK_z, GDK_CONTROL_MASK); });
    pump();
    EXPECT_EQ(format_map(), saved);
    // A single Ctrl+Z has to empty the history. Had the apply recorded a removal and an insertion
    // as separate steps, one would still be waiting here.
    EXPECT_FALSE(can_undo()) << "one step";
    EXPECT_FALSE(map_modified());
    EXPECT_EQ(map_text_in_window(), "material granite\nname granite\ndiffuse 0.5 0.5 0.5 1\nend\n");
}

TEST(MapTextWindow, ATextTheGameWouldRefuseIsRefusedWithItsLine)
{
    open_map_file(HARBOUR);
    std::string saved = format_map();
    show_map_text_of(3);
    type_map_text("box\nposition 10 20 0\nend\nend\n");
    capture_stdout(apply_map_text);
    EXPECT_EQ(map_text_problems(), (std::vector<std::string>{"4: error: 'end' closes no block"}));
    EXPECT_NE(status_bar_text().find("| Map Text not applied: line 4 of the text: 'end' closes no block"),
              std::string::npos)
        << status_bar_text();
    // A refusal is all or nothing: the first three lines would read as a box on their own, but no
    // part of them reaches the map or the undo history.
    EXPECT_EQ(format_map(), saved);
    EXPECT_FALSE(can_undo());
    EXPECT_EQ(map_text_in_window(), "box\nposition 10 20 0\nend\nend\n") << "the text stays to be mended";

    // Warnings are listed, and the text is taken.
    type_map_text("box\nposition 10 20 0\nfrobnicate 3\nend\n");
    capture_stdout(apply_map_text);
    EXPECT_EQ(map_text_problems(), (std::vector<std::string>{"3: warning: unknown property 'frobnicate' in box"}));
    EXPECT_TRUE(can_undo());
}

TEST(MapTextWindow, TwoBoxesWhereThereWasOneAreTwoObjectsInItsPlaceInOneStep)
{
    open_map_file(HARBOUR);
    std::string saved = format_map();
    show_map_text_of(3);
    const std::string two = PIER + "\nbox\nname twin\nposition 10 40 0\nend\n";
    type_map_text(two);
    capture_stdout(apply_map_text);
    // doc.last is the highest slot, not a count. Seven objects end at slot 6, and one block turned
    // into two makes that 7.
    EXPECT_EQ(doc.last, 7);
    EXPECT_EQ(doc.objs[4]->type, OBJ_BOX);
    EXPECT_EQ(doc.objs[5]->type, OBJ_DEFINE) << "the objects after it one slot on";
    EXPECT_EQ(format_map(), replaced(saved, PIER, two));
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Both blocks that came from the text end up selected, which is why the window still shows the
    // two together.
    EXPECT_EQ(selected_slots(), (std::vector<int>{3, 4}));
    EXPECT_EQ(map_text_in_window(), two);

    capture_stdout(undo_step);
    pump();
    EXPECT_EQ(format_map(), saved);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(can_undo());
    capture_stdout(redo_step);
    // Redo has to put back both boxes and the shift of the later slots, so the result is compared
    // with the same text as after the first apply.
    EXPECT_EQ(format_map(), replaced(saved, PIER, two));
}

TEST(MapTextWindow, AnIncludedObjectsTextIsShownReadOnly)
{
    open_map_file("box\nend\ninclude walls.wsm\n", "dock.wsm", "walls.wsm", "box\nname north\nend\n");
    // Slot 0 is the box of dock.wsm and slot 1 the one read from walls.wsm. The test stops here if
    // the include was not read, because slot 1 would not exist.
    ASSERT_EQ(doc.last, 1);
    show_map_text_of(1);
    EXPECT_EQ(map_text_in_window(), "box\nname north\nend\n");
    EXPECT_FALSE(gtk_text_view_get_editable(map_text_view()));
    EXPECT_FALSE(gtk_widget_get_sensitive(map_text_apply_button()));
    EXPECT_EQ(map_text_note(), "Shown read-only: read from walls.wsm: it can be changed only in its own file");
    // Not even by a text typed in from the program's side.
    std::string saved = format_map();
    type_map_text("box\nname south\nend\n");
    capture_stdout(apply_map_text);
    EXPECT_EQ(format_map(), saved);
    EXPECT_FALSE(can_undo());
}

TEST(MapTextWindow, CtrlZInTheTextUndoesTheTypingAndNeverTheMap)
{
    open_map_file(HARBOUR);
    show_map_text_of(6);
    // A step of the map's own to leave alone.
    type_map_text("box\nposition -50 0 0\nend\n");
    capture_stdout(apply_map_text);
    // This is the map with its one step applied. Each key below is checked against it, so an undo
    // that slipped through to the map would be noticed at once.
    std::string applied = format_map();
    ASSERT_TRUE(can_undo());
    GtkWidget *window = map_text_window();
    gtk_widget_grab_focus(GTK_WIDGET(map_text_view()));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(map_text_buffer(), &end);
    gtk_text_buffer_place_cursor(map_text_buffer(), &end);
    // The keys make three typing steps: the word hi, the line break and the x. That is why the
    // table below takes three undos to get back to the applied text, and h and i go together.
    for (guint key : {GDK_h, GDK_i, GDK_Return, GDK_x})
        send_key_to(window, key);
    EXPECT_EQ(map_text_in_window(), "box\nposition -50 0 0\nend\nhi\nx");
    const struct {
        guint key, state;
        const char *text;
    } steps[] = {
        {GDK_z, GDK_CONTROL_MASK, "box\nposition -50 0 0\nend\nhi\n"},
        {GDK_z, GDK_CONTROL_MASK, "box\nposition -50 0 0\nend\nhi"},
        {GDK_z, GDK_CONTROL_MASK, "box\nposition -50 0 0\nend\n"},
        {GDK_z, GDK_CONTROL_MASK, "box\nposition -50 0 0\nend\n"},  // nothing more to undo
        {GDK_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "box\nposition -50 0 0\nend\nhi"},
        {GDK_y, GDK_CONTROL_MASK, "box\nposition -50 0 0\nend\nhi\n"},
    };
    for (const auto &s : steps) {
        send_key_to(window, s.key, s.state);
        EXPECT_EQ(map_text_in_window(), s.text);
        EXPECT_EQ(format_map(), applied);
        EXPECT_TRUE(can_undo());
        // A map step undone by mistake would turn up here as something to redo, even if the text
        // looked right.
        EXPECT_FALSE(can_redo());
    }
    // Esc drops what was typed; Ctrl+Z outside the text is the map's.
    send_key_to(window, GDK_Escape);
    EXPECT_EQ(map_text_in_window(), "box\nposition -50 0 0\nend\n");
    // The focus decides whose undo runs. With the focus on a list in the same window, the same key
    // goes to the map and takes back the box's move.
    gtk_widget_grab_focus(first_inside(window, GTK_TYPE_TREE_VIEW));
    capture_stdout([&] { send_key_to(window, GDK_z, GDK_CONTROL_MASK); });
    EXPECT_FALSE(can_undo());
}

TEST(MapTextWindow, WhatWasTypedIsAppliedFirstOrAskedAboutWhenTheSelectionMoves)
{
    open_map_file(HARBOUR);
    std::string saved = format_map();
    show_map_text_of(6);
    type_map_text("box\nposition -60 0 0\nend\n");
    // The typed text belongs to slot 6 and reads well, so moving to slot 3 applies it without a
    // question, and the window then shows the pier.
    capture_stdout([] { select_by_user(3); });
    EXPECT_EQ(format_map(), replaced(saved, "position -40 0 0", "position -60 0 0"));
    EXPECT_EQ(map_text_in_window(), PIER) << "it follows the selection";

    // A text that does not read: kept on asking, dropped on asking again.
    saved = format_map();
    type_map_text("box\nend\nend\n");
    {
        // The script supplies the answer to the question and records what was asked. It lives in
        // its own block, so the next question gets a fresh script and a fresh record.
        dialog_script answers({GTK_RESPONSE_CANCEL});
        capture_stdout([] { select_by_user(6); });
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].text, "The text typed into Map Text does not read as map text.");
        EXPECT_EQ(answers.seen[0].labels, (std::vector<std::string>{"_Keep Editing", "_Drop the Text"}));
    }
    // Keeping the text does not hold back the selection: slot 6 is the primary now, while the
    // window still holds the text typed for slot 3.
    EXPECT_EQ(picked.primary, 6);
    EXPECT_EQ(map_text_in_window(), "box\nend\nend\n") << "kept";
    {
        dialog_script answers({GTK_RESPONSE_REJECT});
        capture_stdout([] { select_by_user(1); });
        EXPECT_EQ(answers.seen.size(), 1u);
    }
    EXPECT_EQ(map_text_in_window(), "material granite\nname granite\ndiffuse 0.5 0.5 0.5 1\nend\n");
    EXPECT_EQ(format_map(), saved);
}

TEST(MapTextWindow, HiddenAndLockedObjectsKeepTheirMarksWhenMoreBlocksMoveThemOn)
{
    open_map_file(HARBOUR);
    // The marks go on two objects behind the pier, the last box and the group, because those are
    // the ones that move when the pier becomes two blocks.
    capture_stdout([] {
        select_object(6);
        hide_selected();
        select_object(5);
        lock_selected();
    });
    show_map_text_of(3);
    type_map_text(PIER + "\nbox\nname twin\nposition 10 40 0\nend\n");
    capture_stdout(apply_map_text);
    ASSERT_EQ(doc.objs[7]->type, OBJ_BOX);
    EXPECT_TRUE(slot_hidden(7)) << "the last box, one slot on";
    EXPECT_TRUE(slot_locked(6)) << "the group, one slot on";
    // The marks must leave the old slots as well: slot 6 is now the group, 5 the define and 4 the
    // new twin, which must not inherit any mark.
    EXPECT_FALSE(slot_hidden(6) || slot_locked(5) || slot_hidden(4) || slot_locked(4));

    capture_stdout(undo_step);
    EXPECT_TRUE(slot_hidden(6));
    EXPECT_TRUE(slot_locked(5));
    // After the undo the objects end at slot 6 again, so a mark left on slot 7 would belong to
    // nothing.
    EXPECT_FALSE(slot_hidden(7) || slot_locked(6));
    capture_stdout(redo_step);
    EXPECT_TRUE(slot_hidden(7));
    EXPECT_TRUE(slot_locked(6));
    // One of each after all the moves shows that no mark was doubled or lost on the way.
    EXPECT_EQ(count_seen().hidden, 1);
    EXPECT_EQ(count_seen().locked, 1);
}
