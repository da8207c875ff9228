// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

int on_key_press(GtkWidget *widget, GdkEventKey *event, void *data) { return 0; }
