// The corner handles of the selected object: small filled squares at the
// corners a drag can size it by, drawn over its outline in the outline's own
// colour. They tell a selected object from one that is drawn in the
// selection's red for another reason (a red team's base). Like the grid they
// go straight into the frame: no recorder, pick or count sees them.
#include <gtk/gtk.h>

#include "view.h"
#include "geom/placing.h"

void draw_corner_handles(const map_object &o, const Transform &m)
{
    GdkGC *colour = walk.colour;
    if (!colour || !sizeable(o) || object_drawing(o) == DRAW_NONE)
        return;
    GdkDrawable *frame = frame_drawable();
    if (!frame)
        return;
    for (const corner_handle &h : corner_handles(o)) {
        float p[3] = {float(h.at[0]), float(h.at[1]), float(h.at[2])};
        transform_apply(m, p, p);
        int x, y;
        if (view_project_point(p, &x, &y))
            gdk_draw_rectangle(frame, colour, TRUE, x - HANDLE_PIXELS / 2, y - HANDLE_PIXELS / 2,
                               HANDLE_PIXELS, HANDLE_PIXELS);
    }
}
