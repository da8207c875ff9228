// The "Object List" window: a search row and a tree view of the list model
// (list_search.cpp puts the search and the sorting between them), and the
// user's selection.
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "list/list.h"
#include "list/list_app.h"
#include "world/document.h"
#include "world/include_read.h"
#include "world/visibility.h"

// The titles of list columns 1 to 51; column 0 is not shown.
static const char *const column_titles[] = {
    "ObjId2", "ObjType", "ObjName", "ObjIsNameFromMap", "ObjPosX", "ObjPosY", "ObjPosZ",
    "ObjSizeX", "ObjSizeY", "ObjSizeZ", "ObjRotate", "ObjSpinAngle", "ObjSpinX",
    "ObjSpinY", "ObjSpinZ", "ObjShiftX", "ObjShiftY", "ObjShiftZ", "ObjShearX",
    "ObjShearY", "ObjShearZ", "ObjScaleX", "ObjScaleY", "ObjScaleZ", "ObjTexsize1",
    "ObjTexsize2", "ObjTexsize3", "ObjTexsize4", "ObjPhydrv", "DoesObjHavePhydrv",
    "ObjDivisions", "ObjRatio", "ObjFlatShading", "ObjSmoothBounce", "ObjTeamColor",
    "ObjOnCapture", "ObjTint1", "ObjTint2", "ObjTint3", "ObjTint4", "ObjDriveThrough",
    "ObjShootThrough", "ObjBorder", "ObjTeleport_Number", "ObjColor1", "ObjColor2",
    "ObjColor3", "ObjColor4", "ObjBaseColor", "ObjFrom", "ObjTo",
};

// Rows sampled for a column's width, and of those the ones measured: the
// rows whose texts are longest, so that 51 columns cost a few layouts each
// rather than one for every sampled cell.
static const int WIDTH_SAMPLE_ROWS = 50;
static const int WIDTH_MEASURED_ROWS = 3;

// The length of the text that the view shows for one cell.
static size_t text_length(GtkTreeModel *model, GtkTreeIter *iter, int c)
{
    GValue value = G_VALUE_INIT, text = G_VALUE_INIT;
    gtk_tree_model_get_value(model, iter, c, &value);
    g_value_init(&text, G_TYPE_STRING);
    g_value_transform(&value, &text);
    const char *s = g_value_get_string(&text);
    size_t length = s ? g_utf8_strlen(s, -1) : 0;
    g_value_unset(&text);
    g_value_unset(&value);
    return length;
}

// Among the first rows, those with the longest texts in model column c.
static std::vector<GtkTreeIter> longest_cells(GtkTreeModel *model, int c)
{
    std::vector<std::pair<size_t, GtkTreeIter>> rows;
    GtkTreeIter iter;
    bool more = model && gtk_tree_model_get_iter_first(model, &iter);
    for (int n = 0; more && n < WIDTH_SAMPLE_ROWS; n++) {
        rows.push_back({text_length(model, &iter, c), iter});
        more = gtk_tree_model_iter_next(model, &iter);
    }
    size_t keep = std::min<size_t>(rows.size(), WIDTH_MEASURED_ROWS);
    std::partial_sort(rows.begin(), rows.begin() + keep, rows.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<GtkTreeIter> out;
    for (size_t k = 0; k < keep; k++)
        out.push_back(rows[k].second);
    return out;
}

// The width of a column that shows model column c: its title or its widest
// value among the first rows, whichever is wider.
static int column_width(GtkTreeView *tree, GtkTreeViewColumn *column, int c)
{
    int title_w = 0;
    PangoLayout *layout =
        gtk_widget_create_pango_layout(GTK_WIDGET(tree), gtk_tree_view_column_get_title(column));
    pango_layout_get_pixel_size(layout, &title_w, nullptr);
    g_object_unref(layout);
    // The header button's frame and focus line around the title.
    int width = title_w + 12;

    GtkTreeModel *model = gtk_tree_view_get_model(tree);
    for (GtkTreeIter iter : longest_cells(model, c)) {
        gtk_tree_view_column_cell_set_cell_data(column, model, &iter, FALSE, FALSE);
        int cell_w = 0;
        gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, &cell_w, nullptr);
        width = std::max(width, cell_w);
    }
    return width;
}

// Every row of the list has one line of text in every column, so the view may
// take the first row's height for all of them and size the columns once: it
// then lays out only the rows on screen, not all of a big map's rows, when it
// is shown and whenever rows are added. The columns stay resizable by hand.
// View column k shows model column k + 1.
static void fit_columns(GtkTreeView *tree)
{
    GList *columns = gtk_tree_view_get_columns(tree);
    int c = 1;
    for (GList *l = columns; l; l = l->next, c++) {
        GtkTreeViewColumn *column = GTK_TREE_VIEW_COLUMN(l->data);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(column, column_width(tree, column, c));
        gtk_tree_view_column_set_resizable(column, TRUE);
    }
    g_list_free(columns);
    gtk_tree_view_set_fixed_height_mode(tree, TRUE);
}

// A header shows its title as a mnemonic, where an underscore marks the next
// letter and disappears ("ObjTeleport_Number"); a label of its own shows
// every character.
static void show_title_as_written(GtkTreeViewColumn *column)
{
    GtkWidget *label = gtk_label_new(gtk_tree_view_column_get_title(column));
    gtk_widget_show(label);
    gtk_tree_view_column_set_widget(column, label);
}

// The view column of the name, model column 3.
static const int NAME_VIEW_COLUMN = 2;

