// The solid view: w and View > Solid switch between the wireframe and the
// map's faces, the choice kept between runs. A redraw renders the faces
// (and the grid on the ground under them) through the GL with the very
// camera of the wireframe, reads the pixels back into its frame, and draws
// over them, as ever: the selected outlines, the corner squares, the links,
// the zones and the world's edge. A click picks the face under the pointer.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "view/render_batch.h"
#include "view/solid.h"
#include "view/view_app.h"
#include "world/change_notice.h"
#include "world/selection_set.h"

solid_view_state solid;

namespace {

const char CHOICES[] = "view", SOLID_KEY[] = "solid";

// The grid's lines of the redraw under way, for the GL.
solid_lines grid_lines;

void on_solid_change(const map_change &change)
{
    std::vector<int> slots;
    for (const changed_slot &c : change.slots)
        slots.push_back(c.slot);
    // A slot locked or unlocked takes its colours anew.
    slots.insert(slots.end(), change.seen_slots.begin(), change.seen_slots.end());
    scene_slots_changed(slots);
}

// The context, made the first time faces are wanted; where none can be made
// the view goes back to the wireframe and the status bar says why.
bool context_ready()
{
    if (solid.refused)
        return false;
    if (gl_ready(solid.why))
        return true;
    solid.refused = true;
    solid.on = 0;
    printf("solid view: %s\n", solid.why.c_str());
    status_message("Solid: " + solid.why + "; the view stays wireframe");
    return false;
}

// Column-major 4 x 4 of the rows r.
void by_columns(const double r[4][4], float out[16])
{
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            out[4 * col + row] = float(r[row][col]);
}

void normalise(double v[3])
{
    double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; k++)
        v[k] = len > 0 ? v[k] / len : (k == 2 ? 1 : 0);
}

// The view transform undone: world point i of view point v.
struct undone_view {
    double inverse[3][3];
    bool ok;
};

undone_view undo_view(const float *m)
{
    undone_view u{};
    double det = m[0] * (double(m[4]) * m[8] - double(m[5]) * m[7]) -
                 m[1] * (double(m[3]) * m[8] - double(m[5]) * m[6]) +
                 m[2] * (double(m[3]) * m[7] - double(m[4]) * m[6]);
    u.ok = std::isfinite(det) && det != 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            // The cofactor of (c, r), over the determinant.
            int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            double cof = double(m[3 * r1 + c1]) * m[3 * r2 + c2] - double(m[3 * r1 + c2]) * m[3 * r2 + c1];
            u.inverse[r][c] = u.ok ? cof / det : (r == c);
        }
    return u;
}

void apply_undone(const undone_view &u, const double v[3], double out[3])
{
    for (int r = 0; r < 3; r++)
        out[r] = u.inverse[r][0] * v[0] + u.inverse[r][1] * v[1] + u.inverse[r][2] * v[2];
}

// The depths of view space that hold every face and grid line: from lo to
// hi along the view's z.
void depth_span(double &lo, double &hi)
{
    bounds_box seen = transform_bounds(camera.xform, scene.bounds);
    lo = bounds_is_empty(seen) ? 0 : seen.lo[2];
    hi = bounds_is_empty(seen) ? 0 : seen.hi[2];
    for (size_t k = 2; k < grid_lines.points.size(); k += 3) {
        lo = std::min(lo, double(grid_lines.points[k]));
        hi = std::max(hi, double(grid_lines.points[k]));
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = -1e6;
        hi = 1e6;
    }
}

