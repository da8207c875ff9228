// The Object List: the store's rows and columns, what the view shows, finding
// rows by object index, selection and the window.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor_support.h"

// Each test starts from a fresh editor. Adding an object gives it no row yet: rows come with
// finish_listing() or list_append(), so a test can fill an object's fields in between.
class ObjectList : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
    }
};

TEST_F(ObjectList, StoreHasTheFiftyTwoColumnTypes)
{
    GtkTreeModel *model = GTK_TREE_MODEL(listbox.store);
    // Asserted rather than expected, as the loop below asks for each column up to 51 and needs
    // them to exist.
    ASSERT_EQ(gtk_tree_model_get_n_columns(model), 52);
    const GType I = G_TYPE_INT, F = G_TYPE_FLOAT, S = G_TYPE_STRING, B = G_TYPE_BOOLEAN;
    // The types are a contract with every reader: gtk_tree_model_get writes through a pointer that
    // must fit the column's type, such as an int for column 1 or a float for column 5.
    const GType expected[52] = {
        I, I, S, S, B,                // ids, type word, name, name saved
        F, F, F, F, F, F, F, F,       // pos, size, rot, spin angle
        F, F, F, F, F, F, F, F, F,    // spin, shift, shear
        F, F, F, F, F, F, F,          // scale, texsize
        S, B, I, I, B, B, I, I,       // phydrv .. on capture
        F, F, F, F, B, B, F, I,       // tint, drive/shoot through, border, tele number
        F, F, F, F, I, I, I,          // color, base color, from, to
    };
    for (int c = 0; c < 52; c++)
        EXPECT_EQ(gtk_tree_model_get_column_type(model, c), expected[c]) << "column " << c;
}

TEST_F(ObjectList, ViewShowsColumnsOneToFiftyOneWithTheirTitles)
{
    add_object();
    std::string log = capture_stdout(finish_listing);
    EXPECT_EQ(log, "Drawing Object list\n");

    const char *titles[] = {
        "ObjId2", "ObjType", "ObjName", "ObjIsNameFromMap", "ObjPosX", "ObjPosY", "ObjPosZ",
        "ObjSizeX", "ObjSizeY", "ObjSizeZ", "ObjRotate", "ObjSpinAngle", "ObjSpinX",
        "ObjSpinY", "ObjSpinZ", "ObjShiftX", "ObjShiftY", "ObjShiftZ", "ObjShearX",
        "ObjShearY", "ObjShearZ", "ObjScaleX", "ObjScaleY", "ObjScaleZ", "ObjTexsize1",
        "ObjTexsize2", "ObjTexsize3", "ObjTexsize4", "ObjPhydrv", "DoesObjHavePhydrv",
        "ObjDivisions", "ObjRatio", "ObjFlatShading", "ObjSmoothBounce", "ObjTeamColor",
        "ObjOnCapture", "ObjTint1", "ObjTint2", "ObjTint3", "ObjTint4", "ObjDriveThrough",
        "ObjShootThrough", "ObjBorder", "ObjTeleport_Number", "ObjColor1", "ObjColor2",
        "ObjColor3", "ObjColor4", "ObjBaseColor", "ObjFrom", "ObjTo",
    };
    GList *columns = gtk_tree_view_get_columns(list_tree_view());
    // One column fewer than the store has, as store column 0 is not shown. The count must hold
    // before the loop, which indexes titles by the column's number.
    ASSERT_EQ(g_list_length(columns), 51u);
    int c = 0;
    for (GList *l = columns; l; l = l->next, c++) {
        GtkTreeViewColumn *column = GTK_TREE_VIEW_COLUMN(l->data);
        EXPECT_STREQ(gtk_tree_view_column_get_title(column), titles[c]);
        // The header shows every character, the underscore of
        // "ObjTeleport_Number" included.
        GtkWidget *label = gtk_tree_view_column_get_widget(column);
        // GTK returns a widget here only if one was set on the column, so this fails for a column
        // that relies on its plain title.
        ASSERT_TRUE(GTK_IS_LABEL(label)) << titles[c];
        EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), titles[c]);
        EXPECT_TRUE(gtk_widget_get_mapped(label)) << titles[c];
    }
    // The list belongs to the caller, the columns in it to the view, so only the list is freed.
    g_list_free(columns);
    // Ctrl+click and Shift+click select several rows.
    EXPECT_EQ(gtk_tree_selection_get_mode(listbox.selection), GTK_SELECTION_MULTIPLE);
}

