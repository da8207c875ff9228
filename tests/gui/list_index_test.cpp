// Finding rows by object index stays right while the store changes: through
// the list operations, behind their back, and when the store is replaced.
#include <gtest/gtest.h>

#include "editor_support.h"

namespace {

class RowIndex : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        for (int k = 0; k < 4; k++)
            add_object();
        finish_listing();
    }
};

// The log of rewriting object i's rows: one line per row found.
std::string update_log(int i)
{
    return capture_stdout([i] { list_update(i); });
}

// Writes id into column 1 of the row at position row, as code outside the list
// operations could.
void set_row_id(int row, int id)
{
    GtkTreeIter iter;
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(g.store), &iter, nullptr, row));
    gtk_list_store_set(g.store, &iter, 0, id, 1, id, -1);
}

} // namespace

// Removals and appends through the list operations, mixed, in the order of a
// user deleting and duplicating: every later look-up finds exactly the rows
// the store holds.
TEST_F(RowIndex, FollowsRemovalsAndAppends)
{
    list_append(2);              // rows 0 1 2 3 2
    list_remove(2);              // rows 0 1 3 2: the first row of 2 went
    list_remove(3);              // rows 0 1 2
    add_object();
    list_append(4);              // rows 0 1 2 4
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 4}));

    EXPECT_EQ(update_log(2), "Replacing 2 with new values\n");
    EXPECT_EQ(update_log(3), "");
    EXPECT_EQ(update_log(4), "Replacing 4 with new values\n");
    list_select(4);
    EXPECT_EQ(selected_row_id(), 4);
    list_remove(0);
    list_select(1);
    EXPECT_EQ(selected_row_id(), 1);
    EXPECT_EQ(listed_ids(), (std::vector<int>{1, 2, 4}));
}

// Rows changed with the store's own calls are found as they are now.
TEST_F(RowIndex, SeesChangesMadeBehindItsBack)
{
    struct {
        const char *what;
        void (*change)();
        std::vector<int> rows;
    } cases[] = {
        {"row rewritten", [] { set_row_id(1, 3); }, {0, 3, 2, 3}},
        {"row removed",
         [] {
             GtkTreeIter iter;
             gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(g.store), &iter, nullptr, 0);
             gtk_list_store_remove(g.store, &iter);
         },
         {1, 2, 3}},
        {"store cleared", [] { gtk_list_store_clear(g.store); }, {}},
        {"row added",
         [] {
             GtkTreeIter iter;
             gtk_list_store_append(g.store, &iter);
             gtk_list_store_set(g.store, &iter, 0, 2, 1, 2, -1);
         },
         {0, 1, 2, 3, 2}},
    };
    for (auto &c : cases) {
        fresh_editor();
        for (int k = 0; k < 4; k++)
            add_object();
        finish_listing();
        list_update(0);   // the index is in use before the change
        c.change();
        ASSERT_EQ(listed_ids(), c.rows) << c.what;
        for (int i = 0; i < 4; i++) {
            size_t rows = 0;
            for (int id : c.rows)
                rows += id == i;
            std::string expected;
            for (size_t k = 0; k < rows; k++)
                expected += "Replacing " + std::to_string(i) + " with new values\n";
            if (c.rows.empty())
                expected = "Error no entrys in list yet.\n";
            EXPECT_EQ(update_log(i), expected) << c.what << ", object " << i;
        }
    }
}

// A new store, even one made where the old one was, starts with its own rows.
TEST_F(RowIndex, FollowsANewStore)
{
    list_update(3);
    g_object_unref(g.store);
    list_store_new();
    EXPECT_EQ(update_log(3), "Error no entrys in list yet.\n");
    list_append(1);
    EXPECT_EQ(update_log(1), "Replacing 1 with new values\n");
    EXPECT_EQ(update_log(3), "");
}