// The wireframe's projection as the GL's: window x = centre x + x, window y
// = centre y - y (the GL's rows counted from the top, as the frame's), with
// the perspective from the eye; the depth runs over what there is to see.
solid_camera camera_for(int w, int h)
{
    solid_camera c;
    const float *m = camera.xform.m;
    double ax = 2.0 / w, bx = 2.0 * camera.center_x / w - 1;
    double ay = -2.0 / h, by = 2.0 * camera.center_y / h - 1;
    double lo, hi, projection[4][4];
    depth_span(lo, hi);
    c.perspective = camera.perspective;
    c.mirrored = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]) < 0;
    if (camera.perspective) {
        double e = camera.eye[2];
        double n = std::max(1.0, (e - hi) * 0.999 - 0.01);
        double f = std::max(n * 2, (e - lo) * 1.001 + 1);
        const double clip[4][4] = {{ax, 0, -bx / e, bx},
                                   {0, ay, -by / e, by},
                                   {0, 0, -(f + n) / ((f - n) * e), (f + n) / (f - n) - 2 * f * n / ((f - n) * e)},
                                   {0, 0, -1 / e, 1}};
        std::copy(&clip[0][0], &clip[0][0] + 16, &projection[0][0]);
    } else {
        double margin = (hi - lo) * 0.01 + 1;
        lo -= margin;
        hi += margin;
        const double clip[4][4] = {{ax, 0, 0, bx},
                                   {0, ay, 0, by},
                                   {0, 0, -2 / (hi - lo), (hi + lo) / (hi - lo)},
                                   {0, 0, 0, 1}};
        std::copy(&clip[0][0], &clip[0][0] + 16, &projection[0][0]);
    }
    const double world_to_view[4][4] = {{m[0], m[1], m[2], m[9]},
                                        {m[3], m[4], m[5], m[10]},
                                        {m[6], m[7], m[8], m[11]},
                                        {0, 0, 0, 1}};
    double whole[4][4];
    for (int r = 0; r < 4; r++)
        for (int col = 0; col < 4; col++) {
            whole[r][col] = 0;
            for (int k = 0; k < 4; k++)
                whole[r][col] += projection[r][k] * world_to_view[k][col];
        }
    by_columns(whole, c.world_to_clip);
    by_columns(projection, c.view_to_clip);
    // The eye and the light in world space: the light comes from above and
    // a little behind the viewer.
    undone_view u = undo_view(m);
    const double eye_v[3] = {camera.eye[0] - m[9], camera.eye[1] - m[10], camera.eye[2] - m[11]};
    const double toward_v[3] = {0, 0, 1};
    double eye[3], toward[3], up_v[3] = {m[2], m[5], m[8]}, light_v[3], light[3];
    apply_undone(u, eye_v, eye);
    apply_undone(u, toward_v, toward);
    normalise(up_v);
    for (int k = 0; k < 3; k++)
        light_v[k] = up_v[k] + (k == 2 ? 0.5 : 0);
    apply_undone(u, light_v, light);
    normalise(light);
    normalise(toward);
    for (int k = 0; k < 3; k++) {
        c.eye[k] = float(eye[k]);
        c.to_viewer[k] = float(toward[k]);
        c.light[k] = float(light[k]);
    }
    return c;
}

unsigned background_of(GtkWidget *area)
{
    const GdkColor &c = area->style->bg[GTK_WIDGET_STATE(area)];
    return (unsigned(c.red >> 8) << 16) | (unsigned(c.green >> 8) << 8) | unsigned(c.blue >> 8);
}

// Renders the faces for the drawing area as the camera stands now; for a
// pick, the slots of the pixels too.
bool render_faces(GtkWidget *area, bool slots)
{
    if (!area || !solid_shown())
        return false;
    int w = std::max(1, area->allocation.width), h = std::max(1, area->allocation.height);
    gl_frame(w, h);
    scene_update();
    scene_cull(camera.xform, shown_rect());
    const std::vector<gl_run> *runs[STORE_COUNT];
    for (int k = 0; k < STORE_COUNT; k++)
        runs[k] = &scene_runs(k);
    gl_render(camera_for(w, h), background_of(area), grid_lines, scene.stores, runs, slots);
    return true;
}

} // namespace

void solid_remembered()
{
    listen_to_changes(on_solid_change);
    solid.on = view_app.remembered_choice(CHOICES, SOLID_KEY, false);
}

bool solid_shown()
{
    return solid.on && context_ready();
}

void solid_toggle()
{
    solid.on = !solid.on;
    if (solid.on && !context_ready())
        return;
    view_app.remember_choice(CHOICES, SOLID_KEY, solid.on);
    status_message(solid.on ? "solid faces" : "wireframe");
}

bool solid_hides_outline(int i, const map_object &o)
{
    return walk.faces_hide && has_faces(o) && !drawn_selected(i);
}

bool solid_grid_line(const float a[3], const float b[3], unsigned rgb)
{
    if (!walk.faces_hide || walk.maths_only || walk.picking)
        return false;
    uint32_t colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
    grid_lines.points.insert(grid_lines.points.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
    grid_lines.colours.insert(grid_lines.colours.end(), {colour, colour});
    return true;
}

void draw_solid_faces()
{
    GdkDrawable *frame = frame_drawable();
    GtkWidget *area = view.drawing_area;
    if (frame && walk.faces_hide && render_faces(area, false)) {
        static std::vector<unsigned char> pixels;
        gl_read_pixels(pixels);
        int w = std::max(1, area->allocation.width), h = std::max(1, area->allocation.height);
        gdk_draw_rgb_32_image(frame, area->style->fg_gc[GTK_STATE_NORMAL], 0, 0, w, h,
                              GDK_RGB_DITHER_NONE, pixels.data(), w * 4);
    }
    grid_lines.points.clear();
    grid_lines.colours.clear();
}

int solid_object_at(int x, int y)
{
    if (!render_faces(view.drawing_area, true))
        return -1;
    return gl_slot_at(x, y);
}
