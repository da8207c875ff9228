// The solid view's benchmarks: a frame of faces to the finished pixels (the
// GL's render, the read back, the outlines over it and the X server done), at
// the start view and the view Home gives; a drag that turns the view and one
// that moves the selected box, each frame; and the switch by w, from the
// wireframe to the faces and back, with the faces already sent and with
// every slot's faces to send first. Run with LP_NUM_THREADS=2 (bench/run.sh
// sets it) for a small machine's software renderer.
#include "bench_solid.h"

#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "app/selection.h"
#include "bench_gtk.h"
#include "bench_placing.h"
#include "bench_runs.h"
#include "view/solid.h"

namespace {

bench_map_setup mixed, meshes;

// The solid view on, with its faces sent, as after a first w.
bool solid_on(benchmark::State &state)
{
    if (!solid.on)
        solid_toggle();
    if (!solid_shown()) {
        state.SkipWithError(("no GL context: " + solid.why).c_str());
        return false;
    }
    redraw_map();
    bench_settle();
    return true;
}

void solid_off()
{
    if (solid.on)
        solid_toggle();
}

const bench_map_setup &setup_for(bool mesh_map)
{
    return mesh_map ? meshes : mixed;
}

void bm_solid_redraw(benchmark::State &state, int n, bool mesh_map, bool framed)
{
    const bench_map_setup &s = setup_for(mesh_map);
    s.open_map(n);
    s.start_view();
    if (framed)
        s.framed_view();
    if (!solid_on(state))
        return;
    for (auto _ : state) {
        redraw_map();
        bench_sync_server();
    }
    solid_off();
    s.start_view();
}

// A turn of the view with the left button held, each move to its frame.
void bm_solid_drag_turn(benchmark::State &state, int n, bool mesh_map)
{
    const bench_map_setup &s = setup_for(mesh_map);
    s.open_map(n);
    s.start_view();
    if (!solid_on(state))
        return;
    bench_drag_frames(state, 1, 350, 250, 6, 2);
    solid_off();
    s.start_view();
}

// The last box of the map made wide and selected; a drag from the middle of
// its top moves it, each move sending its faces again.
void bm_solid_drag_move(benchmark::State &state, int n)
{
    mixed.open_map(n);
    mixed.start_view();
    int box = -1;
    for (int i = doc.last; i >= 0 && box < 0; i--)
        if (doc.objs[i] && doc.objs[i]->type == OBJ_BOX && !doc.objs[i]->deleted)
            box = i;
    if (box < 0 || !solid_on(state)) {
        state.SkipWithError("no box to drag");
        return;
    }
    map_object &o = *doc.objs[box];
    o.pos[0] = o.pos[1] = o.pos[2] = 0;
    o.size[0] = o.size[1] = 150;
    o.size[2] = 1000;
    select_object(box);
    bench_settle();
    float top[3] = {0, 0, 1000}, v[3];
    transform_apply(camera.xform, top, v);
    int x = 0, y = 0;
    view_project_point(v, &x, &y);
    bench_drag_frames(state, 1, x, y, 5, -3);
    solid_off();
}

// w to the finished frame, from the wireframe to the faces and back again;
// cold, every slot's faces are made and sent first, as after opening a map.
void bm_solid_switch(benchmark::State &state, int n, bool cold)
{
    mixed.open_map(n);
    mixed.start_view();
    if (!solid_on(state))
        return;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            solid_off();
            redraw_map();
            scene_forget();
            bench_settle();
            state.ResumeTiming();
        }
        bench_send_key('w');
        bench_settle();
    }
    solid_off();
    redraw_map();
    bench_settle();
}

} // namespace

void register_solid_benchmarks(const std::vector<int> &sizes, int mesh_count,
                               const bench_map_setup &mixed_map, const bench_map_setup &mesh_map)
{
    using benchmark::RegisterBenchmark;
    mixed = mixed_map;
    meshes = mesh_map;
    std::string at = std::to_string(mesh_count);
    for (bool framed : {false, true})
        bench_runs(RegisterBenchmark(("solid_redraw_meshes/" + at + (framed ? "/framed" : "/start")).c_str(),
                                 bm_solid_redraw, mesh_count, true, framed));
    auto every_run = [](benchmark::internal::Benchmark *b) {
        bench_runs(b, false);
    };
    every_run(RegisterBenchmark(("solid_drag_turn_meshes/" + at).c_str(), bm_solid_drag_turn,
                                mesh_count, true));
    for (int n : sizes) {
        at = std::to_string(n);
        for (bool framed : {false, true})
            bench_runs(RegisterBenchmark(("solid_redraw/" + at + (framed ? "/framed" : "/start")).c_str(),
                                     bm_solid_redraw, n, false, framed));
        every_run(RegisterBenchmark(("solid_drag_turn/" + at).c_str(), bm_solid_drag_turn, n, false));
        every_run(RegisterBenchmark(("solid_drag_move/" + at).c_str(), bm_solid_drag_move, n));
        bench_runs(RegisterBenchmark(("solid_switch/" + at).c_str(), bm_solid_switch, n, false));
        bench_runs(RegisterBenchmark(("solid_switch_cold/" + at).c_str(), bm_solid_switch, n, true));
    }
}
