// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void file_open_new() { }

void on_open_clicked(GtkWidget *button, void *data) { }

void on_new_map_clicked(GtkWidget *button, void *data) { }
