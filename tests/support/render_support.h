// Helpers for tests of the map drawing: one main window for the whole test
// binary, a fresh map in place, the segments and labels a redraw draws, and
// whole-frame pixel reads.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"
#include "view_hooks.h"
#include "geom/geom.h"
#include "geom/placing.h"

// Builds the main window once and waits for its first expose, which makes
// the drawing colours. Other top-level windows are moved off the main
// window, since with no window manager they all map at (0, 0).
inline void open_main_window()
{
    static bool built;
    if (!built) {
        reset_program();
        main_window_new();
        built = true;
    }
    pump_until([] { return view.gcs_ready == 1 && view_frame(); }, 5000);
    GList *windows = gtk_window_list_toplevels();
    for (GList *l = windows; l; l = l->next)
        if (GTK_WIDGET(l->data) != g.main_window)
            gtk_window_move(GTK_WINDOW(l->data), 760, 0);
    g_list_free(windows);
}

// An empty, loaded map with the start values of the view and every display
// toggle and nothing selected; the windows and the colours are kept.
inline void fresh_map()
{
    for (auto &slot : doc.objs)
        slot.reset();
    doc.last = -1;
    picked.primary = -1;
    doc.tail = text_piece();
    g.state = ST_LOADED;
    camera.xform = transform_identity();
    doc.world_size = 800;
    view.tele_color = 1;
    view.show_zones = 1;
    view.map_color = 0;
    view.show_links = 0;
    view_init();
}

// Tilted, turned and zoomed in, with whatever perspective the view has.
inline void turned_view()
{
    for (int k = 0; k < 25; k++)
        view_rotate_up();
    for (int k = 0; k < 10; k++)
        view_rotate_left();
    for (int k = 0; k < 4; k++)
        view_zoom_in();
}

// Resizes the main window and waits until the drawing area has the size.
inline bool resize_main_window(int w, int h)
{
    // The menu bar above the drawing area takes its own height.
    int bar = g.main_window->allocation.height - view.drawing_area->allocation.height;
    gtk_window_resize(GTK_WINDOW(g.main_window), w, h + bar);
    return pump_until([w, h] {
        return view.drawing_area->allocation.width == w && view.drawing_area->allocation.height == h;
    });
}

// Makes an object in the next slot, as a load would.
inline map_object &place_object(int type, std::array<float, 3> size = {10, 10, 10},
                                std::array<float, 3> pos = {0, 0, 0}, float rot = 0)
{
    doc.last++;
    new_object();
    map_object &o = *doc.objs[doc.last];
    o.type = type;
    for (int k = 0; k < 3; k++) {
        o.size[k] = size[k];
        o.pos[k] = pos[k];
    }
    o.rot = rot;
    return o;
}

// The next of a run of numbers from 0 to n - 1 that seed starts: the same run
// on every machine.
inline int next_below(uint32_t &seed, int n)
{
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
}

// One thing drawn: a segment (x1, y1, x2, y2) or a label (text at x1, y1).
struct drawn {
    bool label;
    GdkGC *gc;
    std::string text;
    std::array<int, 4> at;
};

inline std::vector<drawn> &drawn_log()
{
    static std::vector<drawn> log;
    return log;
}

// Everything that body draws, in order.
template <typename F> std::vector<drawn> record_drawing(F body)
{
    drawn_log().clear();
    render_record.segment = [](GdkGC *gc, int x1, int y1, int x2, int y2) {
        drawn_log().push_back({false, gc, "", {x1, y1, x2, y2}});
    };
    render_record.label = [](GdkGC *gc, const char *text, int x, int y) {
        drawn_log().push_back({true, gc, text, {x, y, 0, 0}});
    };
    body();
    render_record = render_recorder();
    return drawn_log();
}

// Fails the test where two drawings differ, item by item.
inline void expect_same_drawing(const std::vector<drawn> &got, const std::vector<drawn> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); k++) {
        SCOPED_TRACE("item " + std::to_string(k));
        EXPECT_EQ(got[k].label, want[k].label);
        EXPECT_EQ(got[k].gc, want[k].gc);
        EXPECT_EQ(got[k].text, want[k].text);
        EXPECT_EQ(got[k].at, want[k].at);
    }
}

