// The Object Edit window: how it is built, what a fill shows, and the window
// closed and asked for again.
#include <gtest/gtest.h>

#include <map>

#include "app_support.h"
#include "editor_support.h"
#include "object_edit_fixture.h"
#include "editor/editor.h"

// Checks the Object Edit window widget by widget against tables of slots in the shared entrybox
// struct, then drives it with edit_fill, close and show calls. The building tests read the window
// as the ObjectEdit fixture leaves it, before any fill. The filling tests put an object in slot 0,
// call edit_fill(0) and read the widgets back. The last tests rely on g.edit_window and
// g.edit_shown staying in step while the window is hidden and shown. A slot number in entrybox is
// an index, not a place on screen, so the order is always checked through the parent box.
static std::string label_of(GtkWidget *w)
{
    if (GTK_IS_LABEL(w))
        return gtk_label_get_text(GTK_LABEL(w));
    // A GtkCheckButton is a GtkButton too, so check buttons get their text here; a widget of
    // another kind falls through to the empty string.
    if (GTK_IS_BUTTON(w))
        return gtk_button_get_label(GTK_BUTTON(w));
    return "";
}

// ---------------------------------------------------------------- building

TEST_F(ObjectEdit, WindowHoldsAScrolledColumnOfFrames)
{
    expect_tool_window(g.edit_window, "Object Edit");
    EXPECT_EQ(g.edit_shown, 1);
    EXPECT_TRUE(shown(g.edit_window));

    // Comparing the whole child list checks the count as well as the identity: a second child
    // beside edit_vbox fails too.
    EXPECT_EQ(children_of(g.edit_window), std::vector<GtkWidget *>{entrybox.edit_vbox});
    // The command buttons and Undo and Redo stand below the part that scrolls.
    std::vector<GtkWidget *> parts = children_of(entrybox.edit_vbox);
    // Stops the test here, since the lines below index parts up to 2.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], entrybox.edit_frame);
    EXPECT_EQ(parts[1], entrybox.frame[19]);
    EXPECT_EQ(children_of(parts[2]),
              (std::vector<GtkWidget *>{entrybox.undo_button, entrybox.redo_button}));
    // Without expand these two rows take no share of spare height when the window grows.
    for (GtkWidget *part : {parts[1], parts[2]})
        EXPECT_FALSE(packing_of(entrybox.edit_vbox, part).expand);
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(entrybox.edit_frame)), "Edit");
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(entrybox.edit_vbox)), 1);
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(entrybox.edit_box)), 1);
    // A GtkBox cannot scroll by itself, so a viewport stands between the column and the scrolled
    // window; the test climbs from the box through its parents.
    GtkWidget *viewport = gtk_widget_get_parent(entrybox.edit_box);
    EXPECT_TRUE(GTK_IS_VIEWPORT(viewport));
    EXPECT_EQ(gtk_widget_get_parent(viewport), entrybox.edit_scroll);

    // Far taller than the window: the column scrolls.
    pump_until([] { return GTK_WIDGET_MAPPED(entrybox.edit_box); });
    // The adjustment gets real numbers only once the widgets have been given their sizes, which is
    // why the test first waits for the column to be mapped.
    GtkAdjustment *v = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(entrybox.edit_scroll));
    // upper is the height of the whole column and page_size the part in view, so over 100 pixels
    // must be hidden: a page of 500 needs an upper above 600.
    EXPECT_GT(v->upper, v->page_size + 100);
}

