// The Problems window: what --check finds in the map as a save would write it
// now, a row a problem, brought up to date a moment after each change while
// the window is open. A click on a row selects and frames the object of its
// line. After an open, the window comes up when the map has problems.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "wirestead.h"
#include "view/view.h"
#include "world/change_notice.h"

namespace {

enum { COLUMN_LINE, COLUMN_PROBLEM, COLUMN_SLOT, COLUMNS };

GtkWidget *window;
GtkListStore *rows;
guint pending_refresh;

std::string map_folder()
{
    std::string path = map_path();
    if (path.empty())
        return ".";
    gchar *folder = g_path_get_dirname(path.c_str());
    std::string s = folder;
    g_free(folder);
    return s;
}

void fill_rows(const std::vector<object_problem> &problems)
{
    gtk_list_store_clear(rows);
    for (const object_problem &p : problems) {
        std::string text = std::string(p.problem.severity == PROBLEM_ERROR ? "error: " : "warning: ") +
                           p.problem.message;
        GtkTreeIter iter;
        gtk_list_store_append(rows, &iter);
        gtk_list_store_set(rows, &iter, COLUMN_LINE, p.problem.line, COLUMN_PROBLEM, text.c_str(),
                           COLUMN_SLOT, p.slot, -1);
    }
    gtk_window_set_title(GTK_WINDOW(window),
                         (std::to_string(problems.size()) + " problems - Problems").c_str());
}

void on_problem_chosen(GtkTreeView *view, GtkTreePath *path, GtkTreeViewColumn *, void *)
{
    GtkTreeIter iter;
    if (!gtk_tree_model_get_iter(gtk_tree_view_get_model(view), &iter, path))
        return;
    int slot = -1;
    gtk_tree_model_get(GTK_TREE_MODEL(rows), &iter, COLUMN_SLOT, &slot, -1);
    if (slot < 0 || slot > doc.last || !doc.objs[slot])
        return;
    select_by_user(slot);
    fit_selected();
}

// A single click chooses as a double click does.
void on_cursor_changed(GtkTreeView *view, void *)
{
    GtkTreePath *path = nullptr;
    gtk_tree_view_get_cursor(view, &path, nullptr);
    if (path) {
        on_problem_chosen(view, path, nullptr, nullptr);
        gtk_tree_path_free(path);
    }
}

int on_problems_delete(GtkWidget *w, GdkEvent *, void *)
{
    gtk_widget_hide(w);
    return TRUE;
}

void add_column(GtkWidget *view, const char *title, int column)
{
    GtkCellRenderer *text = gtk_cell_renderer_text_new();
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), gtk_tree_view_column_new_with_attributes(
                                                         title, text, "text", column, nullptr));
}

void on_steps_moved(const map_change &change)
{
    if (change.steps)
        problems_after_change();
}

void build_window()
{
    listen_to_changes(on_steps_moved);
    window = toplevel_new("Problems");
    gtk_window_resize(GTK_WINDOW(window), 600, 300);
    window_place(window, "problems", 0, 580);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_problems_delete), nullptr);
    rows = gtk_list_store_new(COLUMNS, G_TYPE_INT, G_TYPE_STRING, G_TYPE_INT);
    GtkWidget *view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
    add_column(view, "Line", COLUMN_LINE);
    add_column(view, "Problem", COLUMN_PROBLEM);
    g_signal_connect(view, "row-activated", G_CALLBACK(on_problem_chosen), nullptr);
    g_signal_connect(view, "cursor-changed", G_CALLBACK(on_cursor_changed), nullptr);
    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroll), view);
    gtk_container_add(GTK_CONTAINER(window), scroll);
}

gboolean on_refresh_due(gpointer)
{
    pending_refresh = 0;
    if (window && gtk_widget_get_visible(window))
        fill_rows(check_map_as_it_stands(map_folder()));
    return FALSE;
}

}  // namespace

void problems_window_show()
{
    if (g.state < ST_LOADED)
        return;
    if (!window)
        build_window();
    fill_rows(check_map_as_it_stands(map_folder()));
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
}

void problems_after_change()
{
    // Once the edits pause: the check waits for the main loop to be idle.
    if (window && gtk_widget_get_visible(window) && !pending_refresh)
        pending_refresh = g_timeout_add_full(G_PRIORITY_LOW, 500, on_refresh_due, nullptr, nullptr);
}

void problems_after_open()
{
    std::vector<object_problem> problems = check_map_as_it_stands(map_folder());
    if (problems.empty())
        return;
    status_message(problems.size() == 1 ? "1 problem" : std::to_string(problems.size()) + " problems");
    if (!window)
        build_window();
    fill_rows(problems);
    gtk_widget_show_all(window);
}
