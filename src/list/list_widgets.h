// The Object List's widgets and its store of rows.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeSelection GtkTreeSelection;

struct list_widgets {
    GtkWidget *list_vbox = nullptr;
    GtkWidget *list_search = nullptr;  // the search entry
    GtkTreeModel *store = nullptr;     // the rows (list_model.cpp)
    GtkTreeSelection *selection = nullptr;
    // The selection's handler of the user's choice (on_list_changed), which
    // is blocked while the program itself selects rows.
    unsigned long choice_handler = 0;
};

extern list_widgets listbox;
