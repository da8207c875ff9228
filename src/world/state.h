// The program's state: the records g, view and entrybox that every part of
// the editor reads, with the tokenizer's state inside g. The shared header
// includes this one where the types it names are known.
#pragma once

#include "wirestead.h"

// ---------------------------------------------------------------- world/state.cpp

enum { ST_LOAD, ST_LOADING, ST_FILE_WAIT, ST_FILE_ASK, ST_LOADED, ST_NEW_MAP };

// The application state record.
struct app_state {
    int state = ST_LOAD;
    std::string fname;
    std::string ofname;

    Transform xform = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

    // windows and widgets
    GtkWidget *drawing_area = nullptr;
    GtkWidget *main_window = nullptr;
    GtkWidget *main_vbox = nullptr;
    GtkWidget *list_window = nullptr;
    GtkWidget *list_vbox = nullptr;
    GtkWidget *list_search = nullptr;   // the Object List's search entry
    GtkTreeModel *store = nullptr;   // the Object List's rows (list_model.cpp)
    GtkTreeSelection *selection = nullptr;
    GtkWidget *edit_window = nullptr;
    GtkWidget *edit_vbox = nullptr;
    GtkWidget *file_window = nullptr;
    GdkColormap *colormap = nullptr;

    // display toggles and flags
    flag_t gcs_ready = 0;
    flag_t tele_color = 1;
    flag_t show_zones = 1;
    flag_t map_color = 0;
    flag_t flipped_keys = 0;
    flag_t show_links = 0;
    flag_t edit_shown = 1;
    flag_t list_shown = 1;
    flag_t have_ofname = 0;
    flag_t file_asked = 0;        // the FileOpen window was offered: a failed open offers it again
    flag_t close_after_save = 0;  // closing waits for the save the user chose

    int selected = 0;

    // drawing colours
    GdkGC *gc_red = nullptr;
    GdkGC *gc_green = nullptr;
    GdkGC *gc_blue = nullptr;
    GdkGC *gc_purple = nullptr;
    GdkGC *gc_yellow = nullptr;
    GdkGC *gc_orange = nullptr;
    GdkGC *gc_dim = nullptr;  // the objects of included files
    GdkGC *gc_fg = nullptr;

    GtkWidget *edit_frame = nullptr;
    GtkWidget *edit_scroll = nullptr;
    GtkWidget *edit_box = nullptr;
};

// The camera and projection record.
struct view_state {
    flag_t perspective = 1;
    flag_t subjective = 0;
    int center_x = 350;
    int center_y = 250;
    float clip_x_min = -700.0f;
    float clip_y_max = 700.0f;
    float clip_x_max = 500.0f;
    float clip_y_min = -500.0f;
    float eye[3] = {0, 0, 800};
};

// The Object Edit window's widgets.
struct edit_widgets {
    GtkWidget *hbox[20] = {};
    GtkWidget *vbox[12] = {};
    GtkWidget *frame[20] = {};
    GtkWidget *entry[20] = {};
    GtkWidget *checkbutton[30] = {};
    GtkWidget *spinbutton[20][4] = {};
    GtkWidget *label[20][4] = {};
    GtkWidget *button[6] = {};
    GtkWidget *combo = nullptr;
    GtkWidget *undo_button = nullptr;
    GtkWidget *redo_button = nullptr;
    int filled_from = -1;  // the object the fields were last filled from
};

extern app_state g;
extern view_state view;
extern edit_widgets entrybox;

// Gives g, view and entrybox their start values.
void state_init();
// Numbers in map files always use a decimal point: the toolkit adopts the
// user's locale, and a decimal comma would corrupt every saved number.
void use_c_numbers();
