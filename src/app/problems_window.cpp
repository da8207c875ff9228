// The Problems window: what --check finds in the map as a save would write it
// now, a row a problem, brought up to date a moment after each change while
// the window is open. Only the user chooses a row: a click, or a key that
// moves the cursor in the window, selects and frames the object of its line.
// Showing, filling and refreshing the window leave the selection and the view
// alone. After an open, the window comes up when the map has problems.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/hiding.h"
#include "app/selection.h"
#include "view/view.h"
#include "world/change_notice.h"
#include "world/check_aside.h"

namespace {

enum { COLUMN_LINE, COLUMN_PROBLEM, COLUMN_SLOT, COLUMNS };

GtkWidget *window;
GtkWidget *tree;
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
                           p.problem.message + (p.mended ? " (mended by the next save)" : "");
        // A problem of an included file names it: the line is that file's.
        if (!p.problem.file.empty())
            text = p.problem.file.substr(p.problem.file.rfind('/') + 1) + ": " + text;
        GtkTreeIter iter;
        gtk_list_store_append(rows, &iter);
        gtk_list_store_set(rows, &iter, COLUMN_LINE, p.problem.line, COLUMN_PROBLEM, text.c_str(),
                           COLUMN_SLOT, p.slot, -1);
    }
    gtk_window_set_title(GTK_WINDOW(window),
                         (count_text(problems.size(), "problem") + " - Problems").c_str());
}

void choose_row(GtkTreePath *path)
{
    GtkTreeIter iter;
    if (!gtk_tree_model_get_iter(GTK_TREE_MODEL(rows), &iter, path))
        return;
    int slot = -1;
    gtk_tree_model_get(GTK_TREE_MODEL(rows), &iter, COLUMN_SLOT, &slot, -1);
    if (slot < 0 || slot > doc.last || !doc.objs[slot])
        return;
    select_shown_by_user(slot);
    fit_selected();
}

// A click on a row chooses it, also the row the cursor is on already.
gboolean on_problem_clicked(GtkWidget *, GdkEventButton *event, void *)
{
    GtkTreePath *path = nullptr;
    if (event->button == 1 && event->window == gtk_tree_view_get_bin_window(GTK_TREE_VIEW(tree)) &&
        gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(tree), int(event->x), int(event->y), &path,
                                      nullptr, nullptr, nullptr)) {
        choose_row(path);
        gtk_tree_path_free(path);
    }
    return FALSE;
}

// Whether the event being handled is the user's key in this window. The
// view moves its cursor of its own too: onto the first row when the window
// is shown and takes the focus, onto the next when the rows are refilled.
bool key_in_window()
{
    GdkEvent *event = gtk_get_current_event();
    bool ours = false;
    if (event && event->type == GDK_KEY_PRESS) {
        GtkWidget *widget = gtk_get_event_widget(event);
        ours = widget && gtk_widget_get_toplevel(widget) == window;
    }
    if (event)
        gdk_event_free(event);
    return ours;
}

void on_cursor_changed(GtkTreeView *view, void *)
{
    if (!key_in_window())
        return;
    GtkTreePath *path = nullptr;
    gtk_tree_view_get_cursor(view, &path, nullptr);
    if (path) {
        choose_row(path);
        gtk_tree_path_free(path);
    }
}

// Return on a row chooses it again (a click has chosen it on its own).
void on_row_activated(GtkTreeView *, GtkTreePath *path, GtkTreeViewColumn *, void *)
{
    if (key_in_window())
        choose_row(path);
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
    g_signal_connect(window, "delete-event", G_CALLBACK(on_problems_delete), nullptr);
    rows = gtk_list_store_new(COLUMNS, G_TYPE_INT, G_TYPE_STRING, G_TYPE_INT);
    tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
    add_column(tree, "Line", COLUMN_LINE);
    add_column(tree, "Problem", COLUMN_PROBLEM);
    g_signal_connect(tree, "button-release-event", G_CALLBACK(on_problem_clicked), nullptr);
    g_signal_connect(tree, "row-activated", G_CALLBACK(on_row_activated), nullptr);
    g_signal_connect(tree, "cursor-changed", G_CALLBACK(on_cursor_changed), nullptr);
    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroll), tree);
    gtk_container_add(GTK_CONTAINER(window), scroll);
    window_place(window, "problems");
}

bool window_shown()
{
    return window && gtk_widget_get_visible(window);
}

gboolean on_refresh_due(gpointer)
{
    pending_refresh = 0;
    if (window_shown())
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
    gtk_window_set_focus_on_map(GTK_WINDOW(window), TRUE);
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
}

void problems_after_change()
{
    // Once the edits pause: the check waits for the main loop to be idle.
    if (window_shown() && !pending_refresh)
        pending_refresh = g_timeout_add_full(G_PRIORITY_LOW, 500, on_refresh_due, nullptr, nullptr);
}

void problems_after_open()
{
    std::vector<object_problem> problems = check_map_as_it_stands(map_folder());
    // Open still for the map before, it shows this one's, even none.
    if (window_shown())
        fill_rows(problems);
    if (problems.empty())
        return;
    status_message(count_text(problems.size(), "problem"));
    if (window_shown())
        return;
    if (!window)
        build_window();
    fill_rows(problems);
    // The keys stay with the map: the window comes up beside it.
    gtk_window_set_focus_on_map(GTK_WINDOW(window), FALSE);
    gtk_widget_show_all(window);
}