// Every field in its own column, with values that tell neighbours apart.
TEST_F(ObjectList, RowShowsEveryFieldInItsColumn)
{
    // A first object takes index 0, so that the object under test has index 1 and its id cell
    // cannot pass by being zero.
    add_object();
    map_object &o = add_object(OBJ_ZONE);
    o.name = "gate";
    o.name_from_map = 1;
    // Each field starts in its own range of ten and each component adds one, so a swapped field or
    // axis shows: size is 11 12 13, spin 21 22 23, shift 31 32 33.
    for (int k = 0; k < 3; k++) {
        o.pos[k] = 1.5f + k;
        o.size[k] = 11 + k;
        o.spin[k] = 21 + k;
        o.shift[k] = 31 + k;
        o.shear[k] = 41 + k;
        o.scale[k] = 51 + k;
    }
    o.rot = 7.25f;
    o.spin_angle = 8;
    for (int k = 0; k < 4; k++) {
        o.texsize[k] = 61 + k;
        o.tint[k] = 0.1f * (k + 1);
        o.color[k] = 71 + k;
    }
    o.phydrv = "conveyor";
    // Without this flag, preparing the row would replace the text by "None".
    o.has_phydrv = 1;
    o.divisions = 12;
    o.ratio = 3;
    // Only one flag of each neighbouring pair is set, here and for drivethrough below, so
    // exchanged columns would show as FALSE TRUE instead of TRUE FALSE.
    o.flatshading = 1;
    o.team[1] = 1;    // red
    o.team[4] = 1;    // purple
    o.oncap = "-set 1";
    // The column shows this flag as 1, not the text set above it.
    o.has_oncap = 1;
    o.drivethrough = 1;
    o.border = 2.5f;
    o.tele_num = 9;
    o.base_color = 3;
    o.from = 4;
    o.to = 5;
    finish_listing();

    // Cell k comes from store column k + 1. Floats show six decimals and booleans the words TRUE
    // and FALSE. The team cell is a sum of bits: team 1 gives 2 and team 4 gives 16, together 18.
    const std::vector<std::string> expected = {
        "1", "Zone", "gate", "TRUE",
        "1.500000", "2.500000", "3.500000", "11.000000", "12.000000", "13.000000",
        "7.250000", "8.000000", "21.000000", "22.000000", "23.000000",
        "31.000000", "32.000000", "33.000000", "41.000000", "42.000000", "43.000000",
        "51.000000", "52.000000", "53.000000",
        "61.000000", "62.000000", "63.000000", "64.000000",
        "conveyor", "TRUE", "12", "3", "TRUE", "FALSE",
        "18", "1",
        "0.100000", "0.200000", "0.300000", "0.400000",
        "TRUE", "FALSE", "2.500000", "9",
        "71.000000", "72.000000", "73.000000", "74.000000",
        "3", "4", "5",
    };
    EXPECT_EQ(shown_row(1), expected);
}

TEST_F(ObjectList, TeamColumnIsABitSetAndOnCaptureAFlag)
{
    struct {
        flag_t team[5];
        flag_t has_oncap;
        // Team t is worth 2 to the power t: teams 1 and 2 give 2 + 4 = 6, team 3 alone gives 8,
        // and all five give 31.
        const char *bits, *oncap;
    } cases[] = {
        {{0, 0, 0, 0, 0}, 0, "0", "0"},
        {{1, 0, 0, 0, 0}, 1, "1", "1"},
        {{0, 1, 1, 0, 0}, 0, "6", "0"},
        {{0, 0, 0, 1, 0}, 0, "8", "0"},
        {{1, 1, 1, 1, 1}, 1, "31", "1"},
    };
    // All objects are added before the one listing, so the row number is also the number of the
    // case.
    for (auto &c : cases) {
        map_object &o = add_object(OBJ_ZONE);
        for (int t = 0; t < 5; t++)
            o.team[t] = c.team[t];
        o.has_oncap = c.has_oncap;
    }
    finish_listing();
    for (int row = 0; row < 5; row++) {
        std::vector<std::string> cells = shown_row(row);
        EXPECT_EQ(cells[34], cases[row].bits) << "row " << row;
        EXPECT_EQ(cells[35], cases[row].oncap) << "row " << row;
    }
}

