// The application's state record g: where the start-up and the load stand,
// the map's file names, the program's windows and the flags of the tool
// windows and the files.
#pragma once

#include <string>

#include "world/object.h"

typedef struct _GtkWidget GtkWidget;

enum { ST_LOAD, ST_LOADING, ST_FILE_WAIT, ST_FILE_ASK, ST_LOADED, ST_NEW_MAP };

// The application state record.
struct app_state {
    int state = ST_LOAD;
    std::string fname;
    std::string ofname;

    // the windows
    GtkWidget *main_window = nullptr;
    GtkWidget *main_vbox = nullptr;
    GtkWidget *list_window = nullptr;
    GtkWidget *edit_window = nullptr;
    GtkWidget *file_window = nullptr;

    flag_t edit_shown = 1;
    flag_t list_shown = 1;
    flag_t have_ofname = 0;
    flag_t file_asked = 0;        // the FileOpen window was offered: a failed open offers it again
    flag_t close_after_save = 0;  // closing waits for the save the user chose
};

extern app_state g;

// Whether a map is loaded or made: the commands act only then, and only
// then are objects drawn.
inline bool map_loaded()
{
    return g.state >= ST_LOADED;
}
