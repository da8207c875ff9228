// Selecting by a rectangle: a Ctrl+drag that does not start on the selected
// outline draws one, and its release selects every object whose outline lies
// wholly inside it (with Shift as well, every object it touches). Esc drops it.
#include <gtk/gtk.h>

#include <algorithm>

#include "view.h"
#include "view/view_app.h"
#include "view/render_batch.h"

namespace {

struct rect_state {
    bool active = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
rect_state rect;

} // namespace

void rect_select_begin(int x, int y)
{
    rect = {true, x, y, x, y};
}

bool rect_selecting()
{
    return rect.active;
}

void rect_select_to(int x, int y)
{
    rect.x1 = x;
    rect.y1 = y;
}

void rect_select_end(bool touching)
{
    if (!rect.active)
        return;
    rect.active = false;
    std::vector<int> found = objects_in_rect(rect.x0, rect.y0, rect.x1, rect.y1, touching);
    view_app.select_slots(found, found.empty() ? -1 : found.back());
}

void rect_select_cancel()
{
    if (!rect.active)
        return;
    rect.active = false;
    redraw_map();
}

void draw_select_rect()
{
    if (!rect.active || walk.maths_only || walk.picking)
        return;
    int x0 = std::min(rect.x0, rect.x1), x1 = std::max(rect.x0, rect.x1);
    int y0 = std::min(rect.y0, rect.y1), y1 = std::max(rect.y0, rect.y1);
    put_window_segment(x0, y0, x1, y0, view.gc_fg, false);
    put_window_segment(x1, y0, x1, y1, view.gc_fg, false);
    put_window_segment(x1, y1, x0, y1, view.gc_fg, false);
    put_window_segment(x0, y1, x0, y0, view.gc_fg, false);
}
