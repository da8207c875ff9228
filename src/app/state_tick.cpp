// The 200 ms state timer, the load it drives (and an open in the running
// program runs), and closing the main window.
#include <gtk/gtk.h>

#include "app/selection.h"
#include "app/app.h"
#include "view/view.h"
#include "world/selection_set.h"
#include "list/list.h"
#include "world/include_read.h"
#include "world/read_file.h"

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

// A map that cannot be read: the user is told why.
static void tell_open_failed(const std::string &path)
{
    error_dialog_run(nullptr, "Could not open " + path + ":\n" + read_failure_reason(path));
}

// What is no map is not read as one: an empty map would stand for it.
static bool refused_as_no_map(const std::string &path)
{
    std::string text;
    std::string refusal = read_whole_file(path, text) ? map_refusal(text) : "";
    if (refusal.empty())
        return false;
    printf("%s is no map file: %s\n", path.c_str(), refusal.c_str());
    error_dialog_run(nullptr, "Could not open " + path + ":\nThis is no map file: " + refusal + ".");
    return true;
}

bool read_map_into_doc(const std::string &path, bool &from_copy)
{
    from_copy = false;
    std::string source = recovery_offer(path, from_copy);
    if (refused_as_no_map(source))
        return false;
    // The map shown stays whole until the new one is read.
    map_document shown = std::move(doc);
    doc = map_document();
    if (!read_map_file(source)) {
        doc = std::move(shown);
        tell_open_failed(source);
        return false;
    }
    // A recovery copy stands for the map: its includes are the map's.
    read_included_files(path);
    return true;
}

void forget_shown_map()
{
    picked.primary = 0;
    pick_clear();
    list_forget_rows();
}

void show_map_read(const std::string &path, bool from_copy)
{
    forget_shown_map();
    for (int i = 0; i <= doc.last; i++)
        list_append(i);
    list_window_new();
    g.state = ST_LOADED;
    // Object Edit shows the object the map starts with selected.
    edit_show_selected();
    undo_clear();
    map_opened(path);
    if (from_copy)
        map_mark_unsaved();
    redraw_map();
    load_warnings_show();
    problems_after_open();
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
