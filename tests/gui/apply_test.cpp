// Apply: every widget of the Object Edit window back into the selected object.
#include <gtest/gtest.h>

#include "editor_support.h"

class Apply : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
    }
};

static std::string click_apply()
{
    return capture_stdout([] { gtk_button_clicked(GTK_BUTTON(entrybox.button[5])); });
}

// Every widget, hidden ones included, lands in its own field.
TEST_F(Apply, WritesEveryWidgetIntoItsField)
{
    add_object(OBJ_BOX);
    finish_listing();
    select_object(0);

    gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_ZONE);
    set_entry_text(0, "z1");
    set_check_on(0, true);
    const float coords[8][3] = {
        {}, {1.5f, -2.5f, 3}, {4, 5, 6}, {}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18},
    };
    for (int r : {1, 2, 4, 5, 6, 7})
        for (int c = 0; c < 3; c++)
            set_spin_value(r, c, coords[r][c]);
    set_spin_value(3, 0, 33.5);
    set_spin_value(4, 3, 44);
    set_spin_value(8, 0, 2.5);
    set_spin_value(8, 1, 7.9);    // whole-number fields truncate
    set_spin_value(8, 2, 12);
    set_spin_value(8, 3, 3);
    for (int k : {1, 20, 4, 6, 7, 13, 9, 12, 15, 18, 21, 23})
        set_check_on(k, true);
    set_entry_text(1, "zone flag");
    set_entry_text(2, "flag text");
    set_entry_text(3, "phy");
    set_entry_text(4, "mat");
    set_entry_text(5, "dead");
    for (int c = 0; c < 3; c++) {
        set_spin_value(15, c, 20 + c);
        set_spin_value(16, c, -(30 + c));
    }
    set_spin_value(17, 0, 0.5);

    EXPECT_EQ(click_apply(), "Applyed Changes\nReplacing 0 with new values\n");
    const map_object &o = *doc.objs[0];
    EXPECT_EQ(o.type, OBJ_ZONE);
    EXPECT_EQ(o.name, "z1");
    EXPECT_EQ(o.name_from_map, 1);
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(o.pos[c], coords[1][c]);
        EXPECT_EQ(o.size[c], coords[2][c]);
        EXPECT_EQ(o.spin[c], coords[4][c]);
        EXPECT_EQ(o.shift[c], coords[5][c]);
        EXPECT_EQ(o.shear[c], coords[6][c]);
        EXPECT_EQ(o.scale[c], coords[7][c]);
        EXPECT_EQ(o.linear[c], 20 + c);
        EXPECT_EQ(o.angular[c], -(30 + c));
    }
    EXPECT_EQ(o.rot, 33.5f);
    EXPECT_EQ(o.spin_angle, 44);
    EXPECT_EQ(o.border, 2.5f);
    EXPECT_EQ(o.from, 7);
    EXPECT_EQ(o.to, 12);
    EXPECT_EQ(o.base_color, 3);
    EXPECT_EQ(o.slide, 0.5f);
    const flag_t flags[] = {o.drivethrough, o.shootthrough, o.passable, o.flipz,
                            o.smoothbounce, o.flatshading};
    const flag_t want_flags[] = {1, 0, 1, 0, 0, 1};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(flags[k], want_flags[k]) << "flag " << k;
    EXPECT_EQ(o.has_zoneflag, 0);
    EXPECT_EQ(o.has_flag, 1);
    EXPECT_EQ(o.has_team, 1);
    EXPECT_EQ(o.has_safety, 1);
    const flag_t team[5] = {0, 1, 0, 0, 1}, safety[4] = {0, 1, 0, 0};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(o.team[k], team[k]) << "team " << k;
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(o.safety[k], safety[k]) << "safety " << k;
    // Texts whose flag is off become "None" in the row update.
    EXPECT_EQ(o.zoneflag, "None");
    EXPECT_EQ(o.flag, "flag text");
    EXPECT_EQ(o.phydrv, "phy");
    EXPECT_EQ(o.matref, "None");    // has_matref is off
    EXPECT_EQ(o.has_phydrv, 1);
    EXPECT_EQ(o.has_matref, 0);
    EXPECT_EQ(o.death, "None");
    EXPECT_EQ(o.has_linear, 1);
    EXPECT_EQ(o.has_angular, 0);
    EXPECT_EQ(o.has_slide, 1);
    EXPECT_EQ(o.has_death, 0);

    // The row and the refilled editor follow the new type.
    EXPECT_EQ(shown_row(0)[1], "Zone");
    EXPECT_EQ(shown_row(0)[2], "z1");
    EXPECT_FALSE(shown(entrybox.checkbutton[1]));
    EXPECT_TRUE(shown(entrybox.checkbutton[5]));
    EXPECT_TRUE(shown(entrybox.checkbutton[9]));
    EXPECT_DOUBLE_EQ(spin_value(8, 1), 7);
}

