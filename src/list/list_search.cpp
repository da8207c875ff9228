// The Object List's search and sorting. The view shows the list's rows
// through at most two models stacked on it: a sort by the column whose title
// was clicked, and on top a filter that keeps the rows whose type word or name
// holds the search text. Each is there only while it is in use, so a list that
// is neither searched nor sorted costs nothing more. The list itself, and so
// the order of saving and of n and b, never changes. Everything that maps a
// row of the view to its object and back is here.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "list/list.h"
#include "world/document.h"
#include "world/selection_set.h"

// ---------------------------------------------------------------- rows and objects

static void mark_sorted_column(GtkTreeView *tree, int column, GtkSortType order);

static GtkTreeView *list_tree()
{
    return listbox.selection ? gtk_tree_selection_get_tree_view(listbox.selection) : nullptr;
}

int list_view_slot(GtkTreeModel *model, GtkTreeIter *iter)
{
    GtkTreeIter child;
    if (GTK_IS_TREE_MODEL_FILTER(model)) {
        GtkTreeModelFilter *filter = GTK_TREE_MODEL_FILTER(model);
        gtk_tree_model_filter_convert_iter_to_child_iter(filter, &child, iter);
        return list_view_slot(gtk_tree_model_filter_get_model(filter), &child);
    }
    if (GTK_IS_TREE_MODEL_SORT(model)) {
        GtkTreeModelSort *sort = GTK_TREE_MODEL_SORT(model);
        gtk_tree_model_sort_convert_iter_to_child_iter(sort, &child, iter);
        return list_view_slot(gtk_tree_model_sort_get_model(sort), &child);
    }
    return object_list_slot(model, iter);
}

// Sets iter to slot's row in model, the view's rows or a model below them;
// false when model does not show the slot.
static bool row_of_slot(GtkTreeModel *model, int slot, GtkTreeIter *iter)
{
    GtkTreeIter child;
    if (GTK_IS_TREE_MODEL_FILTER(model)) {
        GtkTreeModelFilter *filter = GTK_TREE_MODEL_FILTER(model);
        return row_of_slot(gtk_tree_model_filter_get_model(filter), slot, &child) &&
               gtk_tree_model_filter_convert_child_iter_to_iter(filter, iter, &child);
    }
    if (GTK_IS_TREE_MODEL_SORT(model)) {
        GtkTreeModelSort *sort = GTK_TREE_MODEL_SORT(model);
        return row_of_slot(gtk_tree_model_sort_get_model(sort), slot, &child) &&
               gtk_tree_model_sort_convert_child_iter_to_iter(sort, iter, &child);
    }
    return object_list_iter(model, slot, iter);
}

int list_neighbour(int slot)
{
    GtkTreeView *tree = list_tree();
    GtkTreeModel *rows = tree ? gtk_tree_view_get_model(tree) : nullptr;
    GtkTreeIter iter;
    if (!rows || !row_of_slot(rows, slot, &iter))
        return -1;
    GtkTreeIter next = iter;
    if (gtk_tree_model_iter_next(rows, &next))
        return list_view_slot(rows, &next);
    GtkTreePath *path = gtk_tree_model_get_path(rows, &iter);
    int neighbour = -1;
    if (gtk_tree_path_prev(path) && gtk_tree_model_get_iter(rows, &next, path))
        neighbour = list_view_slot(rows, &next);
    gtk_tree_path_free(path);
    return neighbour;
}

// The sort under the view's rows, or nullptr while they stand in file order.
static GtkTreeModelSort *sort_of(GtkTreeModel *rows)
{
    while (GTK_IS_TREE_MODEL_FILTER(rows))
        rows = gtk_tree_model_filter_get_model(GTK_TREE_MODEL_FILTER(rows));
    return GTK_IS_TREE_MODEL_SORT(rows) ? GTK_TREE_MODEL_SORT(rows) : nullptr;
}

bool list_one_selected_row(GtkTreeModel **model, GtkTreeIter *iter)
{
    if (!listbox.selection || gtk_tree_selection_count_selected_rows(listbox.selection) != 1)
        return false;
    GList *rows = gtk_tree_selection_get_selected_rows(listbox.selection, model);
    bool found = rows && gtk_tree_model_get_iter(*model, iter, static_cast<GtkTreePath *>(rows->data));
    for (GList *l = rows; l; l = l->next)
        gtk_tree_path_free(static_cast<GtkTreePath *>(l->data));
    g_list_free(rows);
    return found;
}

