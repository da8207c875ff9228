// The object commands behind the Object Edit window's buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "editor_support.h"
#include "world/world.h"

enum { NEW_OBJECT, DELETE, DUPLICATE, DUPLICATE_X, DUPLICATE_Y, APPLY };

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
        select_object(1);
    }
};

TEST_F(Commands, NewObjectAddsADefaultBoxAndSelectsIt)
{
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 3\n");
    EXPECT_EQ(doc.last, 3);
    EXPECT_EQ(picked.primary, 3);
    ASSERT_TRUE(doc.objs[3]);
    EXPECT_EQ(doc.objs[3]->type, OBJ_BOX);
    EXPECT_EQ(doc.objs[3]->name, "Box");
    EXPECT_EQ(doc.objs[3]->size[0], 10);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(selected_row_id(), 3);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_BOX);
    EXPECT_DOUBLE_EQ(spin_value(2, 0), 10);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 0);
}

TEST_F(Commands, DeleteMarksTheObjectAndShowsTheNextRow)
{
    // The next row's object is selected and shown; the deleted one keeps its values.
    EXPECT_EQ(press(DELETE), "Deleted Object\nRemoved object 1\nSelected id => 2\n");
    EXPECT_EQ(doc.objs[1]->deleted, 1);
    EXPECT_EQ(doc.objs[1]->pos[0], 12.5f);
    EXPECT_EQ(doc.last, 2);
    EXPECT_EQ(picked.primary, 2);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(selected_row_id(), 2);
    EXPECT_TRUE(edit_shows(2));
    for (int i : {0, 2})
        EXPECT_EQ(doc.objs[i]->deleted, 0);

    // The last row deleted: the row before it is shown.
    EXPECT_EQ(press(DELETE), "Deleted Object\nRemoved object 2\nSelected id => 0\n");
    EXPECT_EQ(picked.primary, 0);

    // None left: Object Edit is emptied and greyed, New Object still works.
    EXPECT_EQ(press(DELETE), "Deleted Object\nRemoved object 0\n");
    EXPECT_EQ(listed_ids(), std::vector<int>{});
    EXPECT_FALSE(edit_shows(0));
    EXPECT_EQ(entry_text(0), "");
    EXPECT_FALSE(gtk_widget_is_sensitive(entrybox.button[APPLY]));
    EXPECT_FALSE(gtk_widget_is_sensitive(entrybox.button[DELETE]));
    EXPECT_FALSE(gtk_widget_is_sensitive(entrybox.spinbutton[1][0]));
    EXPECT_TRUE(gtk_widget_is_sensitive(entrybox.button[NEW_OBJECT]));
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 3\n");
    EXPECT_TRUE(gtk_widget_is_sensitive(entrybox.button[APPLY]));
    EXPECT_TRUE(gtk_widget_is_sensitive(entrybox.spinbutton[1][0]));
}

// A copy of everything: every listed column but the id matches, and the
// texts the list does not show are copied too.
TEST_F(Commands, DuplicateCopiesTheWholeObject)
{
    EXPECT_EQ(press(DUPLICATE), "Duplicated Object\nSelected id => 3\n");
    EXPECT_EQ(doc.last, 3);
    EXPECT_EQ(picked.primary, 3);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    std::vector<std::string> source = shown_row(1), copy = shown_row(3);
    EXPECT_EQ(copy[0], "3");
    EXPECT_EQ(std::vector<std::string>(copy.begin() + 1, copy.end()),
              std::vector<std::string>(source.begin() + 1, source.end()));
    const map_object &c = *doc.objs[3];
    EXPECT_EQ(c.name, "t1");
    EXPECT_EQ(c.name_from_map, 1);
    ASSERT_GE(c.option.size(), 4u);
    EXPECT_EQ(c.option[3], "-x");
    EXPECT_TRUE(option_used(c, 3));
    doc.objs[1]->name = "changed";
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
        picked.primary = 1;
        EXPECT_EQ(press(c.button), "Duplicated Object\nSelected id => " + std::to_string(id) + "\n");
        const map_object &o = *doc.objs[id];
        EXPECT_EQ(o.pos[0], c.x) << id;
        EXPECT_EQ(o.pos[1], c.y) << id;
        EXPECT_EQ(o.pos[2], 4) << id;
        EXPECT_EQ(o.size[0], 2) << id;
        EXPECT_EQ(o.rot, 30) << id;
        EXPECT_EQ(o.spin[1], 5) << id;
        EXPECT_EQ(o.shear[2], 6) << id;
        id++;
    }
    EXPECT_EQ(doc.objs[1]->pos[0], 12.5f);
    EXPECT_EQ(doc.objs[1]->pos[1], -3);
}

