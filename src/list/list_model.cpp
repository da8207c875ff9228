// The Object List's model: a flat list over the object table. It stores no
// cell: each is made from the object when the view asks for it, so a list of
// 50000 objects costs a row index and nothing more. Rows are the listed slots
// in slot order; every change is told to the view through the row signals, so
// it works under a filter or a sort model like any list store.
#include <gtk/gtk.h>

#include "list/list.h"
#include "world/document.h"
#include "world/kept_block.h"

enum { LIST_COLUMNS = 52 };

struct ObjectList {
    GObject parent;
    row_index *rows;
    // Tells this model's iterators from any other's.
    int stamp;
};

struct ObjectListClass {
    GObjectClass parent_class;
};

static void object_list_model_init(GtkTreeModelIface *iface);

G_DEFINE_TYPE_WITH_CODE(ObjectList, object_list, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, object_list_model_init))

static ObjectList *as_list(GtkTreeModel *model)
{
    return reinterpret_cast<ObjectList *>(model);
}

static void object_list_init(ObjectList *list)
{
    list->rows = new row_index;
    list->stamp = int(g_random_int());
}

static void object_list_finalize(GObject *object)
{
    delete reinterpret_cast<ObjectList *>(object)->rows;
    G_OBJECT_CLASS(object_list_parent_class)->finalize(object);
}

static void object_list_class_init(ObjectListClass *klass)
{
    G_OBJECT_CLASS(klass)->finalize = object_list_finalize;
}

// ---------------------------------------------------------------- the cells

static bool have_slot(int slot)
{
    return slot >= 0 && slot < MAX_OBJECTS && doc.objs[slot];
}

static GType column_type(int column)
{
    switch (column) {
    case 0: case 1: case 31: case 32: case 35: case 36: case 44: case 49: case 50: case 51:
        return G_TYPE_INT;
    case 2: case 3: case 29:
        return G_TYPE_STRING;
    case 4: case 30: case 33: case 34: case 41: case 42:
        return G_TYPE_BOOLEAN;
    default:
        return column >= 0 && column < LIST_COLUMNS ? G_TYPE_FLOAT : G_TYPE_INVALID;
    }
}

// The zone's team flags as one number: rogue 1, red 2, green 4, blue 8, purple 16.
static int team_bits(const map_object &o)
{
    int bits = 0;
    for (int t = 0; t < 5; t++)
        if (o.team[t])
            bits |= 1 << t;
    return bits;
}

// The floats of columns 5 to 28, 37 to 40, 43 and 45 to 48. A switch, since
// sorting by a column reads its cell a million times.
static float float_cell(const map_object &o, int column)
{
    switch (column) {
    case 5: case 6: case 7: return o.pos[column - 5];
    case 8: case 9: case 10: return o.size[column - 8];
    case 11: return o.rot;
    case 12: return o.spin_angle;
    case 13: case 14: case 15: return o.spin[column - 13];
    case 16: case 17: case 18: return o.shift[column - 16];
    case 19: case 20: case 21: return o.shear[column - 19];
    case 22: case 23: case 24: return o.scale[column - 22];
    case 25: case 26: case 27: case 28: return o.texsize[column - 25];
    case 37: case 38: case 39: case 40: return o.tint[column - 37];
    case 43: return o.border;
    case 45: case 46: case 47: case 48: return o.color[column - 45];
    default: return 0;
    }
}

// The whole numbers and flags of the int and boolean columns.
static int int_cell(const map_object &o, int i, int column)
{
    switch (column) {
    case 0: case 1: return i;
    case 4: return o.name_from_map;
    case 30: return o.has_phydrv;
    case 31: return o.divisions;
    case 32: return o.ratio;
    case 33: return o.flatshading;
    case 34: return o.smoothbounce;
    case 35: return team_bits(o);
    case 36: return o.has_oncap ? 1 : 0;
    case 41: return o.drivethrough;
    case 42: return o.shootthrough;
    case 44: return o.tele_num;
    case 49: return o.base_color;
    case 50: return o.from;
    case 51: return o.to;
    default: return 0;
    }
}

std::string object_list_name(const map_object &o)
{
    // A mesh shows its own name, a group the define it places.
    std::string kept = kept_block_name(o);
    return kept.empty() ? o.name : kept;
}