// The selected object whose row the view shows selected, or would if the
// search did not hide it; -1 when there is none. The view keeps the hidden one.
static const char HIDDEN_SELECTION[] = "wirestead-hidden-selection";

static int selection_to_keep(GtkTreeView *tree)
{
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    if (list_one_selected_row(&model, &iter))
        return list_view_slot(model, &iter);
    int hidden = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(tree), HIDDEN_SELECTION)) - 1;
    return hidden == picked.primary ? hidden : -1;
}

// Selects the rows of slots that rows show, leaving the others as they are:
// each run of neighbouring rows at once, which is one change where thousands
// of rows one by one would be thousands.
static void select_rows_of(GtkTreeModel *rows, const std::vector<int> &slots)
{
    std::vector<int> shown;
    shown.reserve(slots.size());
    GtkTreeIter iter;
    for (int i : slots)
        if (row_of_slot(rows, i, &iter)) {
            GtkTreePath *path = gtk_tree_model_get_path(rows, &iter);
            shown.push_back(gtk_tree_path_get_indices(path)[0]);
            gtk_tree_path_free(path);
        }
    std::sort(shown.begin(), shown.end());
    for (size_t k = 0; k < shown.size();) {
        size_t end = k + 1;
        while (end < shown.size() && shown[end] <= shown[end - 1] + 1)
            end++;
        GtkTreePath *first = gtk_tree_path_new_from_indices(shown[k], -1);
        GtkTreePath *last = gtk_tree_path_new_from_indices(shown[end - 1], -1);
        gtk_tree_selection_select_range(listbox.selection, first, last);
        gtk_tree_path_free(first);
        gtk_tree_path_free(last);
        k = end;
    }
}

// Shows rows (whose reference it takes) in place of the view's rows. The row
// that was selected is selected again when they show it; that selection is the
// one there was, not the user's, so the editor keeps what it shows.
static void show_rows(GtkTreeView *tree, GtkTreeModel *rows)
{
    int keep = selection_to_keep(tree);
    // Swapping the rows of a long list is quicker than 50000 row signals.
    g_signal_handler_block(listbox.selection, listbox.choice_handler);
    gtk_tree_view_set_model(tree, rows);
    g_object_unref(rows);
    GtkTreeIter iter;
    bool shown = keep >= 0 && row_of_slot(rows, keep, &iter);
    if (shown)
        gtk_tree_selection_select_iter(listbox.selection, &iter);
    // The other objects of a set keep their rows selected where shown.
    if (picked.count > 1)
        select_rows_of(rows, picked_slots());
    g_object_set_data(G_OBJECT(tree), HIDDEN_SELECTION, GINT_TO_POINTER(shown ? 0 : keep + 1));
    g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
}

// ---------------------------------------------------------------- changes of many rows

// The view's rows while a change of many rows is under way, the view showing
// none: a row signal that no view hears costs next to nothing.
static GtkTreeModel *rows_set_aside;

void list_bulk_begin()
{
    GtkTreeView *tree = list_tree();
    if (!tree || rows_set_aside || !gtk_tree_view_get_model(tree))
        return;
    rows_set_aside = GTK_TREE_MODEL(g_object_ref(gtk_tree_view_get_model(tree)));
    g_signal_handler_block(listbox.selection, listbox.choice_handler);
    gtk_tree_view_set_model(tree, nullptr);
    g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
}

void list_bulk_end()
{
    GtkTreeModel *rows = rows_set_aside;
    rows_set_aside = nullptr;
    if (GtkTreeView *tree = list_tree(); tree && rows)
        show_rows(tree, rows);
    else if (rows)
        g_object_unref(rows);
}

// ---------------------------------------------------------------- another map

void list_forget_rows()
{
    if (GtkTreeView *tree = list_tree()) {
        g_signal_handler_block(listbox.selection, listbox.choice_handler);
        gtk_tree_view_set_model(tree, nullptr);
        g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
        g_object_set_data(G_OBJECT(tree), HIDDEN_SELECTION, nullptr);
        mark_sorted_column(tree, -1, GTK_SORT_ASCENDING);
    }
    if (rows_set_aside)
        g_object_unref(rows_set_aside);
    rows_set_aside = nullptr;
    if (listbox.list_search) {
        g_signal_handlers_block_by_func(listbox.list_search, gpointer(on_list_search_changed), nullptr);
        gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "");
        g_signal_handlers_unblock_by_func(listbox.list_search, gpointer(on_list_search_changed), nullptr);
    }
    if (listbox.store)
        g_object_unref(listbox.store);
    listbox.store = object_list_new();
}

