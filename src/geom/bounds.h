// Boxes along the world axes that hold what is drawn: of an outline, of
// points, and of a box under a transform.
#pragma once

#include <vector>

#include "geom/transform.h"

// An axis-aligned box, lo to hi on each axis. Empty: some lo above its hi.
// Unbounded (every lo -inf, every hi +inf): what a drawing cannot be boxed in,
// so that it is never left out of a frame.
struct bounds_box {
    float lo[3], hi[3];
};

bounds_box bounds_empty();
bounds_box bounds_unbounded();
bool bounds_is_empty(const bounds_box &b);
// Makes into the smallest box that holds both; an empty b changes nothing.
void bounds_add(bounds_box &into, const bounds_box &b);
// A box that holds m applied to every point of b, a little larger than the
// exact one, so that the rounding of the drawing's own arithmetic stays
// inside. Empty for an empty b, unbounded for one that is not finite.
bounds_box transform_bounds(const Transform &m, const bounds_box &b);
// The outline of a box-like object: pos x, y +- size x, y, z from pos z to
// pos z + size z, turned by rot degrees about its upright axis as the view
// draws it (transform_turned_at).
bounds_box box_outline_bounds(const float size[3], const float pos[3], float rot);
// The outline of a pyramid turned by any angle about its upright axis.
bounds_box pyramid_outline_bounds(const float size[3], const float pos[3]);
// The points x y z, x y z, ...; empty when there are none.
bounds_box points_bounds(const std::vector<float> &points);

// Not empty, and every corner a finite number.
bool bounds_finite(const bounds_box &b);