// Zero mirrors to minus zero, which the list shows with its sign.
TEST_F(Commands, MirroredZeroIsMinusZero)
{
    select_object(0);
    doc.objs[0]->pos[0] = 0;
    doc.objs[0]->pos[1] = 0;
    press(DUPLICATE_X);
    EXPECT_TRUE(std::signbit(doc.objs[3]->pos[0]));
    EXPECT_FALSE(std::signbit(doc.objs[3]->pos[1]));
    EXPECT_EQ(shown_row(3)[4], "-0.000000");
    select_object(0);
    press(DUPLICATE_Y);
    EXPECT_FALSE(std::signbit(doc.objs[4]->pos[0]));
    EXPECT_TRUE(std::signbit(doc.objs[4]->pos[1]));
    EXPECT_EQ(shown_row(4)[5], "-0.000000");
}

TEST_F(Commands, DuplicateOfAnUnsavedNameShowsTheTypeWord)
{
    select_object(2);
    doc.objs[2]->name = "not kept";
    press(DUPLICATE);
    EXPECT_EQ(doc.objs[3]->name, "Pyramid");
    EXPECT_EQ(shown_row(3)[2], "Pyramid");
}

TEST_F(Commands, DuplicateAfterDeleteMakesALiveCopy)
{
    press(DELETE);
    EXPECT_EQ(press(DUPLICATE), "Duplicated Object\nSelected id => 3\n");
    EXPECT_EQ(doc.objs[1]->deleted, 1);
    EXPECT_EQ(doc.objs[3]->deleted, 0);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(picked.primary, 3);
}

// A full table takes no new object: one line, nothing else changes.
TEST_F(Commands, FullTableAddsNothing)
{
    doc.last = MAX_OBJECTS - 1;
    for (int b : {NEW_OBJECT, DUPLICATE, DUPLICATE_X, DUPLICATE_Y}) {
        EXPECT_EQ(press(b), "The map already holds 1000000 objects: no object added\n") << b;
        EXPECT_EQ(doc.last, MAX_OBJECTS - 1);
        EXPECT_EQ(picked.primary, 1);
        EXPECT_FALSE(doc.objs[MAX_OBJECTS - 1]);
        EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2}));
    }
    // One slot left: the last one is taken.
    doc.last = MAX_OBJECTS - 2;
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 999999\n");
    EXPECT_TRUE(doc.objs[MAX_OBJECTS - 1]);
    doc.objs[MAX_OBJECTS - 1].reset();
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
        EXPECT_EQ(doc.last, 0);
        EXPECT_EQ(picked.primary, 0);
        EXPECT_FALSE(doc.objs[0]);
        EXPECT_FALSE(doc.objs[1]);
        EXPECT_TRUE(listed_ids().empty());
    }
}

// An empty map: nothing to delete or copy, but New Object starts at slot 0.
TEST_F(CommandsWithoutMap, EmptyMapTakesANewObjectInSlotZero)
{
    doc.last = -1;
    finish_listing();
    EXPECT_EQ(press(DELETE), "Deleted Object\nError no entrys in list yet.\n");
    EXPECT_EQ(press(DUPLICATE), "");
    EXPECT_EQ(doc.last, -1);
    EXPECT_EQ(press(NEW_OBJECT), "Added Object\nSelected id => 0\n");
    EXPECT_EQ(doc.last, 0);
    ASSERT_TRUE(doc.objs[0]);
    EXPECT_EQ(listed_ids(), std::vector<int>{0});
    EXPECT_EQ(press(DUPLICATE_X), "Duplicated Object\nSelected id => 1\n");
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1}));
}

// A loaded map without objects: Apply and Delete say that they ran, then the
// list says that it is empty.
TEST_F(CommandsWithoutMap, LoadedEmptyMapSaysFirstThatApplyAndDeleteRan)
{
    ASSERT_TRUE(read_map_file_quietly(write_temp_file("# nothing here yet\n")));
    ASSERT_EQ(doc.last, -1);
    finish_listing();
    EXPECT_EQ(press(APPLY), "Applyed Changes\nError no entrys in list yet.\n");
    EXPECT_EQ(press(DELETE), "Deleted Object\nError no entrys in list yet.\n");
}

