// Framing: Home shows the world square and every object the view draws (a
// hidden one is not drawn), "." the selected object, each in the middle of
// the window and from the direction the view has; only the view's scale and
// position change.
#include <algorithm>
#include <cmath>

#include "view.h"
#include "view/view_app.h"
#include "world/selection_set.h"

namespace {

// The view transform without its translation: what it does to directions.
Transform view_direction()
{
    Transform d = camera.xform;
    d.m[9] = d.m[10] = d.m[11] = 0;
    return d;
}

// Adds the box around world as the direction dir sees it; a box that is not
// finite (a map with infinite sizes) is left out.
void add_seen(bounds_box &into, const Transform &dir, const bounds_box &world)
{
    double mid[3], half[3];
    for (int j = 0; j < 3; j++) {
        mid[j] = 0.5 * (double(world.lo[j]) + world.hi[j]);
        half[j] = 0.5 * (double(world.hi[j]) - world.lo[j]);
    }
    float lo[3], hi[3];
    for (int k = 0; k < 3; k++) {
        const float *r = dir.m + 3 * k;
        double c = r[0] * mid[0] + r[1] * mid[1] + r[2] * mid[2];
        double e = std::fabs(r[0]) * half[0] + std::fabs(r[1]) * half[1] + std::fabs(r[2]) * half[2];
        lo[k] = float(c - e);
        hi[k] = float(c + e);
        if (!std::isfinite(lo[k]) || !std::isfinite(hi[k]) || lo[k] > hi[k])
            return;
    }
    for (int k = 0; k < 3; k++) {
        into.lo[k] = std::min(into.lo[k], lo[k]);
        into.hi[k] = std::max(into.hi[k], hi[k]);
    }
}

} // namespace

bool outline_bounds(const map_object &o, bounds_box &out)
{
    switch (object_drawing(o)) {
    case DRAW_BOX:
        out = box_outline_bounds(o.size, o.pos, o.rot);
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
    float s = std::fabs(float(doc.world_size));
    add_seen(seen, dir, bounds_box{{-s, -s, 0}, {s, s, 0}});
    if (view_app.map_shown()) {
        bounds_box b;
        std::vector<int> kept;
        for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++) {
            prefetch_object(i + PREFETCH_AHEAD);
            const map_object *o = shown_object(i);
            if (o && outline_bounds(*o, b))
                add_seen(seen, dir, b);
            else if (o && object_drawing(*o) == DRAW_KEPT)
                kept.push_back(i);
        }
        for (const bounds_box &k : kept_bounds(kept))
            add_seen(seen, dir, k);
    }
    view_fit(seen);
}

void fit_selected()
{
    const map_object *o = view_app.map_shown() ? shown_object(picked.primary) : nullptr;
    bounds_box b;
    if (!o)
        return;
    bool drawn = object_drawing(*o) == DRAW_KEPT ? kept_block_bounds(picked.primary, b)
                                                  : outline_bounds(*o, b);
    if (drawn)
        view_fit(transform_bounds(view_direction(), b));
}
