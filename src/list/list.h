// What the Object List's files share, and their tests: its model over the
// table, its rows, search and sort, and its window's building and handlers.
#pragma once

#include <string>
#include <vector>

#include "list/list_widgets.h"
#include "world/object.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeIter GtkTreeIter;
typedef struct _GtkTreeSelection GtkTreeSelection;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;

// ---------------------------------------------------------------- list/row_index.cpp

// The listed slots of the Object List; row r is the r-th listed slot in slot
// order. Slots are listed, unlisted and found in a few steps however many
// there are (a Fenwick tree counts them).
struct row_index {
    std::vector<flag_t> listed;  // by slot
    std::vector<int> tree;       // the counts of listed slots, node k at k - 1
    int rows = 0;
};

// ---------------------------------------------------------------- list/list_store.cpp

// The list store, which follows every change from then on (the change notice).
void list_store_new();
// Lists object i, its shown texts given first: the end of a load.
void list_append(int i);
// Rewrites object i's row, when it has one, its shown texts given first.
void list_update(int i);
// Gives object i the texts that the map does not carry and its row shows (a
// name, "None" for a physics driver, a material and the like), when it has a
// row or gets one (new_row): a change to the object, which a commit makes
// inside its undo step, so that the editor, the list and the writer see the
// same texts.
void prepare_for_row(int i, bool new_row);
// The same texts given to a record not in the table yet (a file read again,
// compared with the objects listed).
void prepare_record(map_object &o);
// The list's part of select_object: selects object i's row and says so.
void list_select(int i);
// The list's part of a selection of several objects: selects their rows and
// says how many, and which one Object Edit shows.
void list_select_set(const std::vector<int> &slots, int primary);
// Around a change of many rows (a delete or an undo of thousands): the list
// view lets its rows be while they change and shows them again at the end.
void list_bulk_begin();
void list_bulk_end();
void list_remove(int i);
// Lists slot i in its place among the rows (a new object, a deletion
// undone); the object is shown as it is.
void list_restore(int i);

// ---------------------------------------------------------------- list/list_search.cpp

// The object of the row after slot's in the view (sorted and searched as it
// is), or of the row before it when slot's is the last; -1 when it has none.
int list_neighbour(int slot);
// Another map comes: every row goes, in a new empty list, and the search and
// the sort with them; the view shows the rows listed since at the next
// list_window_new.
void list_forget_rows();

// ---------------------------------------------------------------- list/list_model.cpp

// The Object List's model: a flat list of the listed slots of objs, every
// cell made from the object when the view asks for it, in the 52 columns of
// the list (column 1 the slot). It says every change through its row signals.
GtkTreeModel *object_list_new();

// Lists slot i in its place; false when it already was listed.
bool object_list_insert(GtkTreeModel *model, int i);

// Unlists slot i; false when it was not listed.
bool object_list_remove(GtkTreeModel *model, int i);

// Tells the view that slot i's cells changed.
void object_list_changed(GtkTreeModel *model, int i);

// The row of slot i; false when it is not listed.
bool object_list_iter(GtkTreeModel *model, int i, GtkTreeIter *iter);
int object_list_rows(GtkTreeModel *model);

// The slot of a row of model, -1 for an iterator that names no row.
int object_list_slot(GtkTreeModel *model, GtkTreeIter *iter);

// The name the list shows for o: a kept block's own name, else o.name.
std::string object_list_name(const map_object &o);

// Orders the objects in slots a and b by what column shows them: numbers by
// value, texts alphabetically regardless of case; below, at or above 0.
int object_list_compare(int a, int b, int column);

// ---------------------------------------------------------------- list/list_search.cpp

// The row above the Object List's table: "Search:" and the entry whose text
// keeps only the rows whose type word or name holds it, in any case.
void list_search_new(GtkWidget *box);
void on_list_search_changed(GtkWidget *entry, void *data);

// Makes every column title of the view a button that sorts the rows by its
// column, and the other way round on the next click (on_list_column_clicked).
void list_sort_setup(GtkWidget *tree);
void on_list_column_clicked(GtkTreeViewColumn *column, void *data);

// The object of a row of the view's rows, or of a model between them and the list.
int list_view_slot(GtkTreeModel *model, GtkTreeIter *iter);

// Selects object i's row in the view, after clearing a search that hides it;
// false when the view has no row for i.
bool list_view_select(int i);
// Selects the rows of slots in the view, and only those, after clearing a
// search that hides one of them.
void list_view_select_set(const std::vector<int> &slots);
// Scrolls the view so that slot's row is in sight, when it has one.
void list_view_scroll_to(int slot);
// The row of the view selected alone, in the view's model; false when no row
// or several rows are selected.
bool list_one_selected_row(GtkTreeModel **model, GtkTreeIter *iter);

// ---------------------------------------------------------------- list/list_window.cpp

// Builds the Object List into its tool window, once a run: the search row
// and the table.
void list_window_fill(GtkWidget *window);
// After list_forget_rows the view shows the rows of the map listed since,
// its columns as wide as their texts.
void list_show_new_rows();
// The rows on screen are drawn again: what is hidden and locked, which
// their names show, changed.
void list_repaint_rows();

void list_view_new(GtkWidget *container);

// The user's choice of a row: select_object with its object.
void on_list_changed(GtkTreeSelection *selection, void *data);

// Whether i is the object of the row the user has just chosen, which
// select_object is showing: its row is selected already.
bool list_row_chosen(int i);
// Whether the user's choice of several rows is being made the selection: the
// rows are selected already.
bool list_choosing_set();

// ---------------------------------------------------------------- list/row_index.cpp

bool row_index_listed(const row_index &ri, int slot);

// Lists slot; false when it already was.
bool row_index_insert(row_index &ri, int slot);

// Unlists slot; false when it was not listed.
bool row_index_erase(row_index &ri, int slot);

// The row of slot, -1 when it is not listed.
int row_index_row(const row_index &ri, int slot);

// The slot of row, -1 outside 0 .. rows - 1.
int row_index_slot(const row_index &ri, int row);

// The first listed slot after slot (which need not be listed), -1 when none.
int row_index_next(const row_index &ri, int slot);
