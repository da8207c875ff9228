// Painting the map: the background, the world square and a wireframe for
// every object the view shows, each in the colour its rules give.
//
// A redraw paints into an off-screen frame of the drawing area's size and
// copies it to the window once at the end, so no half-drawn picture is ever
// seen. Segments go out in batches: each run of consecutive segments of one
// gc becomes one gdk_draw_segments call. The runs keep the drawing order, so
// the pixels are those of one line call per segment and, where lines cross,
// the later object's colour ends on top. The selected object comes after all
// others, so that nothing hides it.
//
// An object whose bounds lie wholly outside the window is left out before any
// of its lines is projected: none of them could reach a pixel of the frame.
// It still chooses its colour, which the labels of a link after it take.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "wirestead.h"

render_recorder render_record;
bool render_culling = true;

namespace {

// The frame being painted while a redraw is under way, else nullptr.
GdkDrawable *target;
GdkPixmap *frame;
int frame_w, frame_h;

// While set, a redraw only works out its segments: every projection, clip and
// colour choice is made, nothing is drawn (redraw_map_maths).
bool maths_only;
int maths_segments;

// The rectangle outside which an object is left out: the part of the clip
// rectangle that the window shows, or the few pixels around the point that
// objects_at looks at.
view_rect cull_rect;
// Set while the walk passes the selected object in its place: it chooses its
// colour there and is drawn at the end.
bool colour_only;
// The object whose lines are being walked, -1 for the world square and the
// shapes among the top-level lines.
int walk_slot = -1;

// While objects_at walks the map: the point and radius it looks at, and the
// squared distance of each object's nearest segment within it.
bool picking;
double pick_x, pick_y, pick_r2;
std::map<int, double> picked;

// The squared distance from the pick point to the window segment w.
double pick_distance2(const int w[4])
{
    double ax = w[0], ay = w[1], dx = w[2] - ax, dy = w[3] - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((pick_x - ax) * dx + (pick_y - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = ax + t * dx - pick_x, ey = ay + t * dy - pick_y;
    return ex * ex + ey * ey;
}

void pick_segment(const int w[4])
{
    if (walk_slot < 0)
        return;
    double d2 = pick_distance2(w);
    if (d2 > pick_r2)
        return;
    auto [at, added] = picked.emplace(walk_slot, d2);
    if (!added)
        at->second = std::min(at->second, d2);
}

constexpr int BATCH_MAX = 4096;
GdkSegment batch[BATCH_MAX];
int batch_n;
GdkGC *batch_gc;

void flush_batch()
{
    if (batch_n > 0 && target)
        gdk_draw_segments(target, batch_gc, batch, batch_n);
    batch_n = 0;
}

// The one drawing step of every line. Outside a redraw (a routine called on
// its own) the line goes straight to the window, unbatched.
void put_segment(const int w[4])
{
    if (render_record.segment)
        render_record.segment(g.gc, w[0], w[1], w[2], w[3]);
    if (picking)
        pick_segment(w);
    if (maths_only) {
        maths_segments++;
        return;
    }
    if (!g.gc)
        return;
    if (target) {
        if (batch_n == BATCH_MAX || g.gc != batch_gc) {
            flush_batch();
            batch_gc = g.gc;
        }
        batch[batch_n++] = GdkSegment{w[0], w[1], w[2], w[3]};
    } else if (g.drawing_area && g.drawing_area->window) {
        gdk_draw_line(g.drawing_area->window, g.gc, w[0], w[1], w[2], w[3]);
    }
}

// The frame for the drawing area's current size, remade when the size changes.
GdkPixmap *frame_for(GtkWidget *area)
{
    int w = std::max(1, area->allocation.width);
    int h = std::max(1, area->allocation.height);
    if (frame && (w != frame_w || h != frame_h)) {
        g_object_unref(frame);
        frame = nullptr;
    }
    if (!frame) {
        frame = gdk_pixmap_new(area->window, w, h, -1);
        frame_w = w;
        frame_h = h;
    }
    return frame;
}

const map_object *object_at(int i)
{
    if (i < 0 || i >= MAX_OBJECTS)
        return nullptr;
    return objs[i].get();
}

int last_slot()
{
    return std::min(g.last, MAX_OBJECTS - 1);
}

// Set while a redraw is under way; its first link builds the link index.
bool in_redraw;
bool links_indexed;

GdkGC *base_gc(int team)
{
    switch (team) {
    case 1: return g.gc_red;
    case 2: return g.gc_green;
    case 3: return g.gc_blue;
    default: return g.gc_purple;
    }
}

GdkGC *box_gc(int i, int type)
{
    if (type == OBJ_BASE)
        return base_gc(objs[i]->base_color);
    if (type == OBJ_TELEPORTER && g.tele_color)
        return g.gc_yellow;
    if (type == OBJ_ZONE && g.tele_color && g.show_zones)
        return g.gc_orange;
    if (g.map_color || i == g.selected)
        return g.gc_red;
    return g.gc_fg;
}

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
void draw_loop(const view_corner c[4])
{
    for (int k = 0; k < 4; k++)
        draw_corner_line(c[k], c[(k + 1) % 4]);
}

void draw_object(int i, const map_object &o)
{
    switch (object_drawing(o)) {
    case DRAW_BOX:
        draw_box_outline(i, o.size, o.pos, g.xform);
        break;
    case DRAW_PYRAMID:
        draw_pyramid_outline(o.size, o.pos, o.rot, i, g.xform);
        break;
    case DRAW_LINK:
        draw_link(i, g.xform);
        break;
    case DRAW_KEPT:
        // Meshes, groups, arcs, cones, spheres: the blocks kept as text.
        draw_kept_block(i, g.xform);
        break;
    default:
        break;
    }
}

const map_object *live_object(int i)
{
    const map_object *o = i <= last_slot() ? object_at(i) : nullptr;
    return o && !o->deleted ? o : nullptr;
}

void draw_objects()
{
    shape_walk_start();
    for (int i = 0; i <= last_slot(); i++) {
        const map_object *o = live_object(i);
        if (!o)
            continue;
        walk_slot = i;
        colour_only = i == g.selected;
        draw_object(i, *o);
        colour_only = false;
    }
    walk_slot = -1;
    if (const map_object *o = live_object(g.selected)) {
        walk_slot = g.selected;
        draw_object(g.selected, *o);
        walk_slot = -1;
    }
    shape_walk_end();
}

// Every redraw looks from the same eye, whatever a caller left in view.eye.
void place_eye()
{
    view.eye[0] = 0;
    view.eye[1] = 0;
    view.eye[2] = 800;
}

// The part of the clip rectangle that the drawing area shows, and two pixels
// more on each side: no line drawn outside it reaches a pixel of the frame.
view_rect shown_rect()
{
    view_rect r = view_clip_rect();
    GtkWidget *area = g.drawing_area;
    if (!area)
        return r;
    float left = -float(view.center_x), top = float(view.center_y);
    float right = left + float(std::max(1, area->allocation.width));
    float bottom = top - float(std::max(1, area->allocation.height));
    const float margin = 2;
    r.x_min = std::max(r.x_min, left - margin);
    r.x_max = std::min(r.x_max, right + margin);
    r.y_min = std::max(r.y_min, bottom - margin);
    r.y_max = std::min(r.y_max, top + margin);
    return r;
}

// The world square and, once a map is there, its objects: the walk that a
// redraw draws and that redraw_map_maths only works out.
void walk_map()
{
    links_indexed = false;
    if (!picking)
        cull_rect = shown_rect();
    draw_world_square(float(g.world_size), g.xform);
    if (g.state >= ST_LOADED)
        draw_objects();
}

} // namespace

GdkPixmap *view_frame()
{
    return frame;
}

int object_drawing(const map_object &o)
{
    switch (o.type) {
    case OBJ_ZONE:
        return g.show_zones ? DRAW_BOX : DRAW_NONE;
    case OBJ_BOX:
    case OBJ_BASE:
    case OBJ_TELEPORTER:
    case OBJ_MESHBOX:
        return DRAW_BOX;
    case OBJ_PYRAMID:
    case OBJ_MESHPYR:
        return DRAW_PYRAMID;
    case OBJ_LINK:
        return g.show_links ? DRAW_LINK : DRAW_NONE;
    default:
        return o.block_lines.empty() ? DRAW_NONE : DRAW_KEPT;
    }
}

bool render_skips(const bounds_box &b, const Transform &m)
{
    if (colour_only)
        return true;
    if (!render_culling)
        return false;
    // A routine called on its own, outside a walk, keeps to the clip rectangle.
    view_rect rect = in_redraw ? cull_rect : view_clip_rect();
    return view_box_outside(m, b, rect);
}

void redraw_map()
{
    place_eye();
    GtkWidget *area = g.drawing_area;
    if (in_redraw || !area || !GTK_WIDGET_REALIZED(area) || !g.gcs_ready)
        return;

    // The style's own gc; looked up again in case the style was replaced
    // since the last expose.
    g.gc_fg = area->style->fg_gc[GTK_STATE_NORMAL];
    target = frame_for(area);
    in_redraw = true;
    batch_n = 0;

    gdk_draw_rectangle(target, area->style->bg_gc[GTK_WIDGET_STATE(area)], TRUE, 0, 0,
                       frame_w, frame_h);
    walk_map();
    flush_batch();

    in_redraw = false;
    target = nullptr;
    gdk_draw_drawable(area->window, area->style->fg_gc[GTK_STATE_NORMAL], frame, 0, 0, 0, 0,
                      frame_w, frame_h);
}

std::vector<int> objects_at(int x, int y, int radius)
{
    place_eye();
    if (in_redraw)
        return {};
    in_redraw = true;
    maths_only = true;
    picking = true;
    pick_x = x;
    pick_y = y;
    pick_r2 = double(radius) * radius;
    picked.clear();
    // Only the objects near the point need their lines worked out: the
    // window point (x, y) is the view point (x - center_x, center_y - y).
    float reach = float(radius) + 2;
    float vx = float(x - view.center_x), vy = float(view.center_y - y);
    cull_rect = view_rect{vx - reach, vx + reach, vy - reach, vy + reach};
    walk_map();
    picking = false;
    maths_only = false;
    in_redraw = false;

    std::vector<std::pair<double, int>> near;
    for (auto [slot, d2] : picked)
        near.emplace_back(d2, slot);
    std::sort(near.begin(), near.end());
    std::vector<int> out;
    for (auto [d2, slot] : near)
        out.push_back(slot);
    return out;
}

int redraw_map_maths()
{
    place_eye();
    if (in_redraw)
        return 0;
    in_redraw = true;
    maths_only = true;
    maths_segments = 0;
    walk_map();
    maths_only = false;
    in_redraw = false;
    return maths_segments;
}

void draw_view_line(const float p1[3], const float p2[3])
{
    int w[4];
    if (view_project_segment(p1, p2, w))
        put_segment(w);
}

void draw_corner_line(const view_corner &a, const view_corner &b)
{
    int w[4];
    if (view_corner_segment(a, b, w))
        put_segment(w);
}

void draw_world_square(float s, Transform m)
{
    g.gc = g.gc_fg;
    view_corner c[4];
    rectangle(m, s, s, 0, c);
    draw_loop(c);
}

void draw_box_outline(int i, const float size[3], const float pos[3], Transform m)
{
    const map_object *o = object_at(i);
    g.gc = o ? box_gc(i, o->type) : (g.map_color || i == g.selected ? g.gc_red : g.gc_fg);
    if (render_skips(box_outline_bounds(size, pos), m))
        return;

    // Box-like objects are drawn unrotated, whatever their rot.
    Transform t = transform_compose(m, transform_translate(pos[0], pos[1], pos[2]));
    view_corner bottom[4], top[4];
    rectangle(t, size[0], size[1], 0, bottom);
    rectangle(t, size[0], size[1], size[2], top);

    draw_loop(bottom);
    draw_loop(top);
    for (int k = 0; k < 4; k++)
        draw_corner_line(bottom[k], top[k]);
}

void draw_pyramid_outline(const float size[3], const float pos[3], float rot, int i,
                          Transform m)
{
    if (g.map_color)
        g.gc = g.gc_blue;
    else if (i == g.selected)
        g.gc = g.gc_red;
    else
        g.gc = g.gc_fg;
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

    draw_loop(base);
    for (int k = 0; k < 4; k++)
        draw_corner_line(base[k], apex);
}

void draw_link(int i, Transform m)
{
    const map_object *link = object_at(i);
    if (!link)
        return;
    // A link's lines are few: it is never left out, only passed in its place
    // when selected, where it leaves the colour of its line.
    if (colour_only) {
        g.gc = g.gc_red;
        return;
    }
    // The labels are drawn in whatever gc the previous object left current.
    float p[3], q[3];
    bool joined = link_ends(*link, m, !in_redraw || !links_indexed, p, q);
    links_indexed = true;
    g.gc = g.gc_red;
    // A link that names no teleporter at one end has nothing to join.
    if (joined)
        draw_view_line(p, q);
}

void draw_view_label(char *text, const float p[3])
{
    int x, y;
    if (view_project_point(p, &x, &y)) {
        const char *shown = text ? text : "";
        if (render_record.label)
            render_record.label(g.gc, shown, x, y);
        GdkDrawable *d = target ? target : (g.drawing_area ? g.drawing_area->window : nullptr);
        if (maths_only)
            d = nullptr;
        if (d && g.gc) {
            flush_batch();
            PangoLayout *layout = gtk_widget_create_pango_layout(g.drawing_area, shown);
            gdk_draw_layout(d, g.gc, x, y, layout);
            g_object_unref(layout);
        }
    }
    g_free(text);
}