// The texts that the map does not carry are given in the object itself.
TEST_F(ObjectList, RowPreparationWritesTypeWordAndNoneIntoTheObject)
{
    // Neither the name nor the driver has its flag set, so both texts count as not carried by the
    // map and are overwritten when the row is made.
    map_object &plain = add_object(OBJ_MESHPYR);
    plain.name = "typed but not saved";
    plain.phydrv = "old";
    map_object &kept = add_object(OBJ_BOX);
    kept.name = "b1";
    kept.name_from_map = 1;
    kept.phydrv = "p";
    kept.has_phydrv = 1;
    kept.matref = "m";
    kept.has_matref = 1;
    kept.zoneflag = "zf";
    kept.has_zoneflag = 1;
    kept.flag = "f";
    kept.has_flag = 1;
    kept.death = "d";
    kept.has_death = 1;
    finish_listing();

    // Read from the object, not from the row: listing changes the object itself, so a caller
    // cannot expect an unflagged text to survive it.
    EXPECT_EQ(plain.name, "Mesh Pyr");
    for (const rare_text *t : {&plain.phydrv, &plain.matref, &plain.zoneflag, &plain.flag,
                                 &plain.death})
        EXPECT_EQ(*t, "None");
    EXPECT_EQ(shown_row(0)[2], "Mesh Pyr");
    EXPECT_EQ(shown_row(0)[28], "None");

    // With its flag set, each text stays as it was.
    EXPECT_EQ(kept.name, "b1");
    EXPECT_EQ(kept.phydrv, "p");
    EXPECT_EQ(kept.matref, "m");
    EXPECT_EQ(kept.zoneflag, "zf");
    EXPECT_EQ(kept.flag, "f");
    EXPECT_EQ(kept.death, "d");
    EXPECT_EQ(shown_row(1)[2], "b1");
}

TEST_F(ObjectList, RowsFollowTheTableOrder)
{
    for (int k = 0; k < 6; k++)
        add_object();
    finish_listing();
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown_row(4)[0], "4");
}

TEST_F(ObjectList, EmptyStoreSaysSoAndDoesNothingElse)
{
    add_object();
    // No object has index 3, so the value can only remain if none of the operations touches the
    // selection.
    picked.primary = 3;
    struct {
        const char *what;
        void (*op)(int);
    } ops[] = {{"update", list_update}, {"select", list_select}, {"remove", list_remove}};
    // The object exists but was never listed. All three operations must notice the empty store
    // before they look for a row.
    for (auto &op : ops) {
        std::string log = capture_stdout([&] { op.op(0); });
        EXPECT_EQ(log, "Error no entrys in list yet.\n") << op.what;
        EXPECT_EQ(picked.primary, 3) << op.what;
    }
    // An update that went on would have prepared the row and written the type word into this name.
    EXPECT_EQ(doc.objs[0]->name, "");
}

