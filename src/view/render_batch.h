// The one drawing step of every line of the map: the segments of a redraw
// batched into its off-screen frame, told to a test's recorder and to the
// pick, and counted.
#pragma once

#include "geom/projection.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkGC GdkGC;
typedef struct _GdkDrawable GdkDrawable;

// The hook a test sets to see what is drawn: while a function is set, it
// receives every segment, in window coordinates with the gc it is drawn in,
// and every label with its text and top-left corner. The instance is declared
// for the tests and benchmarks in tests/support/view_hooks.h.
struct render_recorder {
    void (*segment)(GdkGC *gc, int x1, int y1, int x2, int y2) = nullptr;
    void (*label)(GdkGC *gc, const char *text, int x, int y) = nullptr;
};

// A redraw paints into an off-screen frame of the drawing area's size: begun
// filled with the background, ended by the copy to the window.
void frame_begin(GtkWidget *area);
void frame_end(GtkWidget *area);
// The frame of the redraw under way, for what is drawn straight into it
// rather than as the walk's segments (the grid, the corner handles): the
// segments batched so far are drawn first, so that it lands over them.
// nullptr outside a redraw, in a maths walk and in a pick.
GdkDrawable *frame_drawable();

// The one drawing step of every line: w is the window segment, colour the gc
// it is drawn in. A covered segment colours no pixel that the object's other
// segments do not: it is told to the recorder, the pick and the count as any
// other, but not sent to be drawn. Each object's segments are drawn in one
// colour, one after the other, and the drawing's gcs draw thin solid lines,
// both ends included, that set each pixel whatever was there: only which
// pixels they cover counts.
void put_window_segment(int x1, int y1, int x2, int y2, GdkGC *colour, bool covered);
// Whether segments go anywhere but the frame and the count: to the recorder
// or the pick. Where they do not, a routine may count the covered segments
// it has no need to work out.
bool segments_told();
// The same for w as view_project_segment and view_corner_segment give it. Its
// four numbers are read one by one, as they were stored: a wider read would
// wait for the stores to land (one such wait a segment cost a twentieth of a
// redraw).
inline void put_segment(const int w[4], GdkGC *colour, bool covered = false)
{
    put_window_segment(w[0], w[1], w[2], w[3], colour, covered);
}
void draw_view_line(const float p1[3], const float p2[3], GdkGC *colour);
// The same line between two projected points.
void draw_corner_line(const view_corner &a, const view_corner &b, GdkGC *colour);
// Draws text at p in the colour the object drawn last chose (walk.colour);
// takes over text (made with g_strdup or g_strdup_printf) and frees it.
void draw_view_label(char *text, const float p[3]);
