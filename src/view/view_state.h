// The map view's record: its drawing area, the drawing colours and the
// display toggles.
#pragma once

#include "world/object.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkGC GdkGC;
typedef struct _GdkColormap GdkColormap;

// The colour (0xRRGGBB) locked objects are drawn in, whatever their type: a
// teal no other rule gives.
constexpr unsigned LOCKED_RGB = 0x1E9AA8;

struct view_state {
    GtkWidget *drawing_area = nullptr;
    GdkColormap *colormap = nullptr;

    // display toggles
    flag_t gcs_ready = 0;
    flag_t tele_color = 1;
    flag_t show_zones = 1;
    flag_t map_color = 0;
    flag_t show_links = 0;
    flag_t flipped_keys = 0;  // the keys that zoom and those that tilt swap roles

    // drawing colours
    GdkGC *gc_red = nullptr;
    GdkGC *gc_green = nullptr;
    GdkGC *gc_blue = nullptr;
    GdkGC *gc_purple = nullptr;
    GdkGC *gc_yellow = nullptr;
    GdkGC *gc_orange = nullptr;
    GdkGC *gc_dim = nullptr;  // the objects of included files
    GdkGC *gc_locked = nullptr;  // the locked objects
    GdkGC *gc_fg = nullptr;
};

extern view_state view;
