// The world coordinates along a plan's edges: the right axis along the bottom,
// the up axis along the left, at a spacing of 1, 2 or 5 times a power of ten
// that keeps them readable at any zoom. Drawn into the frame after
// everything else, outside the walk's segments.
#include <gtk/gtk.h>

#include <cmath>
#include <string>

#include "view.h"
#include "view/render_batch.h"

namespace {

// Labels stand at least this far apart on the screen.
const double LABEL_APART = 50;

void draw_text(GdkDrawable *frame, const std::string &text, int x, int y, bool right_of_y)
{
    PangoLayout *layout = gtk_widget_create_pango_layout(view.drawing_area, text.c_str());
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (right_of_y)
        gdk_draw_layout(frame, view.gc_fg, x, y - h / 2, layout);
    else
        gdk_draw_layout(frame, view.gc_fg, x - w / 2, y - h, layout);
    g_object_unref(layout);
}

// The labels of one axis of the plan's plane: along 0 its first (right)
// axis, along 1 its second (up).
void draw_axis(GdkDrawable *frame, const Transform &m, int along)
{
    // Without perspective a plane point v along the axis lands at the window
    // offset a v + b from the centre.
    double a = along == 0 ? m.m[0] : m.m[4];
    double b = along == 0 ? m.m[9] : m.m[10];
    double half = along == 0 ? camera.center_x : camera.center_y;
    double step = label_step(std::fabs(a), LABEL_APART);
    if (!(step > 0) || !(std::fabs(a) > 0))
        return;
    double lo = (-half - b) / a, hi = (half - b) / a;
    if (lo > hi)
        std::swap(lo, hi);
    int height = view.drawing_area->allocation.height;
    for (double v = std::ceil(lo / step) * step; v <= hi; v += step) {
        double at = a * v + b;
        std::string text = status_number(float(std::fabs(v) < step * 1e-6 ? 0 : v));
        if (along == 0)
            draw_text(frame, text, int(camera.center_x + at), height - 2, false);
        else
            draw_text(frame, text, 3, int(camera.center_y - at), true);
    }
}

} // namespace

void draw_plan_labels()
{
    if (plan.kind == PLAN_NONE || walk.maths_only || walk.picking || !view.gc_fg)
        return;
    GdkDrawable *frame = frame_drawable();
    if (!frame)
        return;
    Transform m = plan_grid_transform();
    draw_axis(frame, m, 0);
    draw_axis(frame, m, 1);
}