TEST_F(ObjectList, IndexWithoutRowChangesNothingAndPrintsNothing)
{
    add_object();
    add_object().pos[0] = 5;
    finish_listing();
    list_select(0);
    doc.objs[1]->pos[0] = 99;
    doc.objs[1]->deleted = 1;
    // Row 0 stays, which keeps the store from being empty; otherwise the calls below would print
    // the line about no entries.
    list_remove(1);

    // Index 1 still has an object but no row, while index 7 has neither. Both cases must pass
    // silently.
    std::string log = capture_stdout([] {
        list_update(1);
        list_select(1);
        list_remove(1);
        list_update(7);
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(picked.primary, 0);
    EXPECT_EQ(listed_ids(), std::vector<int>{0});
}

TEST_F(ObjectList, UpdateRewritesTheRowFromTheObject)
{
    add_object();
    add_object();
    finish_listing();
    doc.objs[1]->type = OBJ_TELEPORTER;
    doc.objs[1]->pos[1] = -4.5f;
    doc.objs[1]->border = 1.25f;
    std::string log = capture_stdout([] { list_update(1); });
    EXPECT_EQ(log, "Replacing 1 with new values\n");
    std::vector<std::string> cells = shown_row(1);
    EXPECT_EQ(cells[1], "Teleporter");
    EXPECT_EQ(cells[2], "Teleporter");    // the name follows the type while it is not saved
    EXPECT_EQ(cells[5], "-4.500000");
    EXPECT_EQ(cells[42], "1.250000");
    // The neighbouring row keeps its values.
    EXPECT_EQ(shown_row(0)[1], "Box");
}

// An object has one row: listing it again adds none, so an update rewrites
// that one row and a second removal finds nothing.
TEST_F(ObjectList, AnObjectHasOneRow)
{
    add_object();
    add_object();
    finish_listing();
    list_append(0);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1}));

    doc.objs[0]->pos[2] = 3;
    EXPECT_EQ(capture_stdout([] { list_update(0); }), "Replacing 0 with new values\n");
    EXPECT_EQ(shown_row(0)[6], "3.000000");

    EXPECT_EQ(capture_stdout([] { list_remove(0); }), "Removed object 0\n");
    // Object 1 is still listed, so the second removal finds a filled store without the row and
    // prints nothing.
    EXPECT_EQ(capture_stdout([] { list_remove(0); }), "");
    EXPECT_EQ(listed_ids(), (std::vector<int>{1}));
}

// The list's part of a selection only: the row and the line. The rest is
// select_object's (selection_test.cpp).
TEST_F(ObjectList, SelectSelectsTheRowAndPrintsOnly)
{
    for (int k = 0; k < 3; k++)
        add_object().pos[0] = 100.0f * k;
    finish_listing();
    picked.primary = 0;
    // Connected after the listing, so that only changes made by list_select are counted.
    signal_count changed(listbox.selection, "changed");
    long fills = edit_fill_count;

    std::string log = capture_stdout([] { list_select(2); });
    EXPECT_EQ(log, "Selected id => 2\n");
    EXPECT_EQ(selected_row_id(), 2);
    EXPECT_EQ(changed.n, 1);
    // A click on a row does move the primary object and fill the editor, as the next test shows.
    // The same change of the selection made by list_select must do neither.
    EXPECT_EQ(picked.primary, 0);
    EXPECT_EQ(edit_fill_count, fills);

    // The row is already selected: no second "changed", the line again.
    log = capture_stdout([] { list_select(2); });
    EXPECT_EQ(log, "Selected id => 2\n");
    EXPECT_EQ(changed.n, 1);
}

// What a click on a row does: the view moves its cursor there.
TEST_F(ObjectList, ClickingARowSelectsAndFillsTheEditor)
{
    add_object();
    map_object &o = add_object(OBJ_BASE);
    o.base_color = 2;
    o.pos[1] = 33;
    finish_listing();
    // Listing leaves object 0 as the primary one, so the click below has something to change.
    EXPECT_EQ(picked.primary, 0);

    GtkTreePath *path = gtk_tree_path_new_from_indices(1, -1);
    std::string log = capture_stdout([&] {
        gtk_tree_view_set_cursor(list_tree_view(), path, nullptr, FALSE);
    });
    gtk_tree_path_free(path);
    // Unlike list_select, a click prints no "Selected id" line.
    EXPECT_EQ(log, "");
    EXPECT_EQ(picked.primary, 1);
    EXPECT_DOUBLE_EQ(spin_value(1, 1), 33.0);
    EXPECT_DOUBLE_EQ(spin_value(8, 3), 2.0);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BASE);
    EXPECT_TRUE(shown(entrybox.hbox[10]));
}

TEST_F(ObjectList, RemovingTheSelectedRowLeavesNothingSelected)
{
    for (int k = 0; k < 3; k++)
        add_object().pos[0] = float(k);
    finish_listing();
    // Goes through the full selection, so that the primary object and the editor both hold object
    // 1 before its row goes.
    select_object(1);
    signal_count changed(listbox.selection, "changed");

    std::string log = capture_stdout([] { list_remove(1); });
    EXPECT_EQ(log, "Removed object 1\n");
    EXPECT_EQ(selected_row_id(), -1);
    // Losing the selected row is not a new selection: the primary object and the editor's values
    // stay, and moving on to another object is left to the caller.
    EXPECT_EQ(picked.primary, 1);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 1.0);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2}));
}

