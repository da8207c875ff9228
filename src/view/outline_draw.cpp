// The outlines the objects have of their own: the world square, the box-like
// objects (boxes, bases, teleporters, mesh boxes, zones) and the pyramids.
// Each routine chooses its colour first, then leaves out its lines when the
// walk allows it, else draws them in that colour.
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
