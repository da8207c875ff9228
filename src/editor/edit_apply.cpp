// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void on_apply_clicked(GtkWidget *button, void *data) { }

void edit_read(int id) { }
