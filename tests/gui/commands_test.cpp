// The object commands behind the Object Edit window's buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "editor_support.h"

enum { NEW_OBJECT, DELETE, DUPLICATE, DUPLICATE_X, DUPLICATE_Y };

static std::string press(int button)
{
    return capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
}

class Commands : public testing::Test {
protected:
    // A loaded map of three objects, the middle one a named teleporter.
    void SetUp() override
    {
        fresh_editor();
        add_object(OBJ_BOX).pos[0] = 1;
        map_object &t = add_object(OBJ_TELEPORTER);
        t.name = "t1";
        t.name_from_map = 1;
        t.pos[0] = 12.5f;
        t.pos[1] = -3;
        t.pos[2] = 4;
        t.size[0] = 2;
        t.rot = 30;
        t.spin[1] = 5;
        t.shear[2] = 6;
        t.border = 1.5f;
        t.tele_num = 7;
        t.has_phydrv = 1;
        t.phydrv = "drv";
        set_option(t, 3, "-x");
        add_object(OBJ_PYRAMID).pos[1] = 8;
        finish_listing();
        list_select(1);
    }
};

TEST_F(Commands, NewObjectAddsADefaultBoxAndSelectsIt)
{
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 3\n");
    EXPECT_EQ(g.last, 3);
    EXPECT_EQ(g.selected, 3);
    ASSERT_TRUE(objs[3]);
    EXPECT_EQ(objs[3]->type, OBJ_BOX);
    EXPECT_EQ(objs[3]->name, "Box");
    EXPECT_EQ(objs[3]->size[0], 10);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(selected_row_id(), 3);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BOX);
    EXPECT_DOUBLE_EQ(spin_value(2, 0), 10);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 0);
}

TEST_F(Commands, DeleteMarksTheObjectAndRemovesItsRow)
{
    EXPECT_EQ(press(DELETE), "Deleted Object\nRemoved object 1\n");
    EXPECT_EQ(objs[1]->deleted, 1);
    EXPECT_EQ(objs[1]->pos[0], 12.5f);
    EXPECT_EQ(g.last, 2);
    EXPECT_EQ(g.selected, 1);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(selected_row_id(), -1);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 12.5);    // the editor still shows it
    for (int i : {0, 2})
        EXPECT_EQ(objs[i]->deleted, 0);

    // A second Delete finds no row.
    EXPECT_EQ(press(DELETE), "Deleted Object\n");
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(objs[1]->deleted, 1);
}

// A copy of everything: every listed column but the id matches, and the
// texts the list does not show are copied too.
TEST_F(Commands, DuplicateCopiesTheWholeObject)
{
    EXPECT_EQ(press(DUPLICATE), "Duplicated Object\nSelected id => 3\n");
    EXPECT_EQ(g.last, 3);
    EXPECT_EQ(g.selected, 3);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    std::vector<std::string> source = shown_row(1), copy = shown_row(3);
    EXPECT_EQ(copy[0], "3");
    EXPECT_EQ(std::vector<std::string>(copy.begin() + 1, copy.end()),
              std::vector<std::string>(source.begin() + 1, source.end()));
    const map_object &c = *objs[3];
    EXPECT_EQ(c.name, "t1");
    EXPECT_EQ(c.name_from_map, 1);
    ASSERT_EQ(c.option.size(), size_t(MAX_OPTIONS));
    EXPECT_EQ(c.option[3], "-x");
    EXPECT_EQ(c.has_option[3], 1);
    objs[1]->name = "changed";
    EXPECT_EQ(c.name, "t1");
    EXPECT_EQ(entry_text(0), "t1");
}

TEST_F(Commands, DuplicatesAcrossAnAxisNegateOnlyThatCoordinate)
{
    struct {
        int button;
        float x, y;
    } cases[] = {
        {DUPLICATE_X, -12.5f, -3},
        {DUPLICATE_Y, 12.5f, 3},
    };
    int id = 3;
    for (auto &c : cases) {
        g.selected = 1;
        EXPECT_EQ(press(c.button), "Duplicated Object\nSelected id => " + std::to_string(id) + "\n");
        const map_object &o = *objs[id];
        EXPECT_EQ(o.pos[0], c.x) << id;
        EXPECT_EQ(o.pos[1], c.y) << id;
        EXPECT_EQ(o.pos[2], 4) << id;
        EXPECT_EQ(o.size[0], 2) << id;
        EXPECT_EQ(o.rot, 30) << id;
        EXPECT_EQ(o.spin[1], 5) << id;
        EXPECT_EQ(o.shear[2], 6) << id;
        id++;
    }
    EXPECT_EQ(objs[1]->pos[0], 12.5f);
    EXPECT_EQ(objs[1]->pos[1], -3);
}

