// The Object List's store: one row per listed object, found by the object's
// index in column 1. A flat list store: every change at the end of a list of
// 50000 rows stays quick, where a tree store counts the rows before a changed
// row on every change.
#include <gtk/gtk.h>

#include <vector>

#include "wirestead.h"

enum { LIST_COLUMNS = 52, COL_ID2 = 1 };

void list_store_new()
{
    GType types[LIST_COLUMNS];
    for (GType &t : types)
        t = G_TYPE_FLOAT;
    const int ints[] = {0, 1, 31, 32, 35, 36, 44, 49, 50, 51};
    const int texts[] = {2, 3, 29};
    const int bools[] = {4, 30, 33, 34, 41, 42};
    for (int c : ints)
        types[c] = G_TYPE_INT;
    for (int c : texts)
        types[c] = G_TYPE_STRING;
    for (int c : bools)
        types[c] = G_TYPE_BOOLEAN;
    g.store = gtk_list_store_newv(LIST_COLUMNS, types);
}

// Gives the texts that the map does not carry their shown values. This changes
// the object itself: the editor and the writer see the same texts.
static void prepare_object(map_object &o)
{
    if (!o.name_from_map)
        o.name = type_word(o.type);
    if (!o.has_phydrv)
        o.phydrv = "None";
    if (!o.has_matref)
        o.matref = "None";
    if (!o.has_zoneflag)
        o.zoneflag = "None";
    if (!o.has_flag)
        o.flag = "None";
    if (!o.has_death)
        o.death = "None";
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

// Writes all 52 columns of one row in a single store call, so the view sees
// one change per row.
static void set_row(GtkTreeIter *iter, int i)
{
    const map_object &o = *objs[i];
    GValue values[LIST_COLUMNS] = {};
    gint columns[LIST_COLUMNS];
    int n = 0;
    auto put_int = [&](int v) {
        g_value_init(&values[n], G_TYPE_INT);
        g_value_set_int(&values[n], v);
        n++;
    };
    auto put_float = [&](float v) {
        g_value_init(&values[n], G_TYPE_FLOAT);
        g_value_set_float(&values[n], v);
        n++;
    };
    auto put_text = [&](const char *v) {
        g_value_init(&values[n], G_TYPE_STRING);
        g_value_set_static_string(&values[n], v);
        n++;
    };
    auto put_bool = [&](flag_t v) {
        g_value_init(&values[n], G_TYPE_BOOLEAN);
        g_value_set_boolean(&values[n], v != 0);
        n++;
    };
    auto put_floats = [&](const float *v, int count) {
        for (int k = 0; k < count; k++)
            put_float(v[k]);
    };

    put_int(i);
    put_int(i);
    put_text(type_word(o.type));
    put_text(o.name.c_str());
    put_bool(o.name_from_map);
    put_floats(o.pos, 3);
    put_floats(o.size, 3);
    put_float(o.rot);
    put_float(o.spin_angle);
    put_floats(o.spin, 3);
    put_floats(o.shift, 3);
    put_floats(o.shear, 3);
    put_floats(o.scale, 3);
    put_floats(o.texsize, 4);
    put_text(o.phydrv.c_str());
    put_bool(o.has_phydrv);
    put_int(o.divisions);
    put_int(o.ratio);
    put_bool(o.flatshading);
    put_bool(o.smoothbounce);
    put_int(team_bits(o));
    put_int(o.has_oncap ? 1 : 0);
    put_floats(o.tint, 4);
    put_bool(o.drivethrough);
    put_bool(o.shootthrough);
    put_float(o.border);
    put_int(o.tele_num);
    put_floats(o.color, 4);
    put_int(o.base_color);
    put_int(o.from);
    put_int(o.to);

    for (int c = 0; c < LIST_COLUMNS; c++)
        columns[c] = c;
    // The store copies the texts, so the static strings need to live only
    // through this call.
    gtk_list_store_set_valuesv(g.store, iter, columns, values, n);
    for (int c = 0; c < n; c++)
        g_value_unset(&values[c]);
}

// ---------------------------------------------------------------- row index

// The rows of every object index, in row order, so that a look-up in a list
// of 50000 rows does not walk all of them. It stands for the rows of
// indexed_store. This file keeps it in step with its own changes; any other
// change to the rows of the store (a clear, a row added, rewritten or removed
// elsewhere) drops it, and the next look-up builds it again with one walk.
static GtkListStore *indexed_store;
static std::vector<std::vector<GtkTreeIter>> rows_by_id;
// Set while this file itself changes the store.
static int own_change;

static void drop_index(void *store)
{
    if (store != indexed_store)
        return;
    indexed_store = nullptr;
    rows_by_id.clear();
}

static void on_rows_changed(void *store)
{
    if (!own_change)
        drop_index(store);
}

static void on_store_finalized(void *, GObject *store)
{
    drop_index(store);
}

// Connected once per store: the index is dropped on any change it did not
// make, and when the store goes.
static void watch_store(GtkListStore *store)
{
    static const char *const signals[] = {"row-inserted", "row-deleted", "row-changed",
                                          "rows-reordered"};
    if (g_object_get_data(G_OBJECT(store), "wirestead-watched"))
        return;
    g_object_set_data(G_OBJECT(store), "wirestead-watched", GINT_TO_POINTER(1));
    for (const char *signal : signals)
        g_signal_connect_swapped(store, signal, G_CALLBACK(on_rows_changed), store);
    g_object_weak_ref(G_OBJECT(store), on_store_finalized, nullptr);
}

static int row_id(GtkTreeIter *iter);

static void index_row(int id, const GtkTreeIter &iter)
{
    if (id >= 0 && id < MAX_OBJECTS)
        rows_by_id[id].push_back(iter);
}

// Makes the index stand for g.store, with one walk over its rows if needed.
static void ensure_index()
{
    if (indexed_store == g.store)
        return;
    watch_store(g.store);
    rows_by_id.assign(MAX_OBJECTS, {});
    GtkTreeIter iter;
    GtkTreeModel *model = GTK_TREE_MODEL(g.store);
    if (gtk_tree_model_get_iter_first(model, &iter)) {
        do
            index_row(row_id(&iter), iter);
        while (gtk_tree_model_iter_next(model, &iter));
    }
    indexed_store = g.store;
}

// Every row of object i, in row order (a copy: handlers that run while a row
// is selected may change the store).
static std::vector<GtkTreeIter> rows_of(int i)
{
    ensure_index();
    if (i < 0 || i >= MAX_OBJECTS)
        return {};
    return rows_by_id[i];
}

// Adds the row of object i before the row before, at the end when it is nullptr.
static void insert_row(int i, GtkTreeIter *before)
{
    if (!g.store || i < 0 || i >= MAX_OBJECTS || !objs[i])
        return;
    prepare_object(*objs[i]);
    ensure_index();
    own_change++;
    GtkTreeIter iter;
    if (before)
        gtk_list_store_insert_before(g.store, &iter, before);
    else
        gtk_list_store_append(g.store, &iter);
    set_row(&iter, i);
    own_change--;
    index_row(i, iter);
}

void list_append(int i)
{
    insert_row(i, nullptr);
}

// Whether the list has a row; false (after the message) when it is empty.
static bool have_rows()
{
    GtkTreeIter iter;
    if (g.store && gtk_tree_model_get_iter_first(GTK_TREE_MODEL(g.store), &iter))
        return true;
    printf("Error no entrys in list yet.\n");
    return false;
}

// Column 1 of a row, read once a row when the index is built, so this skips
// the argument list of gtk_tree_model_get.
static int row_id(GtkTreeIter *iter)
{
    GValue value = G_VALUE_INIT;
    gtk_tree_model_get_value(GTK_TREE_MODEL(g.store), iter, COL_ID2, &value);
    int id = g_value_get_int(&value);
    g_value_unset(&value);
    return id;
}

void list_update(int i)
{
    if (!have_rows())
        return;
    for (GtkTreeIter iter : rows_of(i)) {
        if (!objs[i])
            continue;
        prepare_object(*objs[i]);
        printf("Replacing %i with new values\n", i);
        own_change++;
        set_row(&iter, i);
        own_change--;
    }
}

void list_select(int i)
{
    if (!have_rows())
        return;
    for (GtkTreeIter iter : rows_of(i)) {
        // Selecting a row that was not selected emits "changed" right here,
        // so on_list_changed has run before the lines below.
        if (g.selection)
            gtk_tree_selection_select_iter(g.selection, &iter);
        g.selected = i;
        edit_fill(i);
        printf("Selected id => %i\n", g.selected);
    }
}

void list_remove(int i)
{
    if (!have_rows())
        return;
    std::vector<GtkTreeIter> rows = rows_of(i);
    if (rows.empty())
        return;
    GtkTreeIter iter = rows.front();
    // The first row of i goes, and with it its place in the index.
    std::vector<GtkTreeIter> &indexed = rows_by_id[i];
    indexed.erase(indexed.begin());
    own_change++;
    gtk_list_store_remove(g.store, &iter);
    own_change--;
    printf("Removed object %i\n", i);
}

void list_restore(int i)
{
    if (i < 0 || i >= MAX_OBJECTS)
        return;
    ensure_index();
    // Rows stand in slot order: the row goes before the first of a later slot.
    int next = i + 1;
    while (next < MAX_OBJECTS && rows_by_id[next].empty())
        next++;
    insert_row(i, next < MAX_OBJECTS ? &rows_by_id[next].front() : nullptr);
}
