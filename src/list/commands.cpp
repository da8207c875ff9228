// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void cmd_new_object(GtkWidget *button, void *data) { }

void cmd_delete(GtkWidget *button, void *data) { }

void cmd_duplicate(GtkWidget *button, void *data) { }

void cmd_duplicate_x(GtkWidget *button, void *data) { }

void cmd_duplicate_y(GtkWidget *button, void *data) { }