TEST_F(ObjectList, WindowIsBuiltAsDescribed)
{
    add_object();
    finish_listing();
    ASSERT_TRUE(g.list_window);
    expect_tool_window(g.list_window, "Object List");
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(listbox.list_vbox)), 20);

    GList *frames = gtk_container_get_children(GTK_CONTAINER(listbox.list_vbox));
    ASSERT_EQ(g_list_length(frames), 1u);
    GtkWidget *frame = GTK_WIDGET(frames->data);
    g_list_free(frames);
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(frame)), "Objects");
    // The starting values are the opposite of what is expected, and the padding is not 0, so the
    // checks cannot pass on variables that were never written.
    gboolean expand = FALSE, fill = FALSE;
    guint padding = 9;
    gtk_box_query_child_packing(GTK_BOX(listbox.list_vbox), frame, &expand, &fill, &padding, nullptr);
    EXPECT_TRUE(expand);
    EXPECT_TRUE(fill);
    EXPECT_EQ(padding, 0u);
    // In the frame: the search row above the table's scrolled window, which
    // takes the rest of the height.
    std::vector<GtkWidget *> parts = children_of(gtk_bin_get_child(GTK_BIN(frame)));
    ASSERT_EQ(parts.size(), 2u);
    // The nearest horizontal box around the search field must be the frame's first part itself.
    EXPECT_EQ(gtk_widget_get_ancestor(listbox.list_search, GTK_TYPE_HBOX), parts[0]);
    GtkWidget *scroll = parts[1];
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scroll));
    // The table sits directly in the scrolled window, with no viewport between them.
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(scroll)), GTK_WIDGET(list_tree_view()));
    GtkPolicyType hp, vp;
    gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(scroll), &hp, &vp);
    EXPECT_EQ(hp, GTK_POLICY_AUTOMATIC);
    EXPECT_EQ(vp, GTK_POLICY_AUTOMATIC);
    EXPECT_TRUE(shown(g.list_window));
    EXPECT_EQ(g.list_shown, 1);
}

// The window manager's close only hides the window; the list keeps working
// and the window comes back as it was.
TEST_F(ObjectList, ClosingTheWindowHidesItAndKeepsItUsable)
{
    add_object();
    add_object();
    finish_listing();
    GtkWidget *alive = g.list_window;
    // GTK sets alive to null if the window is destroyed, which is how the test tells hiding from
    // destroying.
    g_object_add_weak_pointer(G_OBJECT(alive), reinterpret_cast<gpointer *>(&alive));

    // GTK destroys a window on this event unless a handler stops it.
    send_delete(g.list_window);
    pump();
    // Everything below uses the window, so the test must end here if it is gone.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(shown(g.list_window));
    EXPECT_EQ(g.list_shown, 0);

    // Rows can be selected while the window is hidden.
    EXPECT_EQ(capture_stdout([] { list_select(1); }), "Selected id => 1\n");
    EXPECT_EQ(selected_row_id(), 1);

    gtk_widget_show_all(g.list_window);
    EXPECT_TRUE(shown(g.list_window));
    // The weak pointer refers to a local variable. Left registered, a later destruction of the
    // window would write to a variable that no longer exists.
    g_object_remove_weak_pointer(G_OBJECT(alive), reinterpret_cast<gpointer *>(&alive));
}

TEST_F(ObjectList, SecondWindowRequestShowsTheFirstWindow)
{
    add_object();
    finish_listing();
    GtkWidget *first = g.list_window;
    GtkTreeSelection *selection = listbox.selection;
    // Hidden by hand with the flag cleared, the same state that closing the window leaves.
    gtk_widget_hide(first);
    g.list_shown = 0;

    EXPECT_EQ(capture_stdout(list_window_new), "");
    // The window and its selection must be the same objects as before, since a second build would
    // replace the pointers kept in g and listbox.
    EXPECT_EQ(g.list_window, first);
    EXPECT_EQ(listbox.selection, selection);
    EXPECT_TRUE(shown(first));
    EXPECT_EQ(g.list_shown, 1);
}
