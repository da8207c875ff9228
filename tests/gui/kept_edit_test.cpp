// A map with lines the editor does not model, edited through the Object List
// and the Object Edit window: what the user did not change is saved as it was.
#include <gtest/gtest.h>

#include "editor_support.h"
#include "map_support.h"

enum { NEW_OBJECT, DELETE, DUPLICATE, DUPLICATE_X, DUPLICATE_Y, APPLY };

static std::string press(int button)
{
    return capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
}

static std::string saved_text()
{
    std::string path = temp_dir() + "/saved.wsm";
    EXPECT_EQ(capture_stdout([&] { write_map(path); }), "saved\n");
    return read_file(path);
}

class KeptEdit : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        std::string path = write_temp_file(
            "# the shed\nbox\nname shed\nposition 1 2 3\ntexture planks\nend\n"
            "weapon\n  type KX\nend\n"
            "teleporter east\nborder 1\nend\n"
            "link\nfrom east:f\nto east:b\nend\n");
        capture_stdout([&] { read_map_file(path); });
        ASSERT_EQ(doc.last, 3);
        finish_listing();
    }
};

TEST_F(KeptEdit, KeptBlockIsListedUnderItsWord)
{
    std::vector<std::string> row = shown_row(1);
    ASSERT_GT(row.size(), 2u);
    EXPECT_EQ(row[2], "Weapon");
    capture_stdout([] { select_object(1); });
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), OBJ_WEAPON);
}

TEST_F(KeptEdit, ApplyWithoutChangesSavesTheMapAsBefore)
{
    std::string before = saved_text();
    for (int i = 0; i <= 3; i++) {
        capture_stdout([&] { select_object(i); });
        press(APPLY);
    }
    EXPECT_EQ(saved_text(), before);
    EXPECT_NE(before.find("teleporter east\n"), std::string::npos);
    EXPECT_NE(before.find("from east:f\nto east:b\n"), std::string::npos);
}

TEST_F(KeptEdit, EditsDuplicatesAndDeletes)
{
    // The box moves and is copied; the copy is the same object, kept lines and all.
    capture_stdout([] { select_object(0); });
    set_spin_value(1, 0, 5);
    press(APPLY);
    press(DUPLICATE);
    ASSERT_EQ(doc.last, 4);

    // The link's From is changed; its To stays the name the map gave.
    capture_stdout([] { select_object(3); });
    set_spin_value(8, 1, 1);
    press(APPLY);

    // The teleporter gets a new name, which stays on its block line.
    capture_stdout([] { select_object(2); });
    set_entry_text(0, "north");
    press(APPLY);

    capture_stdout([] { select_object(1); });
    press(DELETE);

    // The fields the map left out stay out: only the edited value changes.
    // The copy, of the box's lines alone, follows the map's own text.
    const std::string box = "box\nname shed\nposition 5 2 3\ntexture planks\nend\n";
    EXPECT_EQ(saved_text(), "# the shed\n" + box + "teleporter north\nborder 1\nend\n" +
                                "link\nfrom 1\nto east:b\nend\n\n" + box);
}

TEST(KeptList, ShapesAreListedWithTheirTypeWordAndName)
{
    fresh_editor();
    std::string path = write_temp_file("mesh\n  name altar\n  vertex 0 0 0\nend\n"
                                       "define arch\n  box\n    name lintel\n  end\nenddef\n"
                                       "group arch\n  shift 1 2 3\nend\n"
                                       "arc\n  size 5 5 5\nend\n"
                                       "sphere\n  name beacon\nend\n");
    capture_stdout([&] { read_map_file(path); });
    finish_listing();
    struct row {
        const char *type, *name;
    };
    const row rows[] = {{"Mesh", "altar"}, {"Define", "arch"}, {"Group", "arch"},
                        {"Arc", "Arc"},    {"Sphere", "beacon"}};
    ASSERT_EQ(doc.last, 4);
    for (int i = 0; i <= doc.last; i++) {
        SCOPED_TRACE(i);
        std::vector<std::string> cells = shown_row(i);
        ASSERT_GT(cells.size(), 2u);
        EXPECT_EQ(cells[1], rows[i].type);
        EXPECT_EQ(cells[2], rows[i].name);
        // The name is shown, not given to the object: its name stays out of the map.
        EXPECT_EQ(doc.objs[i]->name_from_map, 0);
    }
}

// Lines as the map wrote them, through the editor: short words, odd lines,
// transforms the fields cannot show.
class LinesAsWritten : public testing::Test {
protected:
    void load(const std::string &text)
    {
        fresh_editor();
        std::string path = write_temp_file(text);
        capture_stdout([&] { read_map_file(path); });
        finish_listing();
    }
};

TEST_F(LinesAsWritten, AShortWordIsShownAndAnEditRewritesItsValue)
{
    load("zone\npos 174 332 0\nsize 4 5\nend\n");
    capture_stdout([] { select_object(0); });
    EXPECT_EQ(spin_value(1, 0), 174);
    EXPECT_EQ(spin_value(1, 1), 332);
    // An Apply that changed nothing leaves every line as it was.
    press(APPLY);
    EXPECT_EQ(saved_text(), "zone\npos 174 332 0\nsize 4 5\nend\n");
    set_spin_value(1, 2, 3);
    press(APPLY);
    EXPECT_EQ(saved_text(), "zone\npos 174 332 3\nsize 4 5\nend\n");
}

TEST_F(LinesAsWritten, TransformsTheFieldsCannotShowAreGreyed)
{
    load("meshbox\nshift 1 0 0\nshift 2 0 0\nend\nmeshbox\nshift 1 0 0\nend\n");
    const int transform_frames[] = {4, 5, 6, 7};
    capture_stdout([] { select_object(0); });
    for (int f : transform_frames) {
        EXPECT_TRUE(shown(entrybox.frame[f]));
        EXPECT_FALSE(gtk_widget_is_sensitive(entrybox.frame[f]));
    }
    press(APPLY);
    capture_stdout([] { select_object(1); });
    for (int f : transform_frames) {
        EXPECT_FALSE(shown(entrybox.frame[f]));
        EXPECT_TRUE(gtk_widget_get_sensitive(entrybox.frame[f]));
    }
    EXPECT_NE(saved_text().find("meshbox\nshift 1 0 0\nshift 2 0 0\nend\n"), std::string::npos);
}

TEST_F(LinesAsWritten, DuplicateAcrossXWritesTheMirroredValueInItsLine)
{
    load("box\nname b\npos 10 20 0 # by the gate\nend\n");
    capture_stdout([] { select_object(0); });
    press(DUPLICATE_X);
    ASSERT_EQ(doc.last, 1);
    EXPECT_EQ(saved_text(), "box\nname b\npos 10 20 0 # by the gate\nend\n\n"
                            "box\nname b\npos -10 20 0 # by the gate\nend\n");
}
