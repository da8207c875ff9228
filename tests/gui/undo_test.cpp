// Undo and redo of every change to the map, on a map with kept lines,
// comments and fields its blocks left out: the keys in each window, the
// buttons, and what the list, the editor and the map show after each step.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include "app_support.h"
#include "editor_support.h"

namespace {

enum { NEW_OBJECT, DELETE, DUPLICATE, DUPLICATE_X, DUPLICATE_Y, APPLY };

const guint CTRL = GDK_CONTROL_MASK, SHIFT = GDK_SHIFT_MASK;

// 0 a box with a comment and a line the editor does not model, 1 a
// teleporter without size, 2 a link by names, 3 a pyramid without rotation,
// 4 a second teleporter, 5 a link by numbers from the second to the first.
const char harbour[] =
    "# the shed\nbox\nname shed\nposition 1.25 2 3\ntexture planks\nend\n"
    "teleporter east\nposition 50 0 0\nborder 1\nend\n"
    "link\nfrom east:f\nto east:b\nend\n"
    "pyramid\nposition -20 5 0\nsize 4 4 9\nend\n"
    "teleporter west\nposition -50 0 0\nsize 1 5 10\nborder 1\nend\n"
    "link\nfrom 2\nto 0\nend\n";

std::string press(int button)
{
    return capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
}

std::string key(guint keyval, guint state, GtkWidget *window = nullptr)
{
    return capture_stdout([&] { send_key(keyval, state, window); });
}

// Everything a step may change: the records, the rows, the saved file.
struct world {
    std::vector<std::unique_ptr<map_object>> slots;
    int last = 0;
    std::vector<int> rows;
    std::vector<std::vector<std::string>> shown;
    std::string saved;

    static world now()
    {
        world w;
        w.last = doc.last;
        for (int i = 0; i <= doc.last + 2; i++)
            w.slots.push_back(doc.objs[i] ? std::make_unique<map_object>(*doc.objs[i]) : nullptr);
        w.rows = listed_ids();
        for (size_t r = 0; r < w.rows.size(); r++)
            w.shown.push_back(shown_row(int(r)));
        std::string path = temp_dir() + "/saved.wsm";
        capture_stdout([&] { write_map(path); });
        w.saved = read_file(path);
        return w;
    }
};

void expect_same(const world &got, const world &want)
{
    EXPECT_EQ(got.last, want.last);
    ASSERT_EQ(got.slots.size(), want.slots.size());
    for (size_t i = 0; i < got.slots.size(); i++) {
        ASSERT_EQ(bool(got.slots[i]), bool(want.slots[i])) << "slot " << i;
        if (got.slots[i]) {
            EXPECT_TRUE(same_object(*got.slots[i], *want.slots[i])) << "slot " << i;
        }
    }
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(got.shown, want.shown);
    EXPECT_EQ(got.saved, want.saved);
}

// Counts the segments the redraws draw.
struct segments {
    static inline int n;
    segments()
    {
        n = 0;
        render_record.segment = [](GdkGC *, int, int, int, int) { n++; };
    }
    ~segments() { render_record.segment = nullptr; }
};

class Undo : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_app();
        std::string path = write_temp_file(harbour, "harbour.wsm");
        capture_stdout([&] { read_map_file(path); });
        g.fname = path;
        ASSERT_EQ(doc.last, 5);
        finish_load();
    }

    void select(int i)
    {
        capture_stdout([&] { select_object(i); });
    }
};

struct command_case {
    const char *label;
    int select;
    std::function<void()> run;
};