// The texts of columns 2, 3 and 29.
static std::string text_cell(const map_object &o, int column)
{
    switch (column) {
    case 2: return type_word(o.type);
    case 3: return object_list_name(o);
    case 29: return o.phydrv;
    default: return "";
    }
}

// One cell of the object in slot i. The view shows what is not a text in
// the toolkit's own text form of the value (floats with six decimals).
static void cell_value(const map_object &o, int i, int column, GValue *value)
{
    GType type = column_type(column);
    if (type == G_TYPE_STRING)
        g_value_set_string(value, text_cell(o, column).c_str());
    else if (type == G_TYPE_INT)
        g_value_set_int(value, int_cell(o, i, column));
    else if (type == G_TYPE_BOOLEAN)
        g_value_set_boolean(value, int_cell(o, i, column));
    else
        g_value_set_float(value, float_cell(o, column));
}

// -1, 0 or 1 as x is less than, equal to or more than y; a value that is no
// number comes after every number, so that sorting stays well defined.
template <typename T> static int compare_values(T x, T y)
{
    bool x_nan = x != x, y_nan = y != y;
    if (x_nan || y_nan)
        return int(x_nan) - int(y_nan);
    return x < y ? -1 : x > y ? 1 : 0;
}

int object_list_compare(int a, int b, int column)
{
    if (!have_slot(a) || !have_slot(b))
        return compare_values(int(have_slot(a)), int(have_slot(b)));
    const map_object &x = *doc.objs[a], &y = *doc.objs[b];
    GType type = column_type(column);
    if (type == G_TYPE_STRING) {
        int order = g_ascii_strcasecmp(text_cell(x, column).c_str(), text_cell(y, column).c_str());
        return compare_values(order, 0);
    }
    if (type == G_TYPE_FLOAT)
        return compare_values(float_cell(x, column), float_cell(y, column));
    return compare_values(int_cell(x, a, column), int_cell(y, b, column));
}

// ---------------------------------------------------------------- rows and iterators

// An iterator names its row by the slot, which stays the same while rows come
// and go around it.
static void set_iter(ObjectList *list, int slot, GtkTreeIter *iter)
{
    iter->stamp = list->stamp;
    iter->user_data = GINT_TO_POINTER(slot);
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
}

// The slot of a valid iterator of list, else -1.
static int iter_slot(ObjectList *list, GtkTreeIter *iter)
{
    if (!iter || iter->stamp != list->stamp)
        return -1;
    int slot = GPOINTER_TO_INT(iter->user_data);
    return row_index_listed(*list->rows, slot) ? slot : -1;
}

// Sets iter to row and says whether there is such a row.
static gboolean row_iter(ObjectList *list, int row, GtkTreeIter *iter)
{
    int slot = row_index_slot(*list->rows, row);
    if (slot < 0)
        return FALSE;
    set_iter(list, slot, iter);
    return TRUE;
}

static GtkTreePath *row_path(ObjectList *list, int slot)
{
    return gtk_tree_path_new_from_indices(row_index_row(*list->rows, slot), -1);
}

// ---------------------------------------------------------------- the tree model