TEST_F(Apply, WithoutEditsOnlyNamesTheObject)
{
    map_object &o = add_object(OBJ_BASE);
    o.name = "typed";
    o.pos[0] = 12.25f;
    o.pos[1] = 60000;
    o.border = -3;
    o.base_color = 7;
    o.from = 3;
    o.team[2] = 1;
    o.phydrv = "kept only in memory";
    o.oncap = "-c";
    o.has_oncap = 1;
    o.tele_num = 5;
    o.texsize[1] = 2;
    o.divisions = 8;
    g.state = ST_LOADED;
    picked.primary = 0;
    edit_fill(0);    // as the selection would, before any row exists

    EXPECT_EQ(click_apply(), "Applyed Changes\nError no entrys in list yet.\n");
    EXPECT_EQ(o.name, "typed");    // no row, so no row preparation
    list_append(0);
    EXPECT_EQ(click_apply(), "Applyed Changes\nReplacing 0 with new values\n");

    EXPECT_EQ(o.type, OBJ_BASE);
    EXPECT_EQ(o.name, "Base");
    EXPECT_EQ(entry_text(0), "Base");
    EXPECT_EQ(o.pos[0], 12.25f);
    // Shown clamped to their ranges, unchanged values keep what the map holds.
    EXPECT_EQ(spin_value(1, 1), 50000);
    EXPECT_EQ(o.pos[1], 60000);
    EXPECT_EQ(o.border, -3);
    EXPECT_EQ(o.base_color, 7);
    EXPECT_EQ(o.from, 3);
    EXPECT_EQ(o.team[2], 1);
    EXPECT_EQ(o.phydrv, "None");
    // Fields the editor does not show are left alone.
    EXPECT_EQ(o.oncap, "-c");
    EXPECT_EQ(o.has_oncap, 1);
    EXPECT_EQ(o.tele_num, 5);
    EXPECT_EQ(o.texsize[1], 2);
    EXPECT_EQ(o.divisions, 8);
}

TEST_F(Apply, TurningAFlagOnKeepsTheNoneText)
{
    add_object(OBJ_MESHBOX);
    finish_listing();
    select_object(0);
    ASSERT_EQ(entry_text(3), "None");
    set_check_on(18, true);
    click_apply();
    EXPECT_EQ(doc.objs[0]->has_phydrv, 1);
    EXPECT_EQ(doc.objs[0]->phydrv, "None");
}

TEST_F(Apply, BoxBecomesTeleporterWithItsBorder)
{
    add_object(OBJ_BOX).border = 3.5f;
    finish_listing();
    select_object(0);
    ASSERT_FALSE(shown(entrybox.hbox[8]));
    gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_TELEPORTER);
    click_apply();
    EXPECT_EQ(doc.objs[0]->type, OBJ_TELEPORTER);
    EXPECT_TRUE(shown(entrybox.hbox[8]));
    EXPECT_DOUBLE_EQ(spin_value(8, 0), 3.5);
    for (int k : {1, 2, 20, 25})
        EXPECT_FALSE(shown(entrybox.checkbutton[k]));
    EXPECT_EQ(shown_row(0)[1], "Teleporter");
}

TEST_F(Apply, DisabledRowGivesItsTypeCode)
{
    add_object(OBJ_BOX);
    finish_listing();
    select_object(0);
    gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_CONE);
    click_apply();
    EXPECT_EQ(doc.objs[0]->type, OBJ_CONE);
    EXPECT_EQ(doc.objs[0]->name, "Cone");
    EXPECT_EQ(shown_row(0)[1], "Cone");
    EXPECT_FALSE(shown(entrybox.checkbutton[1]));    // a cone shows no solid flags
}