// Zero mirrors to minus zero, which the list shows with its sign.
TEST_F(Commands, MirroredZeroIsMinusZero)
{
    list_select(0);
    objs[0]->pos[0] = 0;
    objs[0]->pos[1] = 0;
    press(DUPLICATE_X);
    EXPECT_TRUE(std::signbit(objs[3]->pos[0]));
    EXPECT_FALSE(std::signbit(objs[3]->pos[1]));
    EXPECT_EQ(shown_row(3)[4], "-0.000000");
    list_select(0);
    press(DUPLICATE_Y);
    EXPECT_FALSE(std::signbit(objs[4]->pos[0]));
    EXPECT_TRUE(std::signbit(objs[4]->pos[1]));
    EXPECT_EQ(shown_row(4)[5], "-0.000000");
}

TEST_F(Commands, DuplicateOfAnUnsavedNameShowsTheTypeWord)
{
    list_select(2);
    objs[2]->name = "not kept";
    press(DUPLICATE);
    EXPECT_EQ(objs[3]->name, "Pyramid");
    EXPECT_EQ(shown_row(3)[2], "Pyramid");
}

TEST_F(Commands, DuplicateAfterDeleteMakesALiveCopy)
{
    press(DELETE);
    EXPECT_EQ(press(DUPLICATE), "Duplicated Object\nSelected id => 3\n");
    EXPECT_EQ(objs[1]->deleted, 1);
    EXPECT_EQ(objs[3]->deleted, 0);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(g.selected, 3);
}

// A full table takes no new object: one line, nothing else changes.
TEST_F(Commands, FullTableAddsNothing)
{
    g.last = MAX_OBJECTS - 1;
    for (int b : {NEW_OBJECT, DUPLICATE, DUPLICATE_X, DUPLICATE_Y}) {
        EXPECT_EQ(press(b), "The map already holds 50000 objects: no object added\n") << b;
        EXPECT_EQ(g.last, MAX_OBJECTS - 1);
        EXPECT_EQ(g.selected, 1);
        EXPECT_FALSE(objs[MAX_OBJECTS - 1]);
        EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2}));
    }
    // One slot left: the last one is taken.
    g.last = MAX_OBJECTS - 2;
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 49999\n");
    EXPECT_TRUE(objs[MAX_OBJECTS - 1]);
    objs[MAX_OBJECTS - 1].reset();
}

class CommandsWithoutMap : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
    }
};

// Before a map exists the buttons change nothing; only the list speaks up.
TEST_F(CommandsWithoutMap, ButtonsChangeNothing)
{
    const char *expected[] = {"", "Error no entrys in list yet.\n", "", "", ""};
    for (int b : {NEW_OBJECT, DELETE, DUPLICATE, DUPLICATE_X, DUPLICATE_Y}) {
        EXPECT_EQ(press(b), expected[b]) << b;
        EXPECT_EQ(g.last, 0);
        EXPECT_EQ(g.selected, 0);
        EXPECT_FALSE(objs[0]);
        EXPECT_FALSE(objs[1]);
        EXPECT_TRUE(listed_ids().empty());
    }
}

// An empty map: nothing to delete or copy, but New Object starts at slot 0.
TEST_F(CommandsWithoutMap, EmptyMapTakesANewObjectInSlotZero)
{
    g.last = -1;
    finish_listing();
    EXPECT_EQ(press(DELETE), "Deleted Object\nError no entrys in list yet.\n");
    EXPECT_EQ(press(DUPLICATE), "");
    EXPECT_EQ(g.last, -1);
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 0\n");
    EXPECT_EQ(g.last, 0);
    ASSERT_TRUE(objs[0]);
    EXPECT_EQ(listed_ids(), std::vector<int>{0});
    EXPECT_EQ(press(DUPLICATE_X), "Duplicated Object\nSelected id => 1\n");
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1}));
}