TEST_F(ObjectEdit, FramesStandInOrderWithTheirTitles)
{
    // Each pair is a slot in entrybox.frame and the title expected there. Slot 19 is left out
    // because it stands below the scrolled part, not in this column.
    const std::vector<std::pair<int, const char *>> frames = {
        {0, "Object Type"}, {1, "Position"}, {2, "Size"},   {3, "Rotation"}, {4, "Spin:"},
        {5, "Shift:"},      {6, "Shear:"},   {7, "Scale:"}, {8, "Other"},    {9, "Zone:"},
        {10, "Extras:"},    {11, "Physics:"},
    };
    std::vector<GtkWidget *> column = children_of(entrybox.edit_box);
    // Equal sizes make column[k] valid for each k below, and catch a frame added to the column but
    // not to this table.
    ASSERT_EQ(column.size(), frames.size());
    for (size_t k = 0; k < frames.size(); k++) {
        GtkWidget *frame = entrybox.frame[frames[k].first];
        EXPECT_EQ(column[k], frame) << frames[k].second;
        EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(frame)), frames[k].second);
        // The starting values are the opposite of what is expected, so a query that wrote nothing
        // could not pass.
        gboolean expand = FALSE, fill = FALSE;
        guint padding = 9;
        gtk_box_query_child_packing(GTK_BOX(entrybox.edit_box), frame, &expand, &fill, &padding,
                                    nullptr);
        // These are the values gtk_container_add gives a child of a GtkBox in GTK 2; a frame
        // packed with other settings fails here.
        EXPECT_TRUE(expand && fill && padding == 0) << frames[k].second;
    }
    // Frames holding one row hold the row itself; the others a column box.
    const std::map<int, GtkWidget *> content = {
        {0, entrybox.vbox[0]}, {1, entrybox.hbox[1]}, {2, entrybox.hbox[2]},
        {3, entrybox.hbox[3]}, {4, entrybox.hbox[4]}, {5, entrybox.hbox[5]},
        {6, entrybox.hbox[6]}, {7, entrybox.hbox[7]}, {8, entrybox.vbox[8]},
        {9, entrybox.vbox[9]}, {10, entrybox.vbox[10]}, {11, entrybox.vbox[11]},
        {19, entrybox.hbox[19]},
    };
    // A frame is a GtkBin with room for one child, so comparing that child settles the frame's
    // whole content.
    for (auto &[slot, box] : content)
        EXPECT_EQ(gtk_bin_get_child(GTK_BIN(entrybox.frame[slot])), box) << "frame " << slot;
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(entrybox.frame[19])), "Aply");
}

