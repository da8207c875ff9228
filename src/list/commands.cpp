// The object commands of the Object Edit window's buttons: New Object, Delete,
// Duplicate and the two mirrored duplicates.
#include <gtk/gtk.h>

#include "wirestead.h"

// The commands act only on a loaded or made map.
static bool have_map()
{
    return g.state >= ST_LOADED;
}

static bool have_selected()
{
    return have_map() && g.selected >= 0 && g.selected < MAX_OBJECTS && objs[g.selected];
}

// A new object needs a free slot after last; the table never grows.
static bool table_full()
{
    if (g.last < MAX_OBJECTS - 1)
        return false;
    printf("The map already holds %i objects: no object added\n", MAX_OBJECTS);
    return true;
}

void cmd_new_object(GtkWidget *, void *)
{
    if (!have_map() || table_full())
        return;
    printf("Added Object\n");
    g.last++;
    new_object();
    list_append(g.last);
    // Selecting the new row fills the editor and redraws the map.
    list_select(g.last);
}

void cmd_delete(GtkWidget *, void *)
{
    if (!have_selected()) {
        // Nothing to mark; the list still says when it is empty.
        list_remove(g.selected);
        return;
    }
    printf("Deleted Object\n");
    list_remove(g.selected);
    // The object keeps its slot and its values; only the mark changes.
    objs[g.selected]->deleted = 1;
}

// A copy of the selected object in the next slot, with pos[axis] negated
// when axis is 0 or 1; the copy is listed and selected.
static void duplicate(int axis)
{
    if (!have_selected() || table_full())
        return;
    printf("Duplicated Object\n");
    int source = g.selected;
    g.last++;
    new_object();
    *objs[g.last] = *objs[source];
    if (axis >= 0)
        objs[g.last]->pos[axis] *= -1;
    list_append(g.last);
    list_select(g.last);
    redraw_map();
}

void cmd_duplicate(GtkWidget *, void *)
{
    duplicate(-1);
}

void cmd_duplicate_x(GtkWidget *, void *)
{
    duplicate(0);
}

void cmd_duplicate_y(GtkWidget *, void *)
{
    duplicate(1);
}