// Every command, each undone and redone with the keys of the main window.
TEST_F(Undo, EveryCommandIsUndoneAndRedone)
{
    const std::vector<command_case> cases = {
        {"New Object", 3, [] { press(NEW_OBJECT); }},
        {"Delete", 0, [] { press(DELETE); }},
        {"Duplicate", 0, [] { press(DUPLICATE); }},
        {"Duplicate Across X", 3, [] { press(DUPLICATE_X); }},
        {"Duplicate Across Y", 1, [] { press(DUPLICATE_Y); }},
        {"Apply", 0, [] {
             set_spin_value(1, 0, 7.5);
             set_entry_text(0, "barn");
             gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_PYRAMID);
             press(APPLY);
         }},
    };
    for (const command_case &c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        select(c.select);
        world before = world::now();
        c.run();
        int selected_after = picked.primary;
        world after = world::now();
        ASSERT_TRUE(can_undo());

        std::string out = key(GDK_z, CTRL);
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), std::string("Undone: ") + c.label + "\n");
        expect_same(world::now(), before);
        EXPECT_EQ(picked.primary, c.select);
        EXPECT_EQ(selected_row_id(), c.select) << "the list shows it selected";
        EXPECT_EQ(spin_value(1, 0), doc.objs[c.select]->pos[0]) << "the editor shows it";
        EXPECT_FALSE(can_undo());

        out = key(GDK_Z, CTRL | SHIFT);
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), std::string("Redone: ") + c.label + "\n");
        expect_same(world::now(), after);
        EXPECT_EQ(picked.primary, selected_after);

        key(GDK_z, CTRL);
        out = key(GDK_y, CTRL);
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), std::string("Redone: ") + c.label + "\n");
        expect_same(world::now(), after);
    }
}

// The row comes back in its place, with what the block held that the editor
// does not show, and the map draws the object again.
TEST_F(Undo, AnUndoneDeleteBringsTheObjectBackInItsPlace)
{
    select(3);
    segments drawn;
    redraw_map();
    int with_pyramid = segments::n;
    press(DELETE);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 4, 5}));
    segments::n = 0;
    redraw_map();
    int without = segments::n;
    ASSERT_LT(without, with_pyramid);

    segments::n = 0;
    EXPECT_EQ(capture_stdout(undo_step), "Undone: Delete\nSelected id => 3\n");
    EXPECT_GT(segments::n, 0) << "the step redraws the map";
    segments::n = 0;
    redraw_map();
    EXPECT_EQ(segments::n, with_pyramid) << "the map shows the result";
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(doc.objs[3]->deleted, 0);
    EXPECT_FALSE(field_present(*doc.objs[3], TOK_ROTATION)) << "the absent field stays absent";

    // The first object, with its comment and kept line, likewise.
    select(0);
    press(DELETE);
    key(GDK_z, CTRL);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(lines_of(*doc.objs[0])[3], "texture planks");
    EXPECT_NE(doc.objs[0]->before.view().find("# the shed"), std::string_view::npos);
}

// An undone Apply gives back the exact values, those the editor cannot show
// included, and the fields the block left out stay left out.
TEST_F(Undo, AnUndoneApplyRestoresTheExactOldValues)
{
    doc.objs[1]->pos[1] = 0.123456789f;
    capture_stdout([] { list_update(1); });
    select(1);
    world before = world::now();
    set_spin_value(1, 1, 3);
    set_spin_value(8, 0, 4);
    press(APPLY);
    ASSERT_EQ(doc.objs[1]->pos[1], 3);
    EXPECT_EQ(capture_stdout([] { gtk_button_clicked(GTK_BUTTON(entrybox.undo_button)); }), "Undone: Apply\nReplacing 1 with new values\nSelected id => 1\n");
    expect_same(world::now(), before);
    EXPECT_EQ(doc.objs[1]->pos[1], 0.123456789f);
    EXPECT_FALSE(field_present(*doc.objs[1], TOK_SIZE));
}

// Deleting a teleporter deletes the links that use it within the same
// command: they come back with it as one step.
TEST_F(Undo, TheLinksDeletedWithTheirTeleporterComeBackWithIt)
{
    select(1);
    world before = world::now();
    undo_begin("Delete");
    press(DELETE);
    for (int link : {2, 5}) {
        list_remove(link);
        doc.objs[link]->deleted = 1;
    }
    undo_commit();
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(key(GDK_z, CTRL).substr(0, 15), "Undone: Delete\n");
    expect_same(world::now(), before);
    EXPECT_FALSE(can_undo()) << "one step";
    key(GDK_y, CTRL);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 3, 4}));
}