// Each row: labels and the widgets they name, alternating, in order.
TEST_F(ObjectEdit, RowsHoldLabelsBeforeTheirWidgets)
{
    // The first index is a group, not always the row's hbox number: rows 8, 9 and 10 all take
    // their spin buttons from group 8.
    auto S = [](int r, int c) { return entrybox.spinbutton[r][c]; };
    // items and label_slots run side by side: the label of items[k] must be the widget at
    // label_slots[k], so both lists need the same length.
    struct row {
        int hbox;
        std::vector<std::pair<const char *, GtkWidget *>> items;
        // Needed because labels are not numbered by row either: hbox 11 and 12 hold label[9][0]
        // and label[9][1], and hbox 13 and 14 those of group 10.
        std::vector<std::pair<int, int>> label_slots;
    };
    const std::vector<row> rows = {
        {0, {{"Type:", entrybox.combo}, {"Name:", entrybox.entry[0]}}, {{0, 0}, {0, 1}}},
        {1, {{"X:", S(1, 0)}, {"Y:", S(1, 1)}, {"Z:", S(1, 2)}}, {{1, 0}, {1, 1}, {1, 2}}},
        {2, {{"X:", S(2, 0)}, {"Y:", S(2, 1)}, {"Z:", S(2, 2)}}, {{2, 0}, {2, 1}, {2, 2}}},
        {3, {{"Rotation:", S(3, 0)}}, {{3, 0}}},
        {4, {{"X:", S(4, 0)}, {"Y:", S(4, 1)}, {"Z:", S(4, 2)}, {"Spin Angle:", S(4, 3)}},
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {5, {{"X:", S(5, 0)}, {"Y:", S(5, 1)}, {"Z:", S(5, 2)}}, {{5, 0}, {5, 1}, {5, 2}}},
        {6, {{"X:", S(6, 0)}, {"Y:", S(6, 1)}, {"Z:", S(6, 2)}}, {{6, 0}, {6, 1}, {6, 2}}},
        {7, {{"X:", S(7, 0)}, {"Y:", S(7, 1)}, {"Z:", S(7, 2)}}, {{7, 0}, {7, 1}, {7, 2}}},
        {8, {{"Border:", S(8, 0)}}, {{8, 0}}},
        {9, {{"From:", S(8, 1)}, {"To:", S(8, 2)}}, {{8, 1}, {8, 2}}},
        {10, {{"Base Color", S(8, 3)}}, {{8, 3}}},
        {11, {{"Zone Flag:", entrybox.entry[1]}}, {{9, 0}}},
        {12, {{"Flags:", entrybox.entry[2]}}, {{9, 1}}},
        {13, {{"Phydrv", entrybox.entry[3]}}, {{10, 0}}},
        {14, {{"Matref", entrybox.entry[4]}}, {{10, 1}}},
        {15, {{"X:", S(15, 0)}, {"Y:", S(15, 1)}, {"Z:", S(15, 2)}}, {{15, 0}, {15, 1}, {15, 2}}},
        {16, {{"Velocity:", S(16, 0)}, {"X:", S(16, 1)}, {"Y:", S(16, 2)}},
         {{16, 0}, {16, 1}, {16, 2}}},
        {17, {{"Slide:", S(17, 0)}}, {{17, 0}}},
        {18, {{"Death Message:", entrybox.entry[5]}}, {{18, 0}}},
    };
    for (const row &r : rows) {
        std::vector<GtkWidget *> got = children_of(entrybox.hbox[r.hbox]);
        // Each item makes two children, a label and its widget, so row 4 with its four items must
        // hold 8.
        ASSERT_EQ(got.size(), 2 * r.items.size()) << "row " << r.hbox;
        for (size_t k = 0; k < r.items.size(); k++) {
            auto [lr, lc] = r.label_slots[k];
            // Identity comes before text because many labels read alike: "X:" alone would not tell
            // which row's label this is.
            EXPECT_EQ(got[2 * k], entrybox.label[lr][lc]) << "row " << r.hbox;
            EXPECT_EQ(label_of(got[2 * k]), r.items[k].first) << "row " << r.hbox;
            // Labels fall on even places and widgets on odd ones. In row 0, k = 1 gives got[2],
            // the label "Name:", and got[3], entry[0].
            EXPECT_EQ(got[2 * k + 1], r.items[k].second) << "row " << r.hbox << " item " << k;
            // Both start opposite to the expected result, so they must really be written by the
            // query.
            gboolean expand = TRUE, fill = FALSE;
            gtk_box_query_child_packing(GTK_BOX(entrybox.hbox[r.hbox]), got[2 * k + 1], &expand,
                                        &fill, nullptr, nullptr);
            EXPECT_TRUE(!expand && fill) << "row " << r.hbox;
        }
    }
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(entrybox.hbox[0])), 3);
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(entrybox.vbox[0])), 3);
}