// An object of an included file shows, dimmed, its name and the file's name
// in square brackets: it is listed right after its include line's place, and
// is changed only in that file. An object hidden by itself shows its name
// dimmed and slanted, "(hidden)" after it, a locked one "(locked)"; the
// kinds hidden are View > Show's to say. The model's own text (searched and
// sorted) stays the name alone.
static void on_name_cell(GtkTreeViewColumn *, GtkCellRenderer *cell, GtkTreeModel *model,
                         GtkTreeIter *iter, void *)
{
    int slot = list_view_slot(model, iter);
    const map_object *o = slot >= 0 && slot < MAX_OBJECTS ? doc.objs[slot].get() : nullptr;
    bool hidden = o && slot_bears(slot, MARK_HIDDEN), locked = o && slot_locked(slot);
    if (!o || (!read_only(*o) && !hidden && !locked)) {
        g_object_set(cell, "foreground-set", FALSE, "style-set", FALSE, nullptr);
        return;
    }
    std::string text = object_list_name(*o);
    if (read_only(*o))
        text += "  [" + included_from(*o) + "]";
    if (hidden || locked)
        text += std::string("  (") + (hidden ? "hidden" : "") + (hidden && locked ? ", " : "") +
                (locked ? "locked" : "") + ")";
    g_object_set(cell, "text", text.c_str(), "foreground-set", read_only(*o) || hidden, "style",
                 hidden ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL, nullptr);
    if (read_only(*o) || hidden)
        g_object_set(cell, "foreground", "#8C8C8C", nullptr);
}

void list_repaint_rows()
{
    GtkTreeView *tree = listbox.selection ? gtk_tree_selection_get_tree_view(listbox.selection) : nullptr;
    if (tree)
        gtk_widget_queue_draw(GTK_WIDGET(tree));
}

static void mark_included_names(GtkTreeView *tree)
{
    GtkTreeViewColumn *column = gtk_tree_view_get_column(tree, NAME_VIEW_COLUMN);
    GList *cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    gtk_tree_view_column_set_cell_data_func(column, GTK_CELL_RENDERER(cells->data), on_name_cell,
                                            nullptr, nullptr);
    g_list_free(cells);
}

void list_view_new(GtkWidget *container)
{
    printf("Drawing Object list\n");
    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(container), scroll);

    GtkWidget *tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(listbox.store));
    gtk_container_add(GTK_CONTAINER(scroll), tree);

    // Values that are not texts show in the toolkit's own text form.
    int column = 1;
    for (const char *title : column_titles) {
        GtkCellRenderer *cell = gtk_cell_renderer_text_new();
        gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(tree), -1, title, cell,
                                                    "text", column, nullptr);
        show_title_as_written(gtk_tree_view_get_column(GTK_TREE_VIEW(tree), column - 1));
        column++;
    }
    mark_included_names(GTK_TREE_VIEW(tree));
    fit_columns(GTK_TREE_VIEW(tree));
    list_sort_setup(tree);

    listbox.selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree));
    gtk_tree_selection_set_mode(listbox.selection, GTK_SELECTION_MULTIPLE);
    listbox.choice_handler =
        g_signal_connect(listbox.selection, "changed", G_CALLBACK(on_list_changed), nullptr);
}

void list_show_new_rows()
{
    GtkTreeView *tree = listbox.selection ? gtk_tree_selection_get_tree_view(listbox.selection) : nullptr;
    if (!tree || gtk_tree_view_get_model(tree))
        return;
    gtk_tree_view_set_model(tree, listbox.store);
    fit_columns(tree);
}

void list_window_fill(GtkWidget *window)
{
    listbox.list_vbox = gtk_vbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(window), listbox.list_vbox);

    GtkWidget *frame = gtk_frame_new("Objects");
    gtk_box_pack_start(GTK_BOX(listbox.list_vbox), frame, TRUE, TRUE, 0);
    // The search row above the table.
    GtkWidget *box = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(frame), box);
    list_search_new(box);
    list_view_new(box);
}

// The object whose row the user has just chosen, while select_object shows
// it; -1 at other times.
static int chosen_row = -1;

bool list_row_chosen(int i)
{
    return i >= 0 && i == chosen_row;
}

// While the user's choice of several rows is being made the selection.
static bool choosing_set;

bool list_choosing_set()
{
    return choosing_set;
}

static void add_row_slot(GtkTreeModel *model, GtkTreePath *, GtkTreeIter *iter, gpointer out)
{
    static_cast<std::vector<int> *>(out)->push_back(list_view_slot(model, iter));
}

// The object of the row under the view's cursor (the row clicked last), -1
// for none.
static int cursor_slot(GtkTreeView *tree)
{
    GtkTreePath *path = nullptr;
    gtk_tree_view_get_cursor(tree, &path, nullptr);
    GtkTreeIter iter;
    GtkTreeModel *model = gtk_tree_view_get_model(tree);
    int slot = path && gtk_tree_model_get_iter(model, &iter, path) ? list_view_slot(model, &iter) : -1;
    if (path)
        gtk_tree_path_free(path);
    return slot;
}

// The user's choice of rows. The program's own selections of rows
// (list_view_select, a search or a sort showing other rows) do not come here.
void on_list_changed(GtkTreeSelection *selection, void *)
{
    // The rows' objects, through the search and the sorting.
    std::vector<int> slots;
    gtk_tree_selection_selected_foreach(selection, add_row_slot, &slots);
    // No row left selected: a row removed under the selection, or the last
    // one Ctrl+clicked away. The selection stays as it is.
    if (slots.empty())
        return;
    if (slots.size() == 1) {
        chosen_row = slots[0];
        list_app.select_by_user(chosen_row);
        chosen_row = -1;
        return;
    }
    std::sort(slots.begin(), slots.end());
    choosing_set = true;
    list_app.select_slots(slots, cursor_slot(gtk_tree_selection_get_tree_view(selection)));
    choosing_set = false;
}
