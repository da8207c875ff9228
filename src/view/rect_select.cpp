// Selecting by a rectangle: a Ctrl+drag that does not start on the selected
// outline draws one, and its release selects every object whose outline lies
// wholly inside it (with Shift as well, every object it touches). Esc drops it.
#include <gtk/gtk.h>

#include <algorithm>

#include "view.h"
#include "view/drag_marks.h"
#include "view/view_app.h"

void rect_select_begin(int x, int y)
{
    marks.rect = true;
    marks.x0 = marks.x1 = x;
    marks.y0 = marks.y1 = y;
}

bool rect_selecting()
{
    return marks.rect;
}

void rect_select_to(int x, int y)
{
    marks.x1 = x;
    marks.y1 = y;
}

void rect_select_end(bool touching)
{
    if (!marks.rect)
        return;
    marks.rect = false;
    std::vector<int> found = objects_in_rect(marks.x0, marks.y0, marks.x1, marks.y1, touching);
    view_app.select_slots(found, found.empty() ? -1 : found.back());
}

void rect_select_cancel()
{
    if (!marks.rect)
        return;
    marks.rect = false;
    redraw_map();
}