// The column boxes, top to bottom; nullptr stands for a separator.
TEST_F(ObjectEdit, ColumnBoxesHoldRowsAndCheckButtonsInOrder)
{
    auto C = [](int k) { return entrybox.checkbutton[k]; };
    auto H = [](int k) { return entrybox.hbox[k]; };
    // The number of a check button says nothing about its place: in box 8, button 20 stands
    // between 2 and 3, and 25 comes last.
    const std::vector<std::pair<int, std::vector<GtkWidget *>>> boxes = {
        {8, {H(8), H(9), H(10), C(1), C(2), C(20), C(3), C(4), C(25)}},
        {9, {C(5), H(11), nullptr, C(6), H(12), nullptr, C(7), C(8), C(9), C(10), C(11), C(12),
             nullptr, C(13), C(14), C(15), C(16), C(17)}},
        {10, {H(13), H(14), C(18), C(19)}},
        {11, {C(21), H(15), nullptr, C(22), H(16), nullptr, C(23), H(17), nullptr, C(24), H(18)}},
    };
    for (auto &[slot, expected] : boxes) {
        std::vector<GtkWidget *> got = children_of(entrybox.vbox[slot]);
        // Separators count as children, so box 9 must hold 18 widgets: 13 check buttons, 2 rows
        // and 3 separators.
        ASSERT_EQ(got.size(), expected.size()) << "box " << slot;
        for (size_t k = 0; k < got.size(); k++) {
            // Separators have no slot in entrybox to compare with, so only their kind and place
            // can be checked.
            if (expected[k])
                EXPECT_EQ(got[k], expected[k]) << "box " << slot << " item " << k;
            else
                EXPECT_TRUE(GTK_IS_HSEPARATOR(got[k])) << "box " << slot << " item " << k;
        }
    }
    // The three physics rows are added (expanding); the death row is packed.
    for (int r : {15, 16, 17, 18}) {
        gboolean expand = FALSE, fill = FALSE;
        gtk_box_query_child_packing(GTK_BOX(entrybox.vbox[11]), H(r), &expand, &fill, nullptr,
                                    nullptr);
        // Fill is on for all four rows, so expand alone tells the two ways of adding a row apart.
        EXPECT_EQ(expand, r != 18) << "row " << r;
        EXPECT_TRUE(fill);
    }
    // The name check button sits in a row of its own under the type row.
    std::vector<GtkWidget *> top = children_of(entrybox.vbox[0]);
    // The row under the type row has no slot in entrybox and can be reached only as the second
    // child of its parent.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], H(0));
    EXPECT_EQ(children_of(top[1]), std::vector<GtkWidget *>{C(0)});
}

TEST_F(ObjectEdit, CheckButtonsCarryTheirLabels)
{
    // The position in this array is the checkbutton slot. The colours from "Red:" to "Purple:"
    // come twice, as slots 9 to 12 after the spawn button and 14 to 17 after the safety button, so
    // a label alone does not name a button.
    const char *labels[26] = {
        "Is Name Saved In Map?", "Drive Through", "Shoot Through", "Smooth Bounce",
        "Flat Shading", "Enable Zone Flag", "Enable Flags", "Enable Team Spawn Zone:",
        "Rogue:", "Red:", "Green:", "Blue:", "Purple:", "Enable Team Safty Zone:", "Red:",
        "Green:", "Blue:", "Purple:", "Is Phydrv Used in Map:", "Is Matref Used in Map:",
        "Passable", "Enable Linear Velocity", "Enable Angular Rotation", "Enable Slide",
        "Enable Death:", "FlipZ",
    };
    for (int k = 0; k < 26; k++) {
        ASSERT_TRUE(GTK_IS_CHECK_BUTTON(entrybox.checkbutton[k])) << k;
        EXPECT_EQ(label_of(entrybox.checkbutton[k]), labels[k]) << k;
    }
    // These slots are read as well: the array must have at least 30 places, and those without a
    // button must stay null.
    for (int k = 26; k < 30; k++)
        EXPECT_EQ(entrybox.checkbutton[k], nullptr);
}

TEST_F(ObjectEdit, ButtonsStandInOrder)
{
    const char *labels[] = {"New Object", "Delete", "Duplicate", "Duplicate Across X",
                            "Duplicate Across Y", "Apply"};
    std::vector<GtkWidget *> row = children_of(entrybox.hbox[19]);
    // Here the slot in entrybox.button is also the place in the row, so a button put in between
    // shifts the numbers of those after it.
    ASSERT_EQ(row.size(), 6u);
    for (int b = 0; b < 6; b++) {
        EXPECT_EQ(row[b], entrybox.button[b]);
        EXPECT_EQ(label_of(row[b]), labels[b]);
    }
}