// ---------------------------------------------------------------- the search

// Whether text holds needle, which is case-folded already, regardless of case.
static bool holds_folded(const std::string &text, const std::string &needle)
{
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || !g_utf8_validate(text.c_str(), -1, nullptr)) {
        auto same = [](char t, char n) { return g_ascii_tolower(t) == n; };
        return std::search(text.begin(), text.end(), needle.begin(), needle.end(), same) !=
               text.end();
    }
    gchar *folded = g_utf8_casefold(text.c_str(), -1);
    bool found = strstr(folded, needle.c_str()) != nullptr;
    g_free(folded);
    return found;
}

static gboolean row_matches(GtkTreeModel *model, GtkTreeIter *iter, gpointer needle)
{
    int slot = list_view_slot(model, iter);
    if (slot < 0 || slot >= MAX_OBJECTS || !doc.objs[slot])
        return FALSE;
    const map_object &o = *doc.objs[slot];
    const std::string &n = *static_cast<std::string *>(needle);
    return holds_folded(type_word(o.type), n) || holds_folded(object_list_name(o), n);
}

// The rows of base whose type word or name holds text regardless of case;
// base itself when there is no text. The caller owns one reference.
static GtkTreeModel *searched(GtkTreeModel *base, const char *text)
{
    gchar *folded = g_utf8_casefold(text, -1);
    std::string needle = folded;
    g_free(folded);
    if (needle.empty())
        return GTK_TREE_MODEL(g_object_ref(base));
    GtkTreeModel *filter = gtk_tree_model_filter_new(base, nullptr);
    gtk_tree_model_filter_set_visible_func(
        GTK_TREE_MODEL_FILTER(filter), row_matches, new std::string(needle),
        [](gpointer p) { delete static_cast<std::string *>(p); });
    return filter;
}

static const char *search_text()
{
    return listbox.list_search ? gtk_entry_get_text(GTK_ENTRY(listbox.list_search)) : "";
}

void on_list_search_changed(GtkWidget *, void *)
{
    GtkTreeView *tree = list_tree();
    if (!tree || !listbox.store)
        return;
    GtkTreeModelSort *sort = sort_of(gtk_tree_view_get_model(tree));
    show_rows(tree, searched(sort ? GTK_TREE_MODEL(sort) : listbox.store, search_text()));
}

// The tooltip is given when it is shown, not set: the accessibility layer
// keeps a copy of a tooltip text that is set and never frees it.
static gboolean on_search_query_tooltip(GtkWidget *, gint, gint, gboolean, GtkTooltip *tooltip,
                                        void *)
{
    gtk_tooltip_set_text(tooltip, "Shows only the objects whose type or name holds this text, "
                                  "in any case");
    return TRUE;
}

void list_search_new(GtkWidget *box)
{
    GtkWidget *row = gtk_hbox_new(FALSE, 4);
    gtk_box_pack_start(GTK_BOX(box), row, FALSE, FALSE, 2);
    GtkWidget *label = gtk_label_new("Search:");
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 2);
    listbox.list_search = gtk_entry_new();
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), listbox.list_search);
    gtk_widget_set_has_tooltip(listbox.list_search, TRUE);
    g_signal_connect(listbox.list_search, "query-tooltip", G_CALLBACK(on_search_query_tooltip), nullptr);
    gtk_box_pack_start(GTK_BOX(row), listbox.list_search, TRUE, TRUE, 0);
    g_signal_connect(listbox.list_search, "changed", G_CALLBACK(on_list_search_changed), nullptr);
}

bool list_view_select(int i)
{
    GtkTreeView *tree = list_tree();
    GtkTreeIter iter;
    if (!tree)
        return false;
    // An object that the search hides is shown by showing every row.
    if (!row_of_slot(gtk_tree_view_get_model(tree), i, &iter) && *search_text())
        gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "");
    if (!row_of_slot(gtk_tree_view_get_model(tree), i, &iter))
        return false;
    // The program's selection, not the user's: select_object shows it.
    // Already the one selected row: nothing to change, and no signal.
    int selected = gtk_tree_selection_count_selected_rows(listbox.selection);
    if (selected == 1 && gtk_tree_selection_iter_is_selected(listbox.selection, &iter))
        return true;
    g_signal_handler_block(listbox.selection, listbox.choice_handler);
    if (selected)
        gtk_tree_selection_unselect_all(listbox.selection);
    gtk_tree_selection_select_iter(listbox.selection, &iter);
    g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
    return true;
}

