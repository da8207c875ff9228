// What the tests and the benchmarks reach inside the map view beyond what the
// program's parts use: the recorder of what is drawn, the last frame, the walk
// without drawing and the switch that leaves out the objects outside. They
// are defined in src/view/; the view's own routines come with view/view.h.
#pragma once

#include "view/render_batch.h"
#include "view/view.h"

// While a function of it is set, it receives every segment and label drawn
// (render_batch.cpp).
extern render_recorder render_record;
// The off-screen picture of the last redraw, the drawing area's size; nullptr
// before the first (render_batch.cpp).
GdkPixmap *view_frame();
// The walk of a redraw without the drawing: every segment and label point is
// projected and clipped and every colour chosen, but nothing is drawn and no
// window is needed. Returns the number of segments a redraw would draw. The
// benchmarks compare a redraw with it (redraw.cpp).
int redraw_map_maths();
// While set (as it is), a redraw leaves out, before projecting them, the
// objects whose bounds lie wholly outside the part of the clip rectangle that
// the window shows: none of their lines could colour a pixel of the frame.
// The tests compare frames with and without (render_cull.cpp).
extern bool render_culling;
// While set (as it is), a box seen along a world axis without perspective
// (in a plan) is worked out from its four window points and only its lines
// through different points are drawn. The tests compare frames with and
// without (outline_draw.cpp).
extern bool render_flat_boxes;
