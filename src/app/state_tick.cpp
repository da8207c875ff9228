// The 200 ms state timer, the load it drives, and closing the main window.
#include <gtk/gtk.h>

#include "app/app.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"
#include "world/include_read.h"
#include "world/read_file.h"
#include "world/selection_set.h"

int state_tick(void *)
{
    if (g.state == ST_FILE_ASK) {
        g.state = ST_FILE_WAIT;
        g.file_asked = 1;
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
    bool from_copy = false;
    if (!read_map_into_doc(g.fname, from_copy)) {
        // Typed into the FileOpen window, the window is offered again; named
        // on the command line, the start has failed, so the program ends and
        // its status says so.
        if (!g.file_asked)
            gtk_exit(1);
        g.state = ST_FILE_ASK;
        return;
    }
    show_map_read(g.fname, from_copy);
}

int on_main_delete(GtkWidget *, GdkEvent *, void *)
{
    if (!map_modified())
        gtk_exit(0);
    switch (ask_save_before_close()) {
    case CLOSE_DISCARD:
        gtk_exit(0);
        break;
    case CLOSE_SAVE:
        // A first save asks for a file name first; the program ends once the
        // map is saved.
        g.close_after_save = 1;
        save_map();
        break;
    default:
        break;
    }
    return TRUE;
}

void quit_asking()
{
    on_main_delete(g.main_window, nullptr, nullptr);
}