TEST_F(ObjectEdit, SpinButtonsHaveTheirRangesAndSteps)
{
    // The page step is not listed, since it is tied to step below.
    struct range {
        double min, max, step;
        unsigned digits;
    };
    // Float fields take up to 20 typed decimals; whole-number fields none.
    const range coord{-50000, 50000, 0.5, 20};
    // Group 8 is written out because its ranges differ from field to field. The loops below add 24
    // and 3 coordinate fields, for 31 spin buttons in all.
    std::vector<std::pair<std::pair<int, int>, range>> spins = {
        {{8, 0}, {0, 50000, 0.5, 20}},
        {{8, 1}, {0, 50000, 1, 0}},
        {{8, 2}, {0, 50000, 1, 0}},
        {{8, 3}, {0, 4, 1, 0}},
    };
    for (int r : {1, 2, 4, 5, 6, 7, 15, 16})
        for (int c = 0; c < 3; c++)
            spins.push_back({{r, c}, coord});
    for (auto rc : {std::pair{3, 0}, std::pair{4, 3}, std::pair{17, 0}})
        spins.push_back({rc, coord});

    for (auto &[rc, want] : spins) {
        auto [r, c] = rc;
        GtkSpinButton *sb = GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]);
        ASSERT_TRUE(sb) << r << "," << c;
        double min, max, step, page;
        gtk_spin_button_get_range(sb, &min, &max);
        gtk_spin_button_get_increments(sb, &step, &page);
        EXPECT_EQ(min, want.min) << r << "," << c;
        EXPECT_EQ(max, want.max) << r << "," << c;
        EXPECT_EQ(step, want.step) << r << "," << c;
        // A page is ten steps: 5 for the fields that step by 0.5 and 10 for the whole-number ones.
        EXPECT_EQ(page, 10 * want.step) << r << "," << c;
        EXPECT_EQ(gtk_spin_button_get_digits(sb), want.digits) << r << "," << c;
        EXPECT_TRUE(gtk_spin_button_get_numeric(sb));
        // An unfilled spin button stands at its minimum, so a coordinate shows -50000 and not 0
        // until an object is filled in.
        EXPECT_EQ(gtk_spin_button_get_value(sb), want.min) << r << "," << c;
    }
}

TEST_F(ObjectEdit, StartsWithEveryGroupShownAndNoType)
{
    // GTK gives -1 when no row is active, so no object type is claimed before the first fill.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), -1);
    GtkTreeModel *types = gtk_combo_box_get_model(GTK_COMBO_BOX(entrybox.combo));
    // A null parent counts the top-level rows. The count is asserted so that each iter taken below
    // points at a real row.
    ASSERT_EQ(gtk_tree_model_iter_n_children(types, nullptr), OBJ_TYPE_COUNT);
    for (int t = 0; t < OBJ_TYPE_COUNT; t++) {
        GtkTreeIter iter;
        gtk_tree_model_iter_nth_child(types, &iter, nullptr, t);
        gchar *text = nullptr;
        gtk_tree_model_get(types, &iter, 0, &text, -1);
        // A failed EXPECT carries on, so the string is still freed below; an ASSERT here would
        // leave the loop without freeing it.
        EXPECT_STREQ(text, type_list_text(t));
        // gtk_tree_model_get hands out a copy of a string column, which the caller owns.
        g_free(text);
    }
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(entry_text(k), "") << "entry " << k;
    // Two decimals are shown although the button takes 20 digits, so the shown text does not
    // follow from the digits setting alone.
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[1][0])),
              std::string("-50000.00"));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[8][0])),
              std::string("0.00"));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[8][1])),
              std::string("0"));
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[8][3])),
              std::string("0"));
    for (int k = 0; k < 26; k++)
        EXPECT_FALSE(check_on(k)) << k;
    // Frame slots 12 to 18 are skipped: the rows with those numbers sit inside the frames of other
    // slots.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19})
        EXPECT_TRUE(shown(entrybox.frame[f])) << "frame " << f;
    for (int r = 0; r <= 19; r++)
        EXPECT_TRUE(shown(entrybox.hbox[r])) << "row " << r;
    for (int k = 0; k < 26; k++)
        EXPECT_TRUE(shown(entrybox.checkbutton[k])) << k;
}

// ---------------------------------------------------------------- filling

