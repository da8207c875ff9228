// The Object List's search field and its sortable columns: what rows the view
// shows and in which order, while the list itself, saving and n and b keep the
// order of the map, and every list operation still finds its row.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cmath>

#include "app_support.h"
#include "editor_support.h"

namespace {

// A loaded map whose objects tell the search and the sorts apart:
//   slot  type       shown name   x      teleporter number
//   0     box        Box          10     12
//   1     teleporter portal_A     -2.5   3
//   2     zone       Gate         100
//   3     mesh box   Mesh Box     9
//   4     pyramid    BOXER        10
//   5     box        Ärger        0.5
//   6     mesh       rock_7       0      (the name of its kept block)
class ListSearch : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_app();
        add_box(10, 0, 0).tele_num = 12;
        named(add_box(-2.5f, 0, 0), OBJ_TELEPORTER, "portal_A").tele_num = 3;
        named(add_box(100, 0, 0), OBJ_ZONE, "Gate");
        add_box(9, 0, 0).type = OBJ_MESHBOX;
        named(add_box(10, 0, 0), OBJ_PYRAMID, "BOXER");
        named(add_box(0.5f, 0, 0), OBJ_BOX, "Ärger");
        map_object &mesh = add_box(0, 0, 0);
        mesh.type = OBJ_MESH;
        set_lines(mesh, {"mesh", "  name rock_7", "  vertex 0 0 0", "end"});
        finish_load();
    }

    static map_object &named(map_object &o, int type, const char *name)
    {
        o.type = type;
        o.name = name;
        o.name_from_map = 1;
        return o;
    }
};

const std::vector<int> ALL = {0, 1, 2, 3, 4, 5, 6};

void type_search(const std::string &text)
{
    gtk_entry_set_text(GTK_ENTRY(listbox.list_search), text.c_str());
}

GtkTreeViewColumn *column_titled(const char *title)
{
    GList *columns = gtk_tree_view_get_columns(list_tree_view());
    GtkTreeViewColumn *found = nullptr;
    for (GList *l = columns; l && !found; l = l->next)
        if (g_strcmp0(gtk_tree_view_column_get_title(GTK_TREE_VIEW_COLUMN(l->data)), title) == 0)
            found = GTK_TREE_VIEW_COLUMN(l->data);
    g_list_free(columns);
    return found;
}

void click_title(const char *title)
{
    GtkTreeViewColumn *column = column_titled(title);
    ASSERT_TRUE(column) << title;
    gtk_tree_view_column_clicked(column);
}

// What a click on row number row of the view does: the view moves its cursor there.
void click_row(int row)
{
    GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_set_cursor(list_tree_view(), path, nullptr, FALSE);
    gtk_tree_path_free(path);
}

} // namespace

TEST_F(ListSearch, TheFieldStandsAboveTheTable)
{
    ASSERT_TRUE(listbox.list_search);
    EXPECT_TRUE(gtk_widget_get_mapped(listbox.list_search));
    GtkWidget *label = nullptr;
    for (GtkWidget *w : children_of(gtk_widget_get_parent(listbox.list_search)))
        if (GTK_IS_LABEL(w))
            label = w;
    ASSERT_TRUE(label);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Search:");
    EXPECT_EQ(gtk_label_get_mnemonic_widget(GTK_LABEL(label)), listbox.list_search);
    EXPECT_TRUE(gtk_widget_get_has_tooltip(listbox.list_search));
    EXPECT_EQ(shown_ids(), ALL);
}

TEST_F(ListSearch, KeepsTheRowsWhoseTypeWordOrNameHoldsTheText)
{
    struct {
        const char *text;
        std::vector<int> rows;
    } cases[] = {
        {"", ALL},
        {"box", {0, 3, 4, 5}},     // the type words Box and Mesh Box, the name BOXER
        {"BoX", {0, 3, 4, 5}},
        {"mesh", {3, 6}},
        {"rock", {6}},             // a kept block's own name
        {"PORTAL_a", {1}},
        {"gAt", {2}},
        {"tele", {1}},
        {"r", {1, 4, 5, 6}},
        {" box", {3}},
        {"är", {5}},
        {"ÄRGER", {5}},
        {"xyz", {}},
    };
    for (const auto &c : cases) {
        type_search(c.text);
        EXPECT_EQ(shown_ids(), c.rows) << '"' << c.text << '"';
    }
    type_search("");
    EXPECT_EQ(shown_ids(), ALL);
    EXPECT_EQ(listed_ids(), ALL);
}

