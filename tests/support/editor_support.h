// Helpers for tests of the Object List and the Object Edit window: a fresh
// world with a new store and a new editor, objects made in place, and short
// reads of widget values.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_support.h"
#include "list/list.h"

// Destroys what the last test built and starts again from the start values
// with an empty table, a new store and a new Object Edit window.
inline void fresh_editor()
{
    if (g.list_window)
        gtk_widget_destroy(g.list_window);
    if (g.edit_window)
        gtk_widget_destroy(g.edit_window);
    if (listbox.store)
        g_object_unref(listbox.store);
    reset_program();
    list_store_new();
    edit_window_new();
    undo_clear();
    map_opened("");
    pump();
}

// Makes an object of the given type in the next free slot, as a load would.
inline map_object &add_object(int type = OBJ_BOX)
{
    if (doc.objs[doc.last])
        doc.last++;
    new_object();
    doc.objs[doc.last]->type = type;
    return *doc.objs[doc.last];
}

// Lists every object and opens the Object List window, as the end of a load does.
inline void finish_listing()
{
    for (int i = 0; i <= doc.last; i++)
        list_append(i);
    list_window_new();
    g.state = ST_LOADED;
    undo_clear();
    map_opened(g.fname);
    pump();
}

// What the two tool windows share: the title, a window that may grow but not
// shrink, and a start size of 400 by 400, wider only where its content asks
// for more (the Object Edit window's row of command buttons, which never scrolls).
inline void expect_tool_window(GtkWidget *window, const char *title)
{
    SCOPED_TRACE(title);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), title);
    gboolean shrink = TRUE, grow = FALSE;
    g_object_get(window, "allow-shrink", &shrink, "allow-grow", &grow, nullptr);
    EXPECT_FALSE(shrink);
    EXPECT_TRUE(grow);
    int w = 0, h = 0;
    gtk_window_get_size(GTK_WINDOW(window), &w, &h);
    GtkRequisition asked;
    gtk_widget_size_request(window, &asked);
    EXPECT_EQ(w, std::max(400, asked.width));
    EXPECT_EQ(h, 400);
}

inline bool shown(GtkWidget *w)
{
    return w && GTK_WIDGET_VISIBLE(w);
}

inline double spin_value(int r, int c)
{
    return gtk_spin_button_get_value(GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]));
}

inline void set_spin_value(int r, int c, double v)
{
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]), v);
}

inline bool check_on(int slot)
{
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(entrybox.checkbutton[slot]));
}

inline void set_check_on(int slot, bool on)
{
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(entrybox.checkbutton[slot]), on);
}

inline std::string entry_text(int slot)
{
    return gtk_entry_get_text(GTK_ENTRY(entrybox.entry[slot]));
}

inline void set_entry_text(int slot, const std::string &text)
{
    gtk_entry_set_text(GTK_ENTRY(entrybox.entry[slot]), text.c_str());
}

// Column 1 of every row of model, in row order.
inline std::vector<int> ids_of(GtkTreeModel *model)
{
    std::vector<int> ids;
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
         ok = gtk_tree_model_iter_next(model, &iter)) {
        int id = -1;
        gtk_tree_model_get(model, &iter, 1, &id, -1);
        ids.push_back(id);
    }
    return ids;
}

// Column 1 of every store row, in row order.
inline std::vector<int> listed_ids()
{
    return ids_of(GTK_TREE_MODEL(listbox.store));
}

// The Object List's tree view, the one whose selection the program keeps.
inline GtkTreeView *list_tree_view()
{
    return gtk_tree_selection_get_tree_view(listbox.selection);
}

// The objects of the rows that the Object List's view shows, top to bottom.
inline std::vector<int> shown_ids()
{
    return ids_of(gtk_tree_view_get_model(list_tree_view()));
}

// The texts that the view shows for row number row, one per view column.
inline std::vector<std::string> shown_row(int row)
{
    std::vector<std::string> cells;
    GtkTreeView *view_widget = list_tree_view();
    GtkTreeModel *model = GTK_TREE_MODEL(listbox.store);
    GtkTreeIter iter;
    if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, row))
        return cells;
    GList *columns = gtk_tree_view_get_columns(view_widget);
    for (GList *l = columns; l; l = l->next) {
        GtkTreeViewColumn *column = GTK_TREE_VIEW_COLUMN(l->data);
        gtk_tree_view_column_cell_set_cell_data(column, model, &iter, FALSE, FALSE);
        GList *cellsr = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
        gchar *text = nullptr;
        g_object_get(cellsr->data, "text", &text, nullptr);
        cells.push_back(text ? text : "");
        g_free(text);
        g_list_free(cellsr);
    }
    g_list_free(columns);
    return cells;
}

// The objects of the rows the Object List's view has selected, in slot order.
inline std::vector<int> listed_selection()
{
    std::vector<int> ids;
    GtkTreeModel *model = nullptr;
    GList *rows = gtk_tree_selection_get_selected_rows(listbox.selection, &model);
    for (GList *l = rows; l; l = l->next) {
        GtkTreeIter iter;
        gtk_tree_model_get_iter(model, &iter, static_cast<GtkTreePath *>(l->data));
        int id = -1;
        gtk_tree_model_get(model, &iter, 1, &id, -1);
        ids.push_back(id);
        gtk_tree_path_free(static_cast<GtkTreePath *>(l->data));
    }
    g_list_free(rows);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The store row of the currently selected list row, or -1 when none is selected.
inline int selected_row_id()
{
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    if (!list_one_selected_row(&model, &iter))
        return -1;
    int id = -1;
    gtk_tree_model_get(model, &iter, 1, &id, -1);
    return id;
}

// Counts the emissions of a signal on an object while it lives.
struct signal_count {
    int n = 0;
    gpointer object;
    gulong handler;
    signal_count(gpointer obj, const char *signal) : object(obj)
    {
        handler = g_signal_connect_swapped(obj, signal, G_CALLBACK(+[](signal_count *self) {
                                               self->n++;
                                           }),
                                           this);
    }
    ~signal_count()
    {
        g_signal_handler_disconnect(object, handler);
    }
    signal_count(const signal_count &) = delete;
    signal_count &operator=(const signal_count &) = delete;
};
