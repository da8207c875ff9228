// Framing: Home shows the world square and every object the view draws, "."
// the selected object, each in the middle of the window and from the
// direction the view has; only the view's scale and position change.
#include <cmath>

#include "wirestead.h"

namespace {

// The view transform without its translation: what it does to directions.
Transform view_direction()
{
    Transform d = g.xform;
    d.m[9] = d.m[10] = d.m[11] = 0;
    return d;
}

void add_seen(bounds_box &into, const Transform &dir, const bounds_box &world)
{
    bounds_box seen = transform_bounds(dir, world);
    if (bounds_finite(seen))
        bounds_add(into, seen);
}

const map_object *live(int i)
{
    if (i < 0 || i > g.last || i >= MAX_OBJECTS || !objs[i] || objs[i]->deleted)
        return nullptr;
    return objs[i].get();
}

} // namespace

bool outline_bounds(const map_object &o, bounds_box &out)
{
    switch (object_drawing(o)) {
    case DRAW_BOX:
        out = box_outline_bounds(o.size, o.pos);
        return true;
    case DRAW_PYRAMID:
        out = pyramid_outline_bounds(o.size, o.pos);
        return true;
    default:
        return false;
    }
}

void fit_map()
{
    Transform dir = view_direction();
    bounds_box seen = bounds_empty();
    float s = std::fabs(float(g.world_size));
    add_seen(seen, dir, bounds_box{{-s, -s, 0}, {s, s, 0}});
    if (g.state >= ST_LOADED) {
        bounds_box b;
        for (int i = 0; i <= g.last && i < MAX_OBJECTS; i++)
            if (const map_object *o = live(i); o && outline_bounds(*o, b))
                add_seen(seen, dir, b);
        add_kept_bounds(seen, dir);
    }
    view_fit(seen);
}

void fit_selected()
{
    const map_object *o = g.state >= ST_LOADED ? live(g.selected) : nullptr;
    bounds_box b;
    if (!o)
        return;
    bool drawn = object_drawing(*o) == DRAW_KEPT ? kept_block_bounds(g.selected, b)
                                                  : outline_bounds(*o, b);
    if (drawn)
        view_fit(transform_bounds(view_direction(), b));
}
