// Placing objects by hand at n objects: one move of the pointer during a drag
// of the selected box to the finished frame, at the start view and at the
// view Home gives, and a nudge key to the finished frame. Counters: the
// slowest frame of the run, and how many took longer than 16 ms.
#include "bench_placing.h"

#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_gtk.h"
#include "bench_runs.h"
#include "bench_world.h"
#include "app/app.h"
#include "geom/placing.h"
#include "view/view.h"
// The walk of a redraw without the drawing, the floor of a plan's redraw.
#include "../tests/support/view_hooks.h"
#include "app/selection.h"
#include "world/selection_set.h"
#include "world/shape_read.h"

namespace {

bench_map_setup setup;
bench_map_setup mesh_setup;  // the map of meshes

void open_at(int n, bool framed)
{
    setup.open_map(n);
    setup.start_view();
    if (framed)
        setup.framed_view();
}

// The window point of the world point (wx, wy, wz), if it has one.
bool window_point(float wx, float wy, float wz, double &x, double &y)
{
    float p[3] = {wx, wy, wz}, v[3];
    transform_apply(camera.xform, p, v);
    int px, py;
    if (!view_project_point(v, &px, &py))
        return false;
    x = px;
    y = py;
    return true;
}

// A box near the end of the map made large enough on screen that its edges
// lie far from its corners, selected; the window point of the middle of its
// front edge, where a press starts a move.
bool grab_point(double &x, double &y)
{
    for (int i = doc.last; i >= 0; i--) {
        map_object *o = doc.objs[i].get();
        if (!o || o->type != OBJ_BOX || o->deleted)
            continue;
        o->pos[0] = o->pos[1] = o->pos[2] = 0;
        o->size[0] = o->size[1] = 150;
        select_object(i);
        return window_point(0, -150, 0, x, y);
    }
    return false;
}

void report(benchmark::State &state, double worst, int slow)
{
    state.counters["worst_ms"] = worst;
    state.counters["over_16ms"] = slow;
}

void bm_drag_move(benchmark::State &state, int n, bool framed)
{
    open_at(n, framed);
    double x = 0, y = 0;
    if (!grab_point(x, y)) {
        state.SkipWithError("no box to grab");
        return;
    }
    bench_drag_frames(state, 1, x, y, 5, -3);
    setup.start_view();
}

// Alt+Right, then Alt+Left: a grid step and back, each its own undo step.
void bm_nudge(benchmark::State &state, int n, bool framed)
{
    open_at(n, framed);
    double x, y;
    if (!grab_point(x, y)) {
        state.SkipWithError("no box to nudge");
        return;
    }
    bench_settle();
    bool forth = true;
    double worst = 0;
    int slow = 0;
    for (auto _ : state) {
        long long t0 = now_ns();
        bench_send_key(forth ? GDK_Right : GDK_Left, GDK_MOD1_MASK);
        bench_settle();
        double frame_ms = double(now_ns() - t0) / 1e6;
        worst = std::max(worst, frame_ms);
        slow += frame_ms > 16;
        forth = !forth;
    }
    report(state, worst, slow);
    undo_clear();
    setup.start_view();
}

// Ctrl+A to the finished frame, then Esc (untimed) to start again.
void bm_select_all(benchmark::State &state, int n)
{
    open_at(n, false);
    bench_settle();
    for (auto _ : state) {
        bench_send_key(GDK_a, GDK_CONTROL_MASK);
        bench_settle();
        state.PauseTiming();
        bench_send_key(GDK_Escape);
        bench_settle();
        state.ResumeTiming();
    }
}

// Delete of every object with all selected, to the finished frame; and its
// undo, as a figure of its own.
void bm_delete_all(benchmark::State &state, int n, bool undo)
{
    open_at(n, false);
    bench_settle();
    for (auto _ : state) {
        state.PauseTiming();
        bench_send_key(GDK_a, GDK_CONTROL_MASK);
        bench_settle();
        if (!undo)
            state.ResumeTiming();
        bench_send_key(GDK_Delete);
        bench_settle();
        if (undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        bench_send_key(GDK_z, GDK_CONTROL_MASK);
        bench_settle();
        if (undo)
            state.PauseTiming();
        undo_clear();
        state.ResumeTiming();
    }
}

// A drag of the first `selected` objects together, each move to the frame.
void bm_drag_many(benchmark::State &state, int n, int selected)
{
    open_at(n, false);
    double x = 0, y = 0;
    if (!grab_point(x, y)) {
        state.SkipWithError("no box to grab");
        return;
    }
    std::vector<int> slots;
    for (int i = 0; i <= doc.last && int(slots.size()) < selected - 1; i++)
        if (doc.objs[i] && placeable(*doc.objs[i]) && i != picked.primary)
            slots.push_back(i);
    slots.push_back(picked.primary);
    select_slots(slots, picked.primary);
    bench_drag_frames(state, 1, x, y, 5, 0);
    undo_clear();
    select_object(0);
}

// The top plan of the whole map: a redraw, and its walk without drawing.
void bm_redraw_plan(benchmark::State &state, int n, bool maths)
{
    open_at(n, false);
    plan_view_show(PLAN_TOP);
    bench_settle();
    for (auto _ : state) {
        if (maths) {
            redraw_map_maths();
        } else {
            redraw_map();
            bench_sync_server();
        }
    }
    plan_view_leave();
    setup.start_view();
}

// A redraw of the four panes, each with its own camera.
void bm_redraw_panes(benchmark::State &state, int n)
{
    open_at(n, false);
    panes_toggle();
    bench_settle();
    for (auto _ : state) {
        redraw_map();
        bench_sync_server();
    }
    panes_toggle();
    bench_settle();
    setup.start_view();
}

// The last mesh of the map selected, and the window point of the first
// point of its outline, where a press starts a move.
bool grab_mesh(double &x, double &y)
{
    for (int i = doc.last; i >= 0; i--) {
        map_object *o = doc.objs[i].get();
        if (!o || o->type != OBJ_MESH || o->deleted)
            continue;
        kept_shape shape = read_kept_shape(o->lines.view());
        if (shape.points.size() < 3)
            continue;
        select_object(i);
        return window_point(shape.points[0], shape.points[1], shape.points[2], x, y);
    }
    return false;
}

// A drag of one mesh of the map of meshes: each frame rewrites its trailing
// shift, reads its outline again and redraws the map.
void bm_drag_mesh(benchmark::State &state, int n)
{
    mesh_setup.open_map(n);
    mesh_setup.start_view();
    double x = 0, y = 0;
    if (!grab_mesh(x, y)) {
        state.SkipWithError("no mesh to grab");
        return;
    }
    bench_drag_frames(state, 1, x, y, 5, -3);
    // The mesh back where it was: the runs of a benchmark must find it in the
    // window again, however far a run of another length left it.
    undo_step();
    undo_clear();
    mesh_setup.start_view();
}

} // namespace

void bench_drag_frames(benchmark::State &state, unsigned button, double x, double y, double dx,
                       double dy)
{
    bench_settle();
    unsigned held = button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON2_MASK;
    bench_send_button(GDK_BUTTON_PRESS, button, x, y);
    double worst = 0;
    int step = 0, slow = 0;
    for (auto _ : state) {
        long long t0 = now_ns();
        double way = (step++ / 8) % 2 ? -1 : 1;
        x += dx * way;
        y += dy * way;
        bench_send_motion(x, y, held);
        bench_settle();
        double frame_ms = double(now_ns() - t0) / 1e6;
        worst = std::max(worst, frame_ms);
        slow += frame_ms > 16;
    }
    bench_send_button(GDK_BUTTON_RELEASE, button, x, y);
    bench_settle();
    report(state, worst, slow);
}

void register_mesh_placing_benchmarks(int n, const bench_map_setup &s)
{
    mesh_setup = s;
    benchmark::internal::Benchmark *b =
        benchmark::RegisterBenchmark(("drag_mesh/" + std::to_string(n)).c_str(), bm_drag_mesh, n);
    bench_runs(b, false);
}

void register_placing_benchmarks(int n, const bench_map_setup &s)
{
    setup = s;
    std::string at = std::to_string(n);
    for (bool framed : {false, true}) {
        std::string view = framed ? "/framed" : "/start";
        for (auto [name, bm] : {std::pair{"drag_move/", bm_drag_move}, {"nudge/", bm_nudge}}) {
            benchmark::internal::Benchmark *b =
                benchmark::RegisterBenchmark((name + at + view).c_str(), bm, n, framed);
            bench_runs(b, false);
        }
    }
    bench_runs(benchmark::RegisterBenchmark(("redraw_plan/" + at + "/top").c_str(), bm_redraw_plan, n,
                                        false));
    bench_runs(benchmark::RegisterBenchmark(("redraw_plan_maths/" + at + "/top").c_str(),
                                        bm_redraw_plan, n, true));
    bench_runs(benchmark::RegisterBenchmark(("redraw_panes/" + at).c_str(), bm_redraw_panes, n));
    bench_runs(benchmark::RegisterBenchmark(("select_all/" + at).c_str(), bm_select_all, n));
    bench_runs(benchmark::RegisterBenchmark(("delete_all/" + at).c_str(), bm_delete_all, n, false));
    bench_runs(benchmark::RegisterBenchmark(("delete_all_undo/" + at).c_str(), bm_delete_all, n, true));
    if (n >= 10000) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
            ("drag_many/" + at + "/10000").c_str(), bm_drag_many, n, 10000);
        bench_runs(b, false);
    }
}
