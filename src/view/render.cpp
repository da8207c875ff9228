// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void redraw_map() { }

void draw_view_line(const float p1[3], const float p2[3]) { }

void draw_world_square(float s, Transform m) { }

void draw_box_outline(int i, const float size[3], const float pos[3], Transform m) { }

void draw_pyramid_outline(const float size[3], const float pos[3], float rot, int i, Transform m) { }

void draw_link(int i, Transform m) { }

void draw_view_label(char *text, const float p[3]) { }