TEST_F(ObjectEdit, FillShowsEveryFieldClampedToItsRange)
{
    // The reference stays in use after the fill, so the end of the test can tell whether filling
    // wrote into the object.
    map_object &o = add_object(OBJ_PHYSICS);
    o.name = "drv";
    o.name_from_map = 1;
    // Each group and each axis gets its own number, so a field shown in the wrong spin button
    // fails: size becomes 11, 12, 13 and spin 21, 22, 23.
    for (int k = 0; k < 3; k++) {
        o.pos[k] = 1.5f + k;
        o.size[k] = 11 + k;
        o.spin[k] = 21 + k;
        o.shift[k] = -31 - k;
        o.shear[k] = 41 + k;
        o.scale[k] = 51 + k;
        o.linear[k] = 61 + k;
        o.angular[k] = 71 + k;
    }
    o.pos[0] = 60000;    // beyond the range
    o.size[2] = -70000;
    o.rot = 45;
    o.spin_angle = 90;
    // Below the border's minimum of 0, so 0 is shown.
    o.border = -3;
    o.from = 7;
    o.to = 9;
    // The colour field ends at 4, so 7 is shown as 4 while the object keeps 7.
    o.base_color = 7;
    o.slide = 2.5f;
    o.drivethrough = o.passable = o.flatshading = o.flipz = 1;
    // Only some of the enabling flags are set, so that a check button wired to its neighbour's
    // flag shows the wrong state.
    o.has_flag = o.has_safety = 1;
    // The zone flag's own check button stays off, yet its text must still appear: the fill does
    // not tie the text to the check button.
    o.zoneflag = "zf";
    o.flag = "f";
    // team[k] shows in check button 8 + k, so these are 8 and 11. The team group's own button, 7,
    // stays off all the same.
    o.team[0] = o.team[3] = 1;
    // safety[k] shows in check button 14 + k, here 16. This group has no rogue, so the same index
    // names another colour than in team.
    o.safety[2] = 1;
    o.phydrv = "pd";
    o.matref = "mr";
    o.has_matref = 1;
    o.has_angular = o.has_death = 1;
    o.death = "squashed";
    edit_fill(0);

    // The rows of the type list follow the type numbers, so the active row can be compared with
    // the type itself.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_PHYSICS);
    EXPECT_EQ(entry_text(0), "drv");
    EXPECT_TRUE(check_on(0));
    const std::vector<std::pair<std::pair<int, int>, double>> spins = {
        {{1, 0}, 50000}, {{1, 1}, 2.5},   {{1, 2}, 3.5},  {{2, 0}, 11},    {{2, 1}, 12},
        {{2, 2}, -50000}, {{3, 0}, 45},   {{4, 0}, 21},   {{4, 1}, 22},    {{4, 2}, 23},
        {{4, 3}, 90},     {{5, 0}, -31},  {{5, 1}, -32},  {{5, 2}, -33},   {{6, 0}, 41},
        {{6, 1}, 42},     {{6, 2}, 43},   {{7, 0}, 51},   {{7, 1}, 52},    {{7, 2}, 53},
        {{8, 0}, 0},      {{8, 1}, 7},    {{8, 2}, 9},    {{8, 3}, 4},     {{15, 0}, 61},
        {{15, 1}, 62},    {{15, 2}, 63},  {{16, 0}, 71},  {{16, 1}, 72},   {{16, 2}, 73},
        {{17, 0}, 2.5},
    };
    for (auto &[rc, v] : spins)
        EXPECT_DOUBLE_EQ(spin_value(rc.first, rc.second), v) << rc.first << "," << rc.second;
    // The typed text is checked beside the value, as it must show the clamped number too.
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[1][0])),
              std::string("50000.00"));

    // Buttons expected off are listed along with those expected on, since a fill that turned on
    // too much would otherwise pass.
    const std::map<int, bool> checks = {
        {1, true},   {2, false},  {20, true},  {3, false},  {4, true},   {25, true},
        {5, false},  {6, true},   {7, false},  {13, true},  {8, true},   {9, false},
        {10, false}, {11, true},  {12, false}, {14, false}, {15, false}, {16, true},
        {17, false}, {18, false}, {19, true},  {21, false}, {22, true},  {23, false},
        {24, true},
    };
    for (auto &[slot, on] : checks)
        EXPECT_EQ(check_on(slot), on) << "check " << slot;
    EXPECT_EQ(entry_text(1), "zf");
    EXPECT_EQ(entry_text(2), "f");
    EXPECT_EQ(entry_text(3), "pd");
    EXPECT_EQ(entry_text(4), "mr");
    EXPECT_EQ(entry_text(5), "squashed");
    // Filling writes nothing into the object.
    EXPECT_EQ(o.pos[0], 60000);
    // Both values checked here are shown clamped, so a change handler writing back during the fill
    // would leave 50000 and 4 in the object.
    EXPECT_EQ(o.base_color, 7);
}