// Each letter typed or taken back narrows or widens the rows at once.
TEST_F(ListSearch, FollowsTheTextAsItIsTyped)
{
    GtkEditable *entry = GTK_EDITABLE(listbox.list_search);
    const std::vector<std::vector<int>> after_each = {
        {0, 3, 4, 5}, {0, 3, 4, 5}, {0, 3, 4, 5}, {4}, {4}};
    int at = 0;
    for (const char *letter : {"b", "o", "x", "e", "r"}) {
        gtk_editable_insert_text(entry, letter, -1, &at);
        EXPECT_EQ(shown_ids(), after_each[at - 1]) << gtk_entry_get_text(GTK_ENTRY(entry));
    }
    gtk_editable_delete_text(entry, 3, -1);
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 3, 4, 5}));
    gtk_editable_delete_text(entry, 0, -1);
    EXPECT_EQ(shown_ids(), ALL);
}

TEST_F(ListSearch, ATitleSortsByItsColumnAndASecondClickReverses)
{
    struct {
        const char *title;
        std::vector<int> rows;
    } clicks[] = {
        // By value, not by the text shown: 9 before 10 before 100. Rows that are
        // equal in the column (0 and 4 at x 10) keep their file order both ways.
        {"ObjPosX", {1, 6, 5, 3, 0, 4, 2}},
        {"ObjPosX", {2, 0, 4, 3, 5, 6, 1}},
        {"ObjPosX", {1, 6, 5, 3, 0, 4, 2}},
        // Alphabetical in any case; a letter beyond ASCII after the rest.
        {"ObjName", {0, 4, 2, 3, 1, 6, 5}},
        {"ObjName", {5, 6, 1, 3, 2, 4, 0}},
        {"ObjTeleport_Number", {2, 3, 4, 5, 6, 1, 0}},
        {"ObjType", {0, 5, 6, 3, 4, 1, 2}},   // Mesh before Mesh Box
        {"ObjId2", ALL},
        {"ObjId2", {6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto &c : clicks) {
        click_title(c.title);
        EXPECT_EQ(shown_ids(), c.rows) << c.title;
        // Only the sorted column shows the arrow.
        GList *columns = gtk_tree_view_get_columns(list_tree_view());
        for (GList *l = columns; l; l = l->next) {
            GtkTreeViewColumn *column = GTK_TREE_VIEW_COLUMN(l->data);
            EXPECT_EQ(bool(gtk_tree_view_column_get_sort_indicator(column)),
                      column == column_titled(c.title))
                << gtk_tree_view_column_get_title(column);
        }
        g_list_free(columns);
    }
    EXPECT_EQ(listed_ids(), ALL);
}

// A value that is no number sorts as the largest (last, and first the other
// way round) and leaves the order of the others as it is.
TEST_F(ListSearch, AValueThatIsNoNumberSortsLast)
{
    add_box(NAN, 0, 0);
    list_append(7);
    click_title("ObjPosX");
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 6, 5, 3, 0, 4, 2, 7}));
    click_title("ObjPosX");
    EXPECT_EQ(shown_ids(), (std::vector<int>{7, 2, 0, 4, 3, 5, 6, 1}));
}

TEST_F(ListSearch, SearchAndSortGoTogether)
{
    click_title("ObjPosX");
    type_search("box");
    EXPECT_EQ(shown_ids(), (std::vector<int>{5, 3, 0, 4}));
    click_title("ObjPosX");
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 4, 3, 5}));
    type_search("");
    EXPECT_EQ(shown_ids(), (std::vector<int>{2, 0, 4, 3, 5, 6, 1}));
}

// Sorting changes what the view shows and nothing else: the map is saved in
// its own order, byte for byte as before, and n and b step through the slots.
TEST_F(ListSearch, SortingKeepsTheFileOrderForSavingAndForNAndB)
{
    std::string path = temp_dir() + "/map.wsm";
    ASSERT_TRUE(write_map(path));
    std::string before = read_file(path);
    click_title("ObjPosX");
    click_title("ObjPosX");
    type_search("box");
    ASSERT_TRUE(write_map(path));
    EXPECT_EQ(read_file(path), before);
    EXPECT_EQ(listed_ids(), ALL);

    select_object(2);
    send_key(GDK_n);
    EXPECT_EQ(picked.primary, 3);
    send_key(GDK_b);
    send_key(GDK_b);
    EXPECT_EQ(picked.primary, 1);
}

