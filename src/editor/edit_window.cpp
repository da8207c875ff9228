// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void edit_window_new() { }

void edit_build(GtkWidget *box) { }
