// The Object Edit window's widgets.
#pragma once

typedef struct _GtkWidget GtkWidget;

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
    // The window's column, its frame of fields and their scrolled box.
    GtkWidget *edit_vbox = nullptr;
    GtkWidget *edit_frame = nullptr;
    GtkWidget *edit_scroll = nullptr;
    GtkWidget *edit_box = nullptr;
};

extern edit_widgets entrybox;