inline std::vector<drawn> record_redraw()
{
    return record_drawing([] { redraw_map(); });
}

// The view-space segment p1-p2 as the window segment it is drawn as.
inline drawn window_segment(GdkGC *gc, std::array<float, 3> p1, std::array<float, 3> p2)
{
    drawn d = {false, gc, "", {0, 0, 0, 0}};
    if (!view_project_segment(p1.data(), p2.data(), d.at.data()))
        d.gc = nullptr;
    return d;
}

// The twelve edges of a box outline from its view-space corners at the
// bottom (b) and the top (t), in drawing order.
inline std::vector<drawn> box_edges(GdkGC *gc, const std::array<float, 3> b[4],
                                    const std::array<float, 3> t[4])
{
    std::vector<drawn> out;
    for (int k = 0; k < 4; k++)
        out.push_back(window_segment(gc, b[k], b[(k + 1) % 4]));
    for (int k = 0; k < 4; k++)
        out.push_back(window_segment(gc, t[k], t[(k + 1) % 4]));
    for (int k = 0; k < 4; k++)
        out.push_back(window_segment(gc, b[k], t[k]));
    return out;
}

inline unsigned colour_rgb(const GdkColor &c)
{
    return (unsigned(c.red >> 8) << 16) | (unsigned(c.green >> 8) << 8) | unsigned(c.blue >> 8);
}

inline unsigned fg_rgb()
{
    return colour_rgb(view.drawing_area->style->fg[GTK_STATE_NORMAL]);
}

inline unsigned bg_rgb()
{
    return colour_rgb(view.drawing_area->style->bg[GTK_WIDGET_STATE(view.drawing_area)]);
}

// The colour of one pixel of the last frame drawn.
inline unsigned frame_pixel(int x, int y)
{
    return pixel_at(GDK_DRAWABLE(view_frame()), x, y);
}

// Every pixel of a drawable as packed RGB bytes, row by row.
inline std::string all_pixels(GdkDrawable *d, int w, int h)
{
    GdkPixbuf *pb = gdk_pixbuf_get_from_drawable(nullptr, d, nullptr, 0, 0, 0, 0, w, h);
    if (!pb)
        return "";
    std::string out;
    const guchar *p = gdk_pixbuf_get_pixels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb), n = gdk_pixbuf_get_n_channels(pb);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            out.append(reinterpret_cast<const char *>(p + y * stride + x * n), 3);
    g_object_unref(pb);
    return out;
}

// The corner handles of the selected object, which a redraw draws over
// everything and tells no recorder: a square of HANDLE_PIXELS at each corner,
// in the colour the object's outline takes.
inline void draw_selected_handles(GdkPixmap *pix)
{
    const map_object *o = live_object(picked.primary);
    if (!o || !sizeable(*o))
        return;
    int how = object_drawing(*o);
    GdkGC *gc = how == DRAW_BOX       ? box_colour(picked.primary)
                : how == DRAW_PYRAMID ? pyramid_colour(picked.primary)
                : how == DRAW_KEPT    ? kept_block_colour(picked.primary)
                                      : nullptr;
    for (const corner_handle &h : corner_handles(*o)) {
        float p[3] = {float(h.at[0]), float(h.at[1]), float(h.at[2])};
        transform_apply(camera.xform, p, p);
        int x, y;
        if (gc && view_project_point(p, &x, &y))
            gdk_draw_rectangle(pix, gc, TRUE, x - HANDLE_PIXELS / 2, y - HANDLE_PIXELS / 2,
                               HANDLE_PIXELS, HANDLE_PIXELS);
    }
}

