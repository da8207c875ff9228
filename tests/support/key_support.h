// Helpers for tests of the main window's keys: a small loaded map, and a count
// of the segments of each redraw.
#pragma once

#include <gdk/gdk.h>

#include "app_support.h"

// A loaded map of three boxes at x 10, 20 and 30, listed in the Object List.
inline void three_boxes()
{
    fresh_app();
    add_box(10, 0, 0);
    add_box(20, 0, 0);
    add_box(30, 0, 0);
    finish_load();
}

// Counts the segments of each redraw and the colour of the last one.
struct redraw_count {
    static inline int segments;
    static inline GdkGC *last_gc;
    static inline bool dialog_open;
    static void segment(GdkGC *gc, int, int, int, int)
    {
        segments++;
        last_gc = gc;
        dialog_open = mapped_message_dialogs() > 0;
    }
    redraw_count()
    {
        segments = 0;
        last_gc = nullptr;
        render_record.segment = segment;
    }
    ~redraw_count() { render_record.segment = nullptr; }
};