static GtkTreeModelFlags model_flags(GtkTreeModel *)
{
    return GtkTreeModelFlags(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

static gint model_n_columns(GtkTreeModel *)
{
    return LIST_COLUMNS;
}

static GType model_column_type(GtkTreeModel *, gint column)
{
    return column_type(column);
}

static gboolean model_get_iter(GtkTreeModel *model, GtkTreeIter *iter, GtkTreePath *path)
{
    if (gtk_tree_path_get_depth(path) != 1)
        return FALSE;
    return row_iter(as_list(model), gtk_tree_path_get_indices(path)[0], iter);
}

static GtkTreePath *model_get_path(GtkTreeModel *model, GtkTreeIter *iter)
{
    int slot = iter_slot(as_list(model), iter);
    return slot < 0 ? nullptr : row_path(as_list(model), slot);
}

static void model_get_value(GtkTreeModel *model, GtkTreeIter *iter, gint column, GValue *value)
{
    GType type = column_type(column);
    if (type == G_TYPE_INVALID)
        return;
    g_value_init(value, type);
    int slot = iter_slot(as_list(model), iter);
    if (have_slot(slot))
        cell_value(*doc.objs[slot], slot, column, value);
}

static gboolean model_iter_next(GtkTreeModel *model, GtkTreeIter *iter)
{
    ObjectList *list = as_list(model);
    int slot = iter_slot(list, iter);
    int next = slot < 0 ? -1 : row_index_next(*list->rows, slot);
    if (next < 0) {
        iter->stamp = 0;
        return FALSE;
    }
    set_iter(list, next, iter);
    return TRUE;
}

static gboolean model_iter_nth_child(GtkTreeModel *model, GtkTreeIter *iter,
                                     GtkTreeIter *parent, gint n)
{
    return !parent && row_iter(as_list(model), n, iter);
}

static gboolean model_iter_children(GtkTreeModel *model, GtkTreeIter *iter, GtkTreeIter *parent)
{
    return model_iter_nth_child(model, iter, parent, 0);
}

static gboolean model_iter_has_child(GtkTreeModel *, GtkTreeIter *)
{
    return FALSE;
}

static gint model_iter_n_children(GtkTreeModel *model, GtkTreeIter *iter)
{
    return iter ? 0 : as_list(model)->rows->rows;
}

static gboolean model_iter_parent(GtkTreeModel *, GtkTreeIter *, GtkTreeIter *)
{
    return FALSE;
}

static void object_list_model_init(GtkTreeModelIface *iface)
{
    iface->get_flags = model_flags;
    iface->get_n_columns = model_n_columns;
    iface->get_column_type = model_column_type;
    iface->get_iter = model_get_iter;
    iface->get_path = model_get_path;
    iface->get_value = model_get_value;
    iface->iter_next = model_iter_next;
    iface->iter_children = model_iter_children;
    iface->iter_has_child = model_iter_has_child;
    iface->iter_n_children = model_iter_n_children;
    iface->iter_nth_child = model_iter_nth_child;
    iface->iter_parent = model_iter_parent;
}

// ---------------------------------------------------------------- changes

GtkTreeModel *object_list_new()
{
    return GTK_TREE_MODEL(g_object_new(object_list_get_type(), nullptr));
}

// Whether anyone listens for new rows: a load lists every object before the
// view exists, and 50000 signals that nobody hears cost more than the rest of
// listing them.
static bool insert_heard(GtkTreeModel *model)
{
    static const guint row_inserted = g_signal_lookup("row-inserted", GTK_TYPE_TREE_MODEL);
    return g_signal_has_handler_pending(model, row_inserted, 0, FALSE);
}

bool object_list_insert(GtkTreeModel *model, int i)
{
    ObjectList *list = as_list(model);
    if (!row_index_insert(*list->rows, i))
        return false;
    if (!insert_heard(model))
        return true;
    GtkTreeIter iter;
    set_iter(list, i, &iter);
    GtkTreePath *path = row_path(list, i);
    gtk_tree_model_row_inserted(model, path, &iter);
    gtk_tree_path_free(path);
    return true;
}

bool object_list_remove(GtkTreeModel *model, int i)
{
    ObjectList *list = as_list(model);
    int row = row_index_row(*list->rows, i);
    if (!row_index_erase(*list->rows, i))
        return false;
    // The row is gone from the model before the view hears of it.
    GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_model_row_deleted(model, path);
    gtk_tree_path_free(path);
    return true;
}

void object_list_changed(GtkTreeModel *model, int i)
{
    GtkTreeIter iter;
    if (!object_list_iter(model, i, &iter))
        return;
    GtkTreePath *path = row_path(as_list(model), i);
    gtk_tree_model_row_changed(model, path, &iter);
    gtk_tree_path_free(path);
}

bool object_list_iter(GtkTreeModel *model, int i, GtkTreeIter *iter)
{
    ObjectList *list = as_list(model);
    if (!row_index_listed(*list->rows, i))
        return false;
    set_iter(list, i, iter);
    return true;
}

int object_list_rows(GtkTreeModel *model)
{
    return as_list(model)->rows->rows;
}

int object_list_slot(GtkTreeModel *model, GtkTreeIter *iter)
{
    return iter_slot(as_list(model), iter);
}
