// The outlines the objects have of their own: the world square, the box-like
// objects (boxes, bases, teleporters, mesh boxes, zones) and the pyramids.
// Each routine chooses its colour first, then leaves out its lines when the
// walk allows it, else draws them in that colour.
#include <cstdlib>

#include "view.h"

namespace {

// The four corners (x, y, h), (-x, y, h), (-x, -y, h), (x, -y, h) mapped by t
// and projected.
void rectangle(const Transform &t, float x, float y, float h, view_corner out[4])
{
    const float c[4][3] = {{x, y, h}, {-x, y, h}, {-x, -y, h}, {x, -y, h}};
    for (int k = 0; k < 4; k++) {
        float v[3];
        transform_apply(t, c[k], v);
        view_project_corner(v, out[k]);
    }
}

// The closed outline through four corners.
void draw_loop(const view_corner c[4], GdkGC *colour)
{
    for (int k = 0; k < 4; k++)
        draw_corner_line(c[k], c[(k + 1) % 4], colour);
}

bool all_inside(const view_corner c[4])
{
    return c[0].inside && c[1].inside && c[2].inside && c[3].inside;
}

bool same_segment(const int a[4], const int b[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// A line of one pixel or none between two corners: it colours its two ends
// only, and the loops through them colour those.
bool one_pixel_long(const view_corner &a, const view_corner &b)
{
    return std::abs(a.wx - b.wx) <= 1 && std::abs(a.wy - b.wy) <= 1;
}

// The twelve lines of a box all of whose corners are inside: each is drawn
// between its corners as they are, and small boxes, or boxes seen along their
// upright edges, cover the same pixels many times over. A line of the top
// that lands on the one below it, and an upright edge a pixel long, colour no
// pixel of their own.
void draw_box_inside(const view_corner bottom[4], const view_corner top[4], GdkGC *colour)
{
    int below[4][4], w[4];
    for (int k = 0; k < 4; k++) {
        view_corner_segment(bottom[k], bottom[(k + 1) % 4], below[k]);
        put_segment(below[k], colour);
    }
    for (int k = 0; k < 4; k++) {
        view_corner_segment(top[k], top[(k + 1) % 4], w);
        put_segment(w, colour, same_segment(w, below[k]));
    }
    for (int k = 0; k < 4; k++) {
        view_corner_segment(bottom[k], top[k], w);
        put_segment(w, colour, one_pixel_long(bottom[k], top[k]));
    }
}

} // namespace

void draw_world_square(float s, Transform m)
{
    GdkGC *colour = world_colour();
    walk.colour = colour;
    view_corner c[4];
    rectangle(m, s, s, 0, c);
    draw_loop(c, colour);
}

void draw_box_outline(int i, const float size[3], const float pos[3], Transform m)
{
    GdkGC *colour = box_colour(i);
    walk.colour = colour;
    if (render_skips(box_outline_bounds(size, pos), m))
        return;

    // Box-like objects are drawn unrotated, whatever their rot.
    Transform t = transform_compose(m, transform_translate(pos[0], pos[1], pos[2]));
    view_corner bottom[4], top[4];
    rectangle(t, size[0], size[1], 0, bottom);
    rectangle(t, size[0], size[1], size[2], top);
    if (all_inside(bottom) && all_inside(top)) {
        draw_box_inside(bottom, top, colour);
        return;
    }

    draw_loop(bottom, colour);
    draw_loop(top, colour);
    for (int k = 0; k < 4; k++)
        draw_corner_line(bottom[k], top[k], colour);
}

void draw_pyramid_outline(const float size[3], const float pos[3], float rot, int i,
                          Transform m)
{
    GdkGC *colour = pyramid_colour(i);
    walk.colour = colour;
    if (render_skips(pyramid_outline_bounds(size, pos), m))
        return;

    // Turned counter-clockwise, seen from above, by rot degrees about the
    // upright axis through pos.
    float angle = -rot * 0.017453292f;
    Transform t = transform_compose(
        m, transform_compose(transform_translate(pos[0], pos[1], pos[2]),
                             transform_rotate_z(angle)));
    view_corner base[4], apex;
    rectangle(t, size[0], size[1], 0, base);
    const float top[3] = {0, 0, size[2]};
    float v[3];
    transform_apply(t, top, v);
    view_project_corner(v, apex);

    draw_loop(base, colour);
    for (int k = 0; k < 4; k++)
        draw_corner_line(base[k], apex, colour);
}