void list_view_scroll_to(int slot)
{
    GtkTreeView *tree = list_tree();
    GtkTreeModel *rows = tree ? gtk_tree_view_get_model(tree) : nullptr;
    GtkTreeIter iter;
    if (!rows || !row_of_slot(rows, slot, &iter))
        return;
    // As little as brings the row into sight; a row in sight stays where it is.
    GtkTreePath *path = gtk_tree_model_get_path(rows, &iter);
    gtk_tree_view_scroll_to_cell(tree, path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
}

void list_view_select_set(const std::vector<int> &slots)
{
    GtkTreeView *tree = list_tree();
    if (!tree)
        return;
    // A search that hides a selected object is cleared, as for one object.
    GtkTreeIter iter;
    if (*search_text())
        for (int i : slots)
            if (!row_of_slot(gtk_tree_view_get_model(tree), i, &iter)) {
                gtk_entry_set_text(GTK_ENTRY(listbox.list_search), "");
                break;
            }
    g_signal_handler_block(listbox.selection, listbox.choice_handler);
    GtkTreeModel *rows = gtk_tree_view_get_model(tree);
    // Every row, as Ctrl+A gives it: one call rather than a look at each.
    bool every_row = rows && !*search_text() &&
                     int(slots.size()) == gtk_tree_model_iter_n_children(rows, nullptr);
    if (every_row) {
        gtk_tree_selection_select_all(listbox.selection);
    } else {
        gtk_tree_selection_unselect_all(listbox.selection);
        select_rows_of(rows, slots);
    }
    g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
}

// ---------------------------------------------------------------- sorting

static gint compare_rows(GtkTreeModel *list, GtkTreeIter *a, GtkTreeIter *b, gpointer column)
{
    return object_list_compare(object_list_slot(list, a), object_list_slot(list, b),
                               GPOINTER_TO_INT(column));
}

// The list sorted by model column: a new sort each time, so that rows that
// are equal in the column keep their file order both ways (the sort is
// stable and turns only unequal rows round).
static GtkTreeModel *sorted_list(int column, GtkSortType order)
{
    GtkTreeModel *sort = gtk_tree_model_sort_new_with_model(listbox.store);
    gtk_tree_sortable_set_sort_func(GTK_TREE_SORTABLE(sort), column, compare_rows,
                                    GINT_TO_POINTER(column), nullptr);
    gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(sort), column, order);
    return sort;
}

// The arrow in the title of the column that the rows are sorted by.
static void mark_sorted_column(GtkTreeView *tree, int column, GtkSortType order)
{
    GList *columns = gtk_tree_view_get_columns(tree);
    int c = 1;
    for (GList *l = columns; l; l = l->next, c++) {
        GtkTreeViewColumn *view_column = GTK_TREE_VIEW_COLUMN(l->data);
        gtk_tree_view_column_set_sort_indicator(view_column, c == column);
        gtk_tree_view_column_set_sort_order(view_column, order);
    }
    g_list_free(columns);
}

// A click on a column's title sorts by that column, a second click on the
// same title the other way round. View column k shows model column k + 1.
void on_list_column_clicked(GtkTreeViewColumn *view_column, void *)
{
    GtkTreeView *tree = GTK_TREE_VIEW(gtk_tree_view_column_get_tree_view(view_column));
    if (!tree || !listbox.store)
        return;
    GList *columns = gtk_tree_view_get_columns(tree);
    int column = g_list_index(columns, view_column) + 1;
    g_list_free(columns);

    int now = -1;
    GtkSortType order = GTK_SORT_ASCENDING;
    if (GtkTreeModelSort *sort = sort_of(gtk_tree_view_get_model(tree)))
        gtk_tree_sortable_get_sort_column_id(GTK_TREE_SORTABLE(sort), &now, &order);
    order = now == column && order == GTK_SORT_ASCENDING ? GTK_SORT_DESCENDING
                                                          : GTK_SORT_ASCENDING;
    GtkTreeModel *sort = sorted_list(column, order);
    show_rows(tree, searched(sort, search_text()));
    g_object_unref(sort);
    mark_sorted_column(tree, column, order);
}

void list_sort_setup(GtkWidget *tree)
{
    GList *columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(tree));
    for (GList *l = columns; l; l = l->next) {
        gtk_tree_view_column_set_clickable(GTK_TREE_VIEW_COLUMN(l->data), TRUE);
        g_signal_connect(l->data, "clicked", G_CALLBACK(on_list_column_clicked), nullptr);
    }
    g_list_free(columns);
}
