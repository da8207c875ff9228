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
};

extern list_widgets listbox;