// A loaded map of three teleporters, the links between them, by number and by
// name, and a box.
class TeleporterLinks : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        std::string path = write_temp_file(
            "teleporter east\nend\n"               // 0: faces 0 and 1
            "teleporter west\nend\n"               // 1: faces 2 and 3
            "teleporter\nname north\nend\n"        // 2: faces 4 and 5
            "link\nfrom 0\nto 2\nend\n"            // 3: east, west
            "link\nfrom east:b\nto north:f\nend\n" // 4: east, north
            "link\nfrom 3\nto 5\nend\n"            // 5: west, north
            "link\nfrom west:*\nto west:f\nend\n"  // 6: west
            "link\nfrom 4\nto 1\nend\n"            // 7: north, east
            "box\nend\n");                         // 8
        ASSERT_TRUE(read_map_file_quietly(path));
        finish_listing();
    }

    // What Delete prints before it selects the next row (which it says last).
    static std::string delete_object(int i)
    {
        capture_stdout([&] { select_object(i); });
        std::string out = press(DELETE);
        size_t selected = out.rfind("Selected id => ");
        return selected == std::string::npos ? out : out.substr(0, selected);
    }

    static std::vector<int> live_objects()
    {
        std::vector<int> out;
        for (int i = 0; i <= doc.last; i++)
            if (!doc.objs[i]->deleted)
                out.push_back(i);
        return out;
    }
};

// Each link that names the teleporter, by a face number or by its name, goes
// with it as a delete of its own; the others stay.
TEST_F(TeleporterLinks, DeletingATeleporterDeletesTheLinksThatUseIt)
{
    EXPECT_EQ(delete_object(1), "Deleted Object\nRemoved object 1\n"
                                "Deleted Object\nRemoved object 3\n"
                                "Deleted Object\nRemoved object 5\n"
                                "Deleted Object\nRemoved object 6\n");
    EXPECT_EQ(live_objects(), (std::vector<int>{0, 2, 4, 7, 8}));
    EXPECT_EQ(listed_ids(), live_objects());
    EXPECT_EQ(picked.primary, 2) << "the next live row";

    EXPECT_EQ(delete_object(2), "Deleted Object\nRemoved object 2\n"
                                "Deleted Object\nRemoved object 4\n"
                                "Deleted Object\nRemoved object 7\n");
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 8}));

    // Saved, the map holds what is left.
    std::string saved = temp_dir() + "/saved.wsm";
    capture_stdout([&] { write_map(saved); });
    ASSERT_TRUE(read_map_file_quietly(saved));
    EXPECT_EQ(doc.last, 1);
    EXPECT_EQ(doc.objs[0]->type, OBJ_TELEPORTER);
    EXPECT_EQ(doc.objs[1]->type, OBJ_BOX);
}

// A link deleted before is not deleted again; a box or a link takes no link with it.
TEST_F(TeleporterLinks, OnlyLiveLinksGoAndOnlyWithATeleporter)
{
    EXPECT_EQ(delete_object(5), "Deleted Object\nRemoved object 5\n");
    EXPECT_EQ(delete_object(8), "Deleted Object\nRemoved object 8\n");
    EXPECT_EQ(delete_object(1), "Deleted Object\nRemoved object 1\n"
                                "Deleted Object\nRemoved object 3\n"
                                "Deleted Object\nRemoved object 6\n");
    // Deleting it again finds neither its row nor a live link.
    EXPECT_EQ(delete_object(1), "Deleted Object\n");
    EXPECT_EQ(live_objects(), (std::vector<int>{0, 2, 4, 7}));
}

// A copy answers to its source's number and name: while one of the two lives,
// the links stay.
TEST_F(TeleporterLinks, LinksStayWhileACopyOfTheTeleporterLives)
{
    capture_stdout([] { select_object(1); });
    press(DUPLICATE);
    ASSERT_EQ(doc.last, 9);
    EXPECT_EQ(delete_object(9), "Deleted Object\nRemoved object 9\n");
    EXPECT_EQ(live_objects(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    capture_stdout([] { select_object(1); });
    press(DUPLICATE);
    EXPECT_EQ(delete_object(1), "Deleted Object\nRemoved object 1\n");
    EXPECT_EQ(delete_object(10), "Deleted Object\nRemoved object 10\n"
                                 "Deleted Object\nRemoved object 3\n"
                                 "Deleted Object\nRemoved object 5\n"
                                 "Deleted Object\nRemoved object 6\n");
}

// A duplicate of a deleted object is a live object: listed, drawn and saved.
TEST_F(TeleporterLinks, DuplicateOfADeletedObjectIsDrawnAndSaved)
{
    g.state = ST_LOADED;
    int drawn = redraw_map_maths();
    delete_object(8);
    EXPECT_LT(redraw_map_maths(), drawn);
    // The deleted object selected again, as a caller may.
    capture_stdout([] { select_object(8); });
    EXPECT_EQ(press(DUPLICATE), "Duplicated Object\nSelected id => 9\n");
    EXPECT_EQ(doc.objs[9]->deleted, 0);
    EXPECT_EQ(listed_ids().back(), 9);
    EXPECT_EQ(redraw_map_maths(), drawn);

    std::string saved = temp_dir() + "/saved.wsm";
    capture_stdout([&] { write_map(saved); });
    ASSERT_TRUE(read_map_file_quietly(saved));
    EXPECT_EQ(doc.last, 8);
    EXPECT_EQ(doc.n_boxes, 1);
}
