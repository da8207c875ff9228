// The Object Edit window keeps no edit from the user unseen: fields that
// differ from the object are marked until Apply or another selection, Return
// in a field applies, and the command buttons stay in sight at any height.
#include <gtest/gtest.h>

#include "editor_support.h"
#include "editor/editor.h"

namespace {

class EditMarks : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        map_object &box = add_object(OBJ_BOX);
        box.pos[0] = 12.5f;
        box.name = "shed";
        box.name_from_map = 1;
        add_object(OBJ_ZONE).pos[0] = -4;
        finish_listing();
        capture_stdout([] { select_object(0); });
    }
};

// Every field that Apply reads, one widget of each kind.
std::vector<GtkWidget *> some_fields()
{
    return {entrybox.spinbutton[1][0], entrybox.spinbutton[8][1], entrybox.entry[0],
            entrybox.checkbutton[1], entrybox.checkbutton[7], entrybox.combo};
}

std::vector<GtkWidget *> marked()
{
    std::vector<GtkWidget *> out;
    for (GtkWidget *w : some_fields())
        if (edit_field_differs(w))
            out.push_back(w);
    return out;
}

TEST_F(EditMarks, AFieldThatDiffersIsMarkedUntilApply)
{
    EXPECT_TRUE(marked().empty()) << "a fill marks nothing";
    set_spin_value(1, 0, 20);
    set_entry_text(0, "barn");
    set_check_on(1, true);
    gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_PYRAMID);
    EXPECT_EQ(marked(), (std::vector<GtkWidget *>{entrybox.spinbutton[1][0], entrybox.entry[0],
                                                  entrybox.checkbutton[1], entrybox.combo}));
    // The mark is seen: a tinted field, a bold label.
    EXPECT_TRUE(gtk_widget_get_modifier_style(entrybox.spinbutton[1][0])->color_flags[0] &
                GTK_RC_BASE);
    GtkWidget *check_label = gtk_bin_get_child(GTK_BIN(entrybox.checkbutton[1]));
    EXPECT_TRUE(gtk_label_get_attributes(GTK_LABEL(check_label)));
    EXPECT_TRUE(gtk_label_get_attributes(GTK_LABEL(entrybox.label[0][0])));

    // Back to what the object holds: no mark.
    set_entry_text(0, "shed");
    EXPECT_FALSE(edit_field_differs(entrybox.entry[0]));

    capture_stdout([] { gtk_button_clicked(GTK_BUTTON(entrybox.button[5])); });
    EXPECT_TRUE(marked().empty());
    EXPECT_FALSE(gtk_label_get_attributes(GTK_LABEL(check_label)));
    EXPECT_EQ(doc.objs[0]->pos[0], 20);
}

// Another selection shows the other object: its fields, none marked.
TEST_F(EditMarks, AnotherSelectionShowsTheOtherObjectUnmarked)
{
    set_spin_value(1, 0, 20);
    ASSERT_FALSE(marked().empty());
    capture_stdout([] { select_object(1); });
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(spin_value(1, 0), -4);
    EXPECT_EQ(doc.objs[0]->pos[0], 12.5f) << "nothing was applied";
}

// Return in an entry or a spin button applies what the fields show, the
// text typed into the spin button included.
TEST_F(EditMarks, ReturnInAFieldApplies)
{
    struct {
        GtkWidget *field;
        const char *typed;
    } cases[] = {
        {entrybox.entry[0], "barn"},
        {entrybox.spinbutton[1][0], "33.5"},
        {entrybox.spinbutton[2][1], "7"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.typed);
        gtk_entry_set_text(GTK_ENTRY(c.field), c.typed);
        std::string out = capture_stdout([&] { gtk_widget_activate(c.field); });
        EXPECT_EQ(out, "Applyed Changes\nReplacing 0 with new values\n");
        EXPECT_TRUE(marked().empty());
    }
    EXPECT_EQ(doc.objs[0]->name, "barn");
    EXPECT_EQ(doc.objs[0]->pos[0], 33.5f);
    EXPECT_EQ(doc.objs[0]->size[1], 7);
    EXPECT_TRUE(can_undo());
}

// However low the window, the command buttons stand inside it.
TEST_F(EditMarks, TheCommandButtonsStayInSightAtAnyHeight)
{
    for (int height : {400, 250, 120}) {
        SCOPED_TRACE(height);
        gtk_window_resize(GTK_WINDOW(g.edit_window), 400, height);
        pump_until([&] {
            int w = 0, h = 0;
            gtk_window_get_size(GTK_WINDOW(g.edit_window), &w, &h);
            return h <= std::max(height, g.edit_window->requisition.height);
        });
        pump();
        int window_h = g.edit_window->allocation.height;
        for (GtkWidget *b : {entrybox.button[0], entrybox.button[5], entrybox.undo_button,
                             entrybox.redo_button}) {
            ASSERT_TRUE(gtk_widget_get_mapped(b));
            int x = 0, y = 0;
            gtk_widget_translate_coordinates(b, g.edit_window, 0, 0, &x, &y);
            EXPECT_GE(y, 0);
            EXPECT_LE(y + b->allocation.height, window_h);
        }
    }
}

}  // namespace
