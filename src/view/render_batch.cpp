// Where the segments and labels of the map view go. A redraw paints into an
// off-screen frame of the drawing area's size and copies it to the window once
// at the end, so no half-drawn picture is ever seen. Segments go out in
// batches: each run of consecutive segments of one gc becomes one
// gdk_draw_segments call. The runs keep the drawing order, so the pixels are
// those of one line call per segment.
//
// Outside a walk (a routine called on its own) a line goes straight to the
// window, unbatched.
#include <gtk/gtk.h>

#include <algorithm>

#include "view.h"
#include "view/render_batch.h"

// A test hook (tests/support/view_hooks.h). Unset, it costs one test per line.
render_recorder render_record;

namespace {

struct frame_state {
    GdkPixmap *pixmap = nullptr;  // the picture of the last redraw
    int w = 0, h = 0;
    GdkDrawable *target = nullptr;  // the pixmap while a redraw paints it
};
frame_state frame;

constexpr int BATCH_MAX = 4096;
struct segment_batch {
    GdkSegment segments[BATCH_MAX];
    int n = 0;
    GdkGC *colour = nullptr;
};
segment_batch batch;

void flush_batch()
{
    if (batch.n > 0 && frame.target)
        gdk_draw_segments(frame.target, batch.colour, batch.segments, batch.n);
    batch.n = 0;
}

// The pixmap for the drawing area's current size, remade when the size changes.
GdkPixmap *pixmap_for(GtkWidget *area)
{
    int w = std::max(1, area->allocation.width);
    int h = std::max(1, area->allocation.height);
    if (frame.pixmap && (w != frame.w || h != frame.h)) {
        g_object_unref(frame.pixmap);
        frame.pixmap = nullptr;
    }
    if (!frame.pixmap) {
        frame.pixmap = gdk_pixmap_new(area->window, w, h, -1);
        frame.w = w;
        frame.h = h;
    }
    return frame.pixmap;
}

// Where a label is drawn: the frame during a redraw, else the window; nowhere
// in a walk that draws nothing.
GdkDrawable *label_target()
{
    if (walk.maths_only)
        return nullptr;
    if (frame.target)
        return frame.target;
    return view.drawing_area ? view.drawing_area->window : nullptr;
}

// What a segment is told to besides the batch: the recorder and the pick.
void tell_segment(int x1, int y1, int x2, int y2, GdkGC *colour)
{
    if (render_record.segment)
        render_record.segment(colour, x1, y1, x2, y2);
    if (walk.picking && walk.measure) {
        const int w[4] = {x1, y1, x2, y2};
        walk.measure(w);
    }
}

// A segment that does not go on at the end of the batch: the first of a new
// colour, one after a full batch, or one outside a redraw.
[[gnu::noinline]] void put_segment_slowly(int x1, int y1, int x2, int y2, GdkGC *colour)
{
    if (frame.target) {
        flush_batch();
        batch.colour = colour;
        batch.segments[batch.n++] = GdkSegment{x1, y1, x2, y2};
    } else if (view.drawing_area && view.drawing_area->window) {
        gdk_draw_line(view.drawing_area->window, colour, x1, y1, x2, y2);
    }
    tell_segment(x1, y1, x2, y2, colour);
}

} // namespace

// A test hook (tests/support/view_hooks.h): the off-screen picture of the last
// redraw, the drawing area's size; nullptr before the first.
GdkPixmap *view_frame()
{
    return frame.pixmap;
}

GdkDrawable *frame_drawable()
{
    if (!frame.target || walk.maths_only || walk.picking)
        return nullptr;
    flush_batch();
    return frame.target;
}

void frame_begin(GtkWidget *area)
{
    frame.target = pixmap_for(area);
    batch.n = 0;
    gdk_draw_rectangle(frame.target, area->style->bg_gc[GTK_WIDGET_STATE(area)], TRUE, 0, 0,
                       frame.w, frame.h);
}

void frame_end(GtkWidget *area)
{
    flush_batch();
    frame.target = nullptr;
    gdk_draw_drawable(area->window, area->style->fg_gc[GTK_STATE_NORMAL], frame.pixmap, 0, 0, 0,
                      0, frame.w, frame.h);
}

bool segments_told()
{
    return render_record.segment || walk.picking;
}

// Every segment passes here. The common way through, a segment put at the end
// of the batch, makes no call that would need the numbers kept over it.
void put_window_segment(int x1, int y1, int x2, int y2, GdkGC *colour, bool covered)
{
    walk.segments++;
    if (!walk.maths_only && colour && !covered) {
        if (!frame.target || batch.n == BATCH_MAX || colour != batch.colour) {
            put_segment_slowly(x1, y1, x2, y2, colour);
            return;
        }
        GdkSegment &s = batch.segments[batch.n++];
        s.x1 = x1;
        s.y1 = y1;
        s.x2 = x2;
        s.y2 = y2;
    }
    if (render_record.segment || walk.picking)
        tell_segment(x1, y1, x2, y2, colour);
}

void draw_view_line(const float p1[3], const float p2[3], GdkGC *colour)
{
    int w[4];
    if (view_project_segment(p1, p2, w))
        put_segment(w, colour);
}

void draw_corner_line(const view_corner &a, const view_corner &b, GdkGC *colour)
{
    int w[4];
    if (view_corner_segment(a, b, w))
        put_segment(w, colour);
}

void draw_view_label(char *text, const float p[3])
{
    int x, y;
    if (view_project_point(p, &x, &y)) {
        const char *shown = text ? text : "";
        GdkGC *colour = walk.colour;
        if (render_record.label)
            render_record.label(colour, shown, x, y);
        GdkDrawable *d = label_target();
        if (d && colour) {
            flush_batch();
            PangoLayout *layout = gtk_widget_create_pango_layout(view.drawing_area, shown);
            gdk_draw_layout(d, colour, x, y, layout);
            g_object_unref(layout);
        }
    }
    g_free(text);
}
