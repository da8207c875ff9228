// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void list_view_new(GtkWidget *container) { }

void list_window_new() { }

void on_list_changed(GtkTreeSelection *selection, void *data) { }
