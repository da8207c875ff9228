// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void view_init() { }

void view_zoom_in() { }

void view_zoom_out() { }

void view_rotate_up() { }

void view_rotate_down() { }

void view_rotate_left() { }

void view_rotate_right() { }