// Replays what a redraw drew into a new pixmap the size of the frame, one
// gdk_draw_line per segment, or with the segments grouped by gc, and the
// selected object's handles over them; over the background, or over a copy
// of the picture under (the grid's own frame).
inline GdkPixmap *replay(const std::vector<drawn> &items, bool grouped,
                         GdkPixmap *under = nullptr)
{
    GtkWidget *area = view.drawing_area;
    int w, h;
    gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
    GdkPixmap *pix = gdk_pixmap_new(area->window, w, h, -1);
    if (under)
        gdk_draw_drawable(pix, area->style->fg_gc[GTK_STATE_NORMAL], under, 0, 0, 0, 0, w, h);
    else
        gdk_draw_rectangle(pix, area->style->bg_gc[GTK_WIDGET_STATE(area)], TRUE, 0, 0, w, h);
    std::vector<drawn> order = items;
    if (grouped)
        std::stable_sort(order.begin(), order.end(),
                         [](const drawn &a, const drawn &b) { return a.gc < b.gc; });
    for (const drawn &d : order) {
        if (d.label) {
            PangoLayout *layout = gtk_widget_create_pango_layout(area, d.text.c_str());
            gdk_draw_layout(pix, d.gc, d.at[0], d.at[1], layout);
            g_object_unref(layout);
        } else {
            gdk_draw_line(pix, d.gc, d.at[0], d.at[1], d.at[2], d.at[3]);
        }
    }
    draw_selected_handles(pix);
    return pix;
}

// Whether the frame is exactly what drawing items one by one gives, in their
// order or grouped by gc, over the background or the picture under.
inline bool frame_is_replay(const std::vector<drawn> &items, bool grouped,
                            GdkPixmap *under = nullptr)
{
    int w, h;
    gdk_drawable_get_size(GDK_DRAWABLE(view_frame()), &w, &h);
    GdkPixmap *replayed = replay(items, grouped, under);
    bool same = all_pixels(GDK_DRAWABLE(view_frame()), w, h) ==
                all_pixels(GDK_DRAWABLE(replayed), w, h);
    g_object_unref(replayed);
    return same;
}

inline void expect_frame_is_replay(const std::vector<drawn> &items)
{
    EXPECT_TRUE(frame_is_replay(items, false));
}

// The labels, and the segments that reach the frame of the drawing area:
// what decides its pixels. A line wholly outside the frame colours none, and
// the redraw leaves out the objects all of whose lines would be such.
inline std::vector<drawn> reaching_window(const std::vector<drawn> &items)
{
    int w = view.drawing_area->allocation.width, h = view.drawing_area->allocation.height;
    std::vector<drawn> out;
    for (const drawn &d : items) {
        const auto &a = d.at;
        bool reaches = std::max(a[0], a[2]) >= 0 && std::min(a[0], a[2]) < w &&
                       std::max(a[1], a[3]) >= 0 && std::min(a[1], a[3]) < h;
        if (d.label || reaches)
            out.push_back(d);
    }
    return out;
}

inline size_t segments_in(const std::vector<drawn> &items)
{
    size_t n = 0;
    for (const drawn &d : items)
        n += !d.label;
    return n;
}

// The name of one of the drawing colours, "other" for any other gc.
inline const char *gc_name(GdkGC *gc)
{
    const std::pair<GdkGC *, const char *> names[] = {
        {view.gc_red, "red"},       {view.gc_green, "green"},   {view.gc_blue, "blue"},
        {view.gc_purple, "purple"}, {view.gc_yellow, "yellow"}, {view.gc_orange, "orange"},
        {view.gc_dim, "dim"},       {view.gc_fg, "fg"},         {view.gc_locked, "locked"},
    };
    for (auto [known, name] : names)
        if (gc == known)
            return name;
    return "other";
}

// A drawing as text, one line for each segment ("red 1 2 3 4") and label
// ("label fg 3 at 5 6"), in drawing order.
inline std::string drawing_text(const std::vector<drawn> &items)
{
    std::string out;
    char buf[160];
    for (const drawn &d : items) {
        if (d.label)
            snprintf(buf, sizeof buf, "label %s %s at %d %d\n", gc_name(d.gc), d.text.c_str(),
                     d.at[0], d.at[1]);
        else
            snprintf(buf, sizeof buf, "%s %d %d %d %d\n", gc_name(d.gc), d.at[0], d.at[1],
                     d.at[2], d.at[3]);
        out += buf;
    }
    return out;
}

// The window pixel where the view as it stands draws the world point.
inline std::pair<int, int> window_point_of(float x, float y, float z)
{
    float p[3] = {x, y, z};
    transform_apply(camera.xform, p, p);
    int wx = -1, wy = -1;
    view_project_point(p, &wx, &wy);
    return {wx, wy};
}
