// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void save_map() { }

void save_clicked(GtkWidget *button, void *data) { }
