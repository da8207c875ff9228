// The corner handles of the selected object: small filled squares at the
// corners a drag can size it by, drawn over its outline in the outline's own
// colour. They tell a selected object from one that is drawn in the
// selection's red for another reason (a red team's base). Like the grid they
// go straight into the frame: no recorder, pick or count sees them.
#include <gtk/gtk.h>

#include "geom/placing.h"
#include "view.h"
#include "view/render_batch.h"

namespace {

void draw_square(GdkDrawable *frame, GdkGC *colour, const float view_point[3])
{
    int x, y;
    if (view_project_point(view_point, &x, &y))
        gdk_draw_rectangle(frame, colour, TRUE, x - HANDLE_PIXELS / 2, y - HANDLE_PIXELS / 2,
                           HANDLE_PIXELS, HANDLE_PIXELS);
}

// A link is red whether selected or not: when selected, squares at its two
// ends tell it apart.
void draw_link_ends(const map_object &link, const Transform &m, GdkDrawable *frame,
                    GdkGC *colour)
{
    float from[3], to[3];
    if (!link_ends(link, m, from, to, true))
        return;
    draw_square(frame, colour, from);
    draw_square(frame, colour, to);
}

} // namespace

void draw_corner_handles(const map_object &o, const Transform &m)
{
    GdkGC *colour = walk.colour;
    int drawing = object_drawing(o);
    if (!colour || drawing == DRAW_NONE || (!sizeable(o) && drawing != DRAW_LINK))
        return;
    GdkDrawable *frame = frame_drawable();
    if (!frame)
        return;
    if (drawing == DRAW_LINK) {
        draw_link_ends(o, m, frame, colour);
        return;
    }
    for (const corner_handle &h : corner_handles(o)) {
        float p[3] = {float(h.at[0]), float(h.at[1]), float(h.at[2])};
        transform_apply(m, p, p);
        draw_square(frame, colour, p);
    }
}
