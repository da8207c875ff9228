// The one way to repaint the map: the walk over it drawn into the frame of
// each pane, and the status bar brought up to date first.
#include <gtk/gtk.h>

#include "view.h"
#include "view/render_batch.h"

void redraw_this_pane()
{
    place_eye();
    GtkWidget *area = view.drawing_area;
    if (walk.active || !area || !GTK_WIDGET_REALIZED(area) || !view.gcs_ready)
        return;
    // The style's own gc; looked up again in case the style was replaced
    // since the last expose.
    view.gc_fg = area->style->fg_gc[GTK_STATE_NORMAL];
    walk_begin(false, false, shown_rect());
    frame_begin(area);
    walk_map();
    frame_end(area);
    walk_end();
}

void redraw_map()
{
    // Before the drawing: the bar follows a change even while the map itself
    // cannot be drawn (not yet shown, or inside a walk).
    status_refresh();
    // With four panes each is drawn with its own camera, the active one last.
    panes_redraw_others(redraw_this_pane);
    redraw_this_pane();
}

// A test hook (tests/support/view_hooks.h): the walk of a redraw without the
// drawing, which needs no window. The benchmarks compare a redraw with it.
int redraw_map_maths()
{
    place_eye();
    if (!walk_begin(true, false, shown_rect()))
        return 0;
    walk_map();
    walk_end();
    return walk.segments;
}
