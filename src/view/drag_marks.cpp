// What a drag of the mouse shows over the map until it ends, drawn within
// the walk after the objects: the way a placed object has travelled and the
// selection rectangle.
#include "view/drag_marks.h"

#include <algorithm>

#include "view.h"
#include "view/render_batch.h"

drag_marks marks;

// The way travelled: from where the grabbed point was to where it is.
void draw_drag_trail()
{
    if (!marks.trail || walk.maths_only || walk.picking)
        return;
    float from[3], to[3];
    for (int k = 0; k < 3; k++) {
        from[k] = float(marks.trail_from[k]);
        to[k] = float(marks.trail_from[k] + marks.trail_by[k]);
    }
    transform_apply(camera.xform, from, from);
    transform_apply(camera.xform, to, to);
    draw_view_line(from, to, view.gc_fg);
}

void draw_select_rect()
{
    if (!marks.rect || walk.maths_only || walk.picking)
        return;
    int x0 = std::min(marks.x0, marks.x1), x1 = std::max(marks.x0, marks.x1);
    int y0 = std::min(marks.y0, marks.y1), y1 = std::max(marks.y0, marks.y1);
    put_window_segment(x0, y0, x1, y0, view.gc_fg, false);
    put_window_segment(x1, y0, x1, y1, view.gc_fg, false);
    put_window_segment(x1, y1, x0, y1, view.gc_fg, false);
    put_window_segment(x0, y1, x0, y0, view.gc_fg, false);
}
