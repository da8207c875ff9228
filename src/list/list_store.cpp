// The Object List's store: one top-level row per listed object, found by the
// object's index in column 1.
#include <gtk/gtk.h>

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
    g.store = gtk_tree_store_newv(LIST_COLUMNS, types);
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
    gtk_tree_store_set_valuesv(g.store, iter, columns, values, n);
    for (int c = 0; c < n; c++)
        g_value_unset(&values[c]);
}

void list_append(int i)
{
    if (!g.store || i < 0 || i >= MAX_OBJECTS || !objs[i])
        return;
    prepare_object(*objs[i]);
    GtkTreeIter iter;
    gtk_tree_store_append(g.store, &iter, nullptr);
    set_row(&iter, i);
}

// The first top-level row, or false (after the message) when the list is empty.
static bool first_row(GtkTreeIter *iter)
{
    if (g.store && gtk_tree_model_get_iter_first(GTK_TREE_MODEL(g.store), iter))
        return true;
    printf("Error no entrys in list yet.\n");
    return false;
}

// Column 1 of a row. Every look-up reads it once a row, so this skips the
// argument list of gtk_tree_model_get.
static int row_id(GtkTreeIter *iter)
{
    GValue value = G_VALUE_INIT;
    gtk_tree_model_get_value(GTK_TREE_MODEL(g.store), iter, COL_ID2, &value);
    int id = g_value_get_int(&value);
    g_value_unset(&value);
    return id;
}

static bool next_row(GtkTreeIter *iter)
{
    return gtk_tree_model_iter_next(GTK_TREE_MODEL(g.store), iter);
}

void list_update(int i)
{
    GtkTreeIter iter;
    if (!first_row(&iter))
        return;
    do {
        if (row_id(&iter) != i || !objs[i])
            continue;
        prepare_object(*objs[i]);
        printf("Replacing %i with new values\n", i);
        set_row(&iter, i);
    } while (next_row(&iter));
}

void list_select(int i)
{
    GtkTreeIter iter;
    if (!first_row(&iter))
        return;
    do {
        if (row_id(&iter) != i)
            continue;
        // Selecting a row that was not selected emits "changed" right here,
        // so on_list_changed has run before the lines below.
        if (g.selection)
            gtk_tree_selection_select_iter(g.selection, &iter);
        g.selected = i;
        edit_fill(i);
        printf("Selected id => %i\n", g.selected);
    } while (next_row(&iter));
}

void list_remove(int i)
{
    GtkTreeIter iter;
    if (!first_row(&iter))
        return;
    do {
        if (row_id(&iter) == i) {
            gtk_tree_store_remove(g.store, &iter);
            printf("Removed object %i\n", i);
            return;
        }
    } while (next_row(&iter));
}
