// Leaving out what lies outside the window. An object whose bounds lie wholly
// outside the part of the clip rectangle that the window shows is left out
// before any of its lines is projected: none of them could reach a pixel of
// the frame. It still chooses its colour.
#include <gtk/gtk.h>

#include <algorithm>

#include "view.h"

// A test hook (tests/support/view_hooks.h): the tests compare frames with and
// without leaving out the objects outside.
bool render_culling = true;

view_rect shown_rect()
{
    view_rect r = view_clip_rect();
    GtkWidget *area = view.drawing_area;
    if (!area)
        return r;
    float left = -float(camera.center_x), top = float(camera.center_y);
    float right = left + float(std::max(1, area->allocation.width));
    float bottom = top - float(std::max(1, area->allocation.height));
    const float margin = 2;
    r.x_min = std::max(r.x_min, left - margin);
    r.x_max = std::min(r.x_max, right + margin);
    r.y_min = std::max(r.y_min, bottom - margin);
    r.y_max = std::min(r.y_max, top + margin);
    return r;
}

namespace {

// A routine called on its own, outside a walk, keeps to the clip rectangle.
view_rect cull_rect()
{
    return walk.active ? walk.cull_rect : view_clip_rect();
}

} // namespace

bool render_skips(const bounds_box &b, const Transform &m)
{
    if (walk.colour_only)
        return true;
    if (!render_culling)
        return false;
    return view_box_outside(m, b, cull_rect());
}

bool render_skips_flat(const bounds_box &b, const Transform &m, const view_rect &spans)
{
    if (walk.colour_only)
        return true;
    if (!render_culling)
        return false;
    // Without perspective the bounds are outside only when, projected, they
    // miss the rectangle along one axis; spans lies within them (to far less
    // than the room the test leaves for rounding, and a unit more here), so
    // where it meets the rectangle they do: most objects of a framed plan.
    view_rect r = cull_rect();
    const float margin = 1;
    if (spans.x_min <= r.x_max - margin && spans.x_max >= r.x_min + margin &&
        spans.y_min <= r.y_max - margin && spans.y_max >= r.y_min + margin)
        return false;
    return view_box_outside(m, b, r);
}