// A click on a row of a narrowed, sorted list selects that row's object and
// fills the editor with it.
TEST_F(ListSearch, ARowOfANarrowedListSelectsItsObject)
{
    click_title("ObjPosX");
    click_title("ObjPosX");
    type_search("box");     // 0 4 3 5
    struct {
        int row, object;
    } cases[] = {{0, 0}, {2, 3}, {3, 5}, {1, 4}};
    for (const auto &c : cases) {
        std::string log = capture_stdout([&] { click_row(c.row); });
        EXPECT_EQ(log, "");
        EXPECT_EQ(picked.primary, c.object) << "row " << c.row;
        EXPECT_EQ(selected_row_id(), c.object);
        EXPECT_DOUBLE_EQ(spin_value(1, 0), doc.objs[c.object]->pos[0]) << "row " << c.row;
        EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo)), doc.objs[c.object]->type);
    }
}

// Typing in the field changes no selection: the selected object stays
// selected while it shows, and the editor keeps what the user typed into it.
TEST_F(ListSearch, TypingKeepsTheSelectionAndTheEditor)
{
    select_object(4);
    set_spin_value(1, 0, 999);
    std::string log = capture_stdout([] {
        type_search("bo");
        EXPECT_EQ(selected_row_id(), 4);
        type_search("gate");                // hides it
        EXPECT_EQ(selected_row_id(), -1);
        click_title("ObjName");
        type_search("");                    // shows it again, selected
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(selected_row_id(), 4);
    EXPECT_EQ(picked.primary, 4);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 999);
}

// Selecting an object that the search hides (n and b, a new object, a
// duplicate) clears the search, so that its row shows selected.
TEST_F(ListSearch, SelectingAHiddenObjectClearsTheSearch)
{
    click_title("ObjPosX");
    type_search("box");
    EXPECT_EQ(capture_stdout([] { select_object(3); }), "Selected id => 3\n");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(listbox.list_search)), "box");

    std::string log = capture_stdout([] { select_object(2); });
    EXPECT_EQ(log, "Selected id => 2\n");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(listbox.list_search)), "");
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 6, 5, 3, 0, 4, 2}));
    EXPECT_EQ(selected_row_id(), 2);
    EXPECT_EQ(picked.primary, 2);
    EXPECT_DOUBLE_EQ(spin_value(1, 0), 100);
}

// Apply and undo rewrite or bring back rows under the search and the sort:
// each row moves to its place, comes or goes as it now matches.
TEST_F(ListSearch, UpdatedAndRestoredRowsFollowTheSearchAndTheSort)
{
    click_title("ObjPosX");
    type_search("box");    // 5 3 0 4
    select_object(0);

    doc.objs[0]->pos[0] = -50;
    EXPECT_EQ(capture_stdout([] { list_update(0); }), "Replacing 0 with new values\n");
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 5, 3, 4}));
    EXPECT_EQ(selected_row_id(), 0);

    named(*doc.objs[2], OBJ_ZONE, "gate box");
    list_update(2);
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 5, 3, 4, 2}));
    named(*doc.objs[4], OBJ_PYRAMID, "tower");
    list_update(4);
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 5, 3, 2}));

    list_remove(3);
    list_remove(6);
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 5, 2}));
    list_restore(3);
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 5, 3, 2}));
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(selected_row_id(), 0);
}

// The Object Edit window's buttons on a narrowed, sorted list.
TEST_F(ListSearch, DeleteAndDuplicateWorkOnANarrowedSortedList)
{
    enum { DELETE = 1, DUPLICATE = 2 };
    click_title("ObjPosX");
    click_title("ObjPosX");
    type_search("box");   // 0 4 3 5
    click_row(2);
    ASSERT_EQ(picked.primary, 3);

    auto press = [](int button) {
        return capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
    };
    std::string log = press(DUPLICATE);
    EXPECT_EQ(log.rfind("Duplicated Object\n", 0), 0u) << log;
    EXPECT_NE(log.find("Selected id => 7\n"), std::string::npos) << log;
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 4, 3, 7, 5}));
    EXPECT_EQ(selected_row_id(), 7);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(listbox.list_search)), "box");

    // The row after it in the view is selected in its place.
    log = press(DELETE);
    EXPECT_EQ(log, "Deleted Object\nRemoved object 7\nSelected id => 5\n");
    EXPECT_EQ(shown_ids(), (std::vector<int>{0, 4, 3, 5}));
    EXPECT_EQ(selected_row_id(), 5);
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}