TEST_F(Apply, HiddenSpawnColoursAreWrittenBackAsTheyAre)
{
    map_object &o = add_object(OBJ_ZONE);
    o.has_team = 1;
    o.team[0] = o.team[3] = 1;
    finish_listing();
    select_object(0);
    set_check_on(7, false);
    ASSERT_FALSE(shown(entrybox.checkbutton[8]));
    click_apply();
    EXPECT_EQ(o.has_team, 0);
    const flag_t want[5] = {1, 0, 0, 1, 0};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(o.team[k], want[k]) << k;
}

// A line break inside a text would end its line in the saved map.
TEST_F(Apply, TextsAreStoredWithoutLineBreaks)
{
    map_object &o = add_object(OBJ_ZONE);
    o.name_from_map = o.has_zoneflag = o.has_flag = o.has_phydrv = o.has_matref = 1;
    o.has_death = 1;
    finish_listing();
    select_object(0);
    const char *typed[6] = {"two\nlines", "a\r\nb", "end\n", "\rstart", "x\n\ny", "one line"};
    for (int k = 0; k < 6; k++)
        set_entry_text(k, typed[k]);
    click_apply();
    EXPECT_EQ(o.name, "two lines");
    EXPECT_EQ(o.zoneflag, "a  b");
    EXPECT_EQ(o.flag, "end ");
    EXPECT_EQ(o.phydrv, " start");
    EXPECT_EQ(o.matref, "x  y");
    EXPECT_EQ(o.death, "one line");
    EXPECT_EQ(shown_row(0)[2], "two lines");
}

// Fields never filled from the object hold the bottom of their ranges and no
// name: written back, they would wipe the object out.
TEST_F(Apply, BeforeTheFirstFillWritesNothing)
{
    map_object &zone = add_object(OBJ_ZONE);
    zone.name = "spawn";
    zone.name_from_map = 1;
    zone.pos[0] = 12.5f;
    zone.size[1] = 40;
    finish_listing();
    const map_object before = zone;
    ASSERT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), -1);

    EXPECT_EQ(click_apply(),
              "Applyed Changes\nNo object is shown in Object Edit: nothing to apply\n");
    EXPECT_TRUE(same_object(*doc.objs[0], before));
    EXPECT_FALSE(map_modified());

    select_object(0);
    set_spin_value(1, 0, 7);
    EXPECT_EQ(click_apply(), "Applyed Changes\nReplacing 0 with new values\n");
    EXPECT_EQ(doc.objs[0]->pos[0], 7);
    EXPECT_EQ(doc.objs[0]->name, "spawn");
}

// After Delete, Object Edit shows the object in the deleted one's place, and
// Apply writes into that one, never into the deleted object.
TEST_F(Apply, AfterDeleteWritesIntoTheObjectShownInItsPlace)
{
    add_object();
    add_object();
    finish_listing();
    select_object(1);
    capture_stdout([] { gtk_button_clicked(GTK_BUTTON(entrybox.button[1])); });
    ASSERT_TRUE(edit_shows(0));
    set_spin_value(1, 0, 77);
    EXPECT_EQ(click_apply(), "Applyed Changes\nReplacing 0 with new values\n");
    EXPECT_EQ(doc.objs[0]->pos[0], 77);
    EXPECT_EQ(doc.objs[1]->pos[0], 0);
    EXPECT_EQ(doc.objs[1]->deleted, 1);
    EXPECT_EQ(listed_ids(), std::vector<int>{0});
}

TEST_F(Apply, WithoutAMapTouchesNoObject)
{
    // Nothing loaded: only the list's message.
    EXPECT_EQ(click_apply(), "Error no entrys in list yet.\n");
    EXPECT_FALSE(doc.objs[0]);

    // A map with no object at the selection (an empty map): Apply says it ran.
    g.state = ST_LOADED;
    doc.last = -1;
    EXPECT_EQ(click_apply(), "Applyed Changes\nError no entrys in list yet.\n");
    EXPECT_FALSE(doc.objs[0]);
}
