// Selecting an object: the one way every key, click and command takes. The
// list selects its row, Object Edit shows the object, the map shows it
// highlighted.
#include <gtk/gtk.h>

#include "wirestead.h"

void select_object(int i)
{
    g.selected = i;
    list_select(i);
    edit_fill(i);
    redraw_map();
}

void select_nothing()
{
    edit_clear();
}

void select_by_user(int i)
{
    if (i != g.selected && edit_shows(g.selected) && edit_has_unapplied())
        cmd_apply();
    select_object(i);
}
