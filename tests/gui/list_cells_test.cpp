// The Object List's cells as the view shows them: every column of a map with
// an object of every type, named and unnamed ones, deleted objects, copies and
// an edit applied, compared with the texts recorded in list_cells.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "editor_support.h"

namespace {

enum { DELETE = 1, DUPLICATE = 2, DUPLICATE_X = 3, APPLY = 5 };

void press(int button)
{
    capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
}

// Values that tell the columns apart and show the float text at its edges:
// negative, tiny, large, negative zero, a fraction that six decimals round.
void fill_fields(map_object &o, int k)
{
    const float odd[] = {-0.0f, 1e-7f, 123456.789f, -2.5f, 1.0f / 3, 1e20f, 0.0000005f};
    for (int c = 0; c < 3; c++) {
        o.pos[c] = odd[(k + c) % 7];
        o.size[c] = 1 + k + c * 0.25f;
        o.spin[c] = k * 3 + c;
        o.shift[c] = -k - c;
        o.shear[c] = odd[(k + c + 2) % 7];
        o.scale[c] = 0.5f * c;
    }
    o.rot = k * 7.5f;
    o.spin_angle = -k;
    for (int c = 0; c < 4; c++) {
        o.texsize[c] = k + c;
        o.tint[c] = 0.1f * c;
        o.color[c] = odd[(k + c + 4) % 7];
    }
    o.divisions = k;
    o.ratio = -k;
    o.flatshading = k % 2;
    o.smoothbounce = k % 3 == 0;
    for (int t = 0; t < 5; t++)
        o.team[t] = (k >> t) & 1;
    o.has_oncap = k % 4 == 1;
    o.drivethrough = k % 5 == 2;
    o.shootthrough = k % 2 == 0;
    o.border = k * 0.125f;
    o.tele_num = k / 2;
    o.base_color = k % 5;
    o.from = 2 * k;
    o.to = 2 * k + 1;
}

// One object of every type code; every third carries its name in the map and
// every fourth a physics driver.
void make_map()
{
    for (int type = 0; type < OBJ_TYPE_COUNT; type++) {
        map_object &o = add_object(type);
        fill_fields(o, type);
        o.name = "typed " + std::to_string(type);
        o.name_from_map = type % 3 == 0;
        if (type % 4 == 0) {
            o.phydrv = "drv" + std::to_string(type);
            o.has_phydrv = 1;
        }
    }
    finish_listing();
}

// What a user does to it: delete, copy (a copy of a deleted object
// included), copy across x, and an edit applied.
void edit_map()
{
    select_object(3);
    press(DELETE);
    select_object(3);        // the deleted object again, as a caller may select it
    press(DUPLICATE);        // a copy of the deleted object: listed, still deleted
    select_object(10);
    press(DUPLICATE_X);
    select_object(17);
    press(DUPLICATE);
    select_object(5);
    press(DELETE);
    select_object(12);
    gtk_combo_box_set_active(GTK_COMBO_BOX(entrybox.combo), OBJ_TELEPORTER);
    set_entry_text(0, "edited");
    set_check_on(0, true);
    set_spin_value(1, 0, -41.25);
    set_spin_value(2, 2, 3.5);
    press(APPLY);
    select_object(1);
    set_spin_value(1, 1, 0.001);
    press(APPLY);
}

// Every listed row as the view shows it, cells joined by tabs.
std::vector<std::string> shown_rows()
{
    std::vector<std::string> rows;
    int n = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(listbox.store), nullptr);
    for (int r = 0; r < n; r++) {
        std::string line;
        for (const std::string &cell : shown_row(r))
            line += (line.empty() ? "" : "\t") + cell;
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> recorded_rows()
{
    std::ifstream in(fixture("list_cells.txt"));
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    return rows;
}

} // namespace

TEST(ListCells, EveryCellShowsTheRecordedText)
{
    fresh_editor();
    make_map();
    edit_map();
    std::vector<std::string> expected = recorded_rows();
    std::vector<std::string> shown = shown_rows();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t r = 0; r < shown.size(); r++)
        EXPECT_EQ(shown[r], expected[r]) << "row " << r;
}

// Columns are sized once from their title and the first rows: no cell of
// those rows is cut, while only the longest texts were measured.
TEST(ListCells, EveryColumnFitsTheCellsOfTheFirstRows)
{
    fresh_editor();
    make_map();
    GtkTreeModel *model = GTK_TREE_MODEL(listbox.store);
    GList *columns = gtk_tree_view_get_columns(list_tree_view());
    for (GList *l = columns; l; l = l->next) {
        GtkTreeViewColumn *column = GTK_TREE_VIEW_COLUMN(l->data);
        int fixed = gtk_tree_view_column_get_fixed_width(column);
        GtkTreeIter iter;
        for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
             ok = gtk_tree_model_iter_next(model, &iter)) {
            gtk_tree_view_column_cell_set_cell_data(column, model, &iter, FALSE, FALSE);
            int w = 0;
            gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, &w, nullptr);
            EXPECT_LE(w, fixed) << gtk_tree_view_column_get_title(column);
        }
    }
    g_list_free(columns);
}
