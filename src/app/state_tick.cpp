// The 200 ms state timer and the load it drives.
#include <gtk/gtk.h>

#include "wirestead.h"

int state_tick(void *)
{
    if (g.state == ST_FILE_ASK) {
        g.state = ST_FILE_WAIT;
        file_open_new();
        return 1;
    }
    if (g.state != ST_LOAD)
        return 1;
    g.state = ST_LOADING;
    load_map();
    return 1;
}

void load_map()
{
    // A map that cannot be read is a failed start, so the status says so.
    if (!read_map_file(g.fname))
        gtk_exit(1);
    for (int i = 0; i <= g.last; i++)
        list_append(i);
    list_window_new();
    g.state = ST_LOADED;
    redraw_map();
}

int on_main_delete(GtkWidget *, GdkEvent *, void *)
{
    gtk_exit(0);
    return FALSE;
}