// z alone toggles the zones and nothing else; with Ctrl it undoes and
// toggles nothing.
TEST_F(Undo, CtrlZIsNotZ)
{
    select(0);
    press(DUPLICATE);
    flag_t zones = view.show_zones;
    EXPECT_EQ(key(GDK_z, 0), "");
    EXPECT_NE(view.show_zones, zones);
    EXPECT_TRUE(can_undo());
    EXPECT_EQ(doc.last, 6);
    zones = view.show_zones;
    key(GDK_z, CTRL);
    EXPECT_EQ(view.show_zones, zones);
    EXPECT_EQ(doc.last, 5);
    key(GDK_y, 0);
    EXPECT_EQ(doc.last, 5) << "y alone does nothing";
    key(GDK_Z, SHIFT);
    EXPECT_EQ(doc.last, 5) << "Z alone does nothing";
}

// The Object Edit and Object List windows take the same keys; every other key
// goes on to the widget with the focus.
TEST_F(Undo, TheToolWindowsTakeTheKeysToo)
{
    select(0);
    press(NEW_OBJECT);
    EXPECT_EQ(key(GDK_z, CTRL, g.edit_window).substr(0, 19), "Undone: New Object\n");
    EXPECT_EQ(doc.last, 5);
    EXPECT_EQ(key(GDK_Z, CTRL | SHIFT, g.list_window).substr(0, 19), "Redone: New Object\n");
    EXPECT_EQ(doc.last, 6);
    EXPECT_EQ(key(GDK_z, CTRL, g.list_window).substr(0, 19), "Undone: New Object\n");
    EXPECT_EQ(key(GDK_y, CTRL, g.edit_window).substr(0, 19), "Redone: New Object\n");

    GdkEventKey plain = {};
    plain.keyval = GDK_z;
    EXPECT_FALSE(on_tool_key_press(g.edit_window, &plain, nullptr));
    EXPECT_EQ(doc.last, 6);
}

// The buttons can act only when there is a step to take back or to do again;
// a new change after an undo drops the steps that were undone.
TEST_F(Undo, ButtonsFollowTheStepsAndANewChangeDropsTheRedo)
{
    auto sensitive = [](GtkWidget *w) { return bool(gtk_widget_get_sensitive(w)); };
    EXPECT_FALSE(sensitive(entrybox.undo_button));
    EXPECT_FALSE(sensitive(entrybox.redo_button));
    EXPECT_EQ(key(GDK_z, CTRL), "Nothing to undo\n");

    select(0);
    press(DUPLICATE);
    EXPECT_TRUE(sensitive(entrybox.undo_button));
    EXPECT_FALSE(sensitive(entrybox.redo_button));
    gtk_button_clicked(GTK_BUTTON(entrybox.undo_button));
    EXPECT_EQ(doc.last, 5);
    EXPECT_FALSE(sensitive(entrybox.undo_button));
    EXPECT_TRUE(sensitive(entrybox.redo_button));

    press(NEW_OBJECT);
    EXPECT_FALSE(can_redo());
    EXPECT_FALSE(sensitive(entrybox.redo_button));
    EXPECT_EQ(key(GDK_y, CTRL), "Nothing to redo\n");
    ASSERT_TRUE(doc.objs[6]);
    EXPECT_EQ(doc.objs[6]->type, OBJ_BOX) << "the new object took the slot of the undone copy";
    gtk_button_clicked(GTK_BUTTON(entrybox.undo_button));
    EXPECT_FALSE(doc.objs[6]);
    gtk_button_clicked(GTK_BUTTON(entrybox.redo_button));
    EXPECT_EQ(doc.objs[6]->type, OBJ_BOX);
}

// An Apply that changes nothing is no step.
TEST_F(Undo, AnApplyWithoutChangesIsNoStep)
{
    select(4);
    press(APPLY);
    EXPECT_FALSE(can_undo());
}

// At least a thousand steps, undone back to the first state.
TEST_F(Undo, AThousandStepsAndMore)
{
    select(0);
    world before = world::now();
    const int steps = 1200;
    for (int k = 1; k <= steps; k++) {
        undo_begin("Apply");
        undo_note(0);
        doc.objs[0]->pos[0] = float(k);
        undo_commit();
    }
    for (int k = steps; k >= 1; k--) {
        ASSERT_EQ(doc.objs[0]->pos[0], float(k));
        capture_stdout(undo_step);
    }
    EXPECT_FALSE(can_undo());
    expect_same(world::now(), before);
}

}  // namespace
