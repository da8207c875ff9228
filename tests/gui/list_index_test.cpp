// Finding rows by object index while rows come and go: through the list
// operations, an undone deletion, models stacked on the list, and a new list.
#include <gtest/gtest.h>

#include "editor_support.h"

namespace {

class RowIndex : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        for (int k = 0; k < 4; k++)
            add_object().pos[0] = float(10 * k);
        finish_listing();
    }
};

// The log of rewriting object i's row.
std::string update_log(int i)
{
    return capture_stdout([i] { list_update(i); });
}

// Column c of every row of model, in row order.
std::vector<int> column_of(GtkTreeModel *model, int c = 1)
{
    std::vector<int> out;
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
         ok = gtk_tree_model_iter_next(model, &iter)) {
        GValue v = G_VALUE_INIT;
        gtk_tree_model_get_value(model, &iter, c, &v);
        out.push_back(G_VALUE_HOLDS_FLOAT(&v) ? int(g_value_get_float(&v)) : g_value_get_int(&v));
        g_value_unset(&v);
    }
    return out;
}

// The row numbers that the model's row signals name, as "+row", "-row", "~row".
struct row_signals {
    std::vector<std::string> seen;
    std::vector<gulong> handlers;
    GtkTreeModel *model;

    explicit row_signals(GtkTreeModel *m) : model(m)
    {
        handlers.push_back(g_signal_connect(m, "row-inserted", G_CALLBACK(on_inserted), this));
        handlers.push_back(g_signal_connect(m, "row-deleted", G_CALLBACK(on_deleted), this));
        handlers.push_back(g_signal_connect(m, "row-changed", G_CALLBACK(on_changed), this));
    }
    ~row_signals()
    {
        for (gulong h : handlers)
            g_signal_handler_disconnect(model, h);
    }
    row_signals(const row_signals &) = delete;
    row_signals &operator=(const row_signals &) = delete;

    void note(const char *mark, GtkTreePath *path)
    {
        seen.push_back(mark + std::to_string(gtk_tree_path_get_indices(path)[0]));
    }
    static void on_inserted(GtkTreeModel *, GtkTreePath *p, GtkTreeIter *, row_signals *self)
    {
        self->note("+", p);
    }
    static void on_deleted(GtkTreeModel *, GtkTreePath *p, row_signals *self)
    {
        self->note("-", p);
    }
    static void on_changed(GtkTreeModel *, GtkTreePath *p, GtkTreeIter *, row_signals *self)
    {
        self->note("~", p);
    }
};

} // namespace

// Removals and appends through the list operations, mixed, in the order of a
// user deleting and adding: every later look-up finds the rows there are.
TEST_F(RowIndex, FollowsRemovalsAndAppends)
{
    list_append(2);              // listed already: still one row
    list_remove(2);              // rows 0 1 3
    list_remove(3);              // rows 0 1
    add_object();
    list_append(4);              // rows 0 1 4
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 4}));

    EXPECT_EQ(update_log(2), "");
    EXPECT_EQ(update_log(4), "Replacing 4 with new values\n");
    list_select(4);
    EXPECT_EQ(selected_row_id(), 4);
    list_remove(0);
    list_select(1);
    EXPECT_EQ(selected_row_id(), 1);
    EXPECT_EQ(listed_ids(), (std::vector<int>{1, 4}));
}

// An undone deletion brings the row back between its neighbours, not at the
// end, and tells the view where.
TEST_F(RowIndex, RestoredRowComesBackInItsPlace)
{
    list_remove(1);
    list_remove(2);
    row_signals signals(listbox.store);
    EXPECT_EQ(capture_stdout([] { list_restore(2); }), "");
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 2, 3}));
    list_restore(1);
    list_restore(1);             // listed already
    list_restore(9);             // no object
    EXPECT_EQ(listed_ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(signals.seen, (std::vector<std::string>{"+1", "+1"}));
    EXPECT_EQ(shown_row(1)[4], "10.000000");
    list_select(1);
    EXPECT_EQ(selected_row_id(), 1);
}

// Every change reaches the view as one row signal at the row it concerns.
TEST_F(RowIndex, EachChangeIsOneRowSignal)
{
    row_signals signals(listbox.store);
    list_remove(1);
    add_object();
    list_append(4);
    list_update(3);
    list_update(1);              // no row: no signal
    list_remove(0);
    EXPECT_EQ(signals.seen, (std::vector<std::string>{"-1", "+3", "~2", "-0"}));
}

// A row found before others came and went still names its object.
TEST_F(RowIndex, RowsStayFoundWhileOthersChange)
{
    GtkTreeIter iter;
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(listbox.store, &iter, nullptr, 2));
    list_remove(0);
    add_object();
    list_append(4);
    GtkTreePath *path = gtk_tree_model_get_path(listbox.store, &iter);
    EXPECT_EQ(gtk_tree_path_get_indices(path)[0], 1);
    gtk_tree_path_free(path);
    int id = -1;
    gtk_tree_model_get(listbox.store, &iter, 1, &id, -1);
    EXPECT_EQ(id, 2);
}

// A filter and a sort on top of the list follow every change, as a search and
// sorting by a column will use them.
TEST_F(RowIndex, FilterAndSortOnTopFollowEveryChange)
{
    GtkTreeModel *filter = gtk_tree_model_filter_new(listbox.store, nullptr);
    gtk_tree_model_filter_set_visible_func(
        GTK_TREE_MODEL_FILTER(filter),
        [](GtkTreeModel *m, GtkTreeIter *it, gpointer) -> gboolean {
            float x = 0;
            gtk_tree_model_get(m, it, 5, &x, -1);
            return x >= 10;
        },
        nullptr, nullptr);
    GtkTreeModel *sort = gtk_tree_model_sort_new_with_model(listbox.store);
    gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(sort), 5, GTK_SORT_DESCENDING);
    EXPECT_EQ(column_of(filter), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(column_of(sort), (std::vector<int>{3, 2, 1, 0}));

    list_remove(2);
    doc.objs[0]->pos[0] = 25;
    list_update(0);
    add_object().pos[0] = 5;
    list_append(4);
    list_restore(2);
    EXPECT_EQ(column_of(filter), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(column_of(sort, 5), (std::vector<int>{30, 25, 20, 10, 5}));
    EXPECT_EQ(column_of(sort), (std::vector<int>{3, 0, 2, 1, 4}));
    g_object_unref(sort);
    g_object_unref(filter);
}

// A new list, even one made where the old one was, starts with its own rows.
TEST_F(RowIndex, FollowsANewStore)
{
    list_update(3);
    g_object_unref(listbox.store);
    list_store_new();
    EXPECT_EQ(update_log(3), "Error no entrys in list yet.\n");
    list_append(1);
    EXPECT_EQ(update_log(1), "Replacing 1 with new values\n");
    EXPECT_EQ(update_log(3), "");
}