TEST_F(ObjectEdit, FillOfAnEmptySlotChangesNothing)
{
    add_object().pos[0] = 12;
    // A good fill comes first, so the 12 in the field shows whether a later call touched the
    // widgets.
    edit_fill(0);
    // Slot 1 holds no object; -1 and MAX_OBJECTS lie just outside the table at either end.
    edit_fill(1);
    edit_fill(-1);
    edit_fill(MAX_OBJECTS);
    // The rules for a type must also leave an empty slot alone, or check button 1, which a box
    // shows, could vanish.
    edit_type_rules(1);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 12);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BOX);
    EXPECT_TRUE(shown(entrybox.checkbutton[1]));
}

// ---------------------------------------------------------------- the window

TEST_F(ObjectEdit, ClosingTheWindowHidesItAndKeepsTheWidgets)
{
    add_object(OBJ_TELEPORTER).border = 4;
    GtkWidget *alive = g.edit_window;
    // GLib sets alive to null when the window goes away, so the test can tell a hidden window from
    // a destroyed one without touching freed memory.
    g_object_add_weak_pointer(G_OBJECT(alive), reinterpret_cast<gpointer *>(&alive));
    pump_until([] { return GTK_WIDGET_MAPPED(g.edit_window); });

    // GTK destroys a window on a delete event unless a handler stops it, so the editor's handler
    // has to hide the window and claim the event.
    send_delete(g.edit_window);
    pump();
    ASSERT_TRUE(alive);
    EXPECT_FALSE(shown(g.edit_window));
    EXPECT_EQ(g.edit_shown, 0);

    // The editor still fills while hidden, and comes back with every group shown.
    edit_fill(0);
    EXPECT_DOUBLE_EQ(spin_value(8, 0), 4);
    // A teleporter has no use for check button 1, so filling hides it even while the window itself
    // is hidden.
    EXPECT_FALSE(shown(entrybox.checkbutton[1]));
    // Showing all descendants overrides what the type rules hid; the type's own selection needs
    // another fill to come back.
    gtk_widget_show_all(g.edit_window);
    EXPECT_TRUE(shown(g.edit_window));
    EXPECT_TRUE(shown(entrybox.checkbutton[1]));
    // alive is a local variable: left registered, GLib would write to its old place on the stack
    // when the window is destroyed later.
    g_object_remove_weak_pointer(G_OBJECT(alive), reinterpret_cast<gpointer *>(&alive));
}

TEST_F(ObjectEdit, SecondBuildRequestShowsTheFirstWindow)
{
    GtkWidget *first = g.edit_window;
    GtkWidget *combo = entrybox.combo;
    // Hiding the widget directly goes round the close handler, so the flag is cleared by hand to
    // match the state after a real close.
    gtk_widget_hide(first);
    g.edit_shown = 0;
    edit_window_new();
    // Both pointers are compared because a rebuild could keep the window and still replace the
    // widgets in entrybox.
    EXPECT_EQ(g.edit_window, first);
    EXPECT_EQ(entrybox.combo, combo);
    EXPECT_TRUE(shown(first));
    EXPECT_EQ(g.edit_shown, 1);
}
