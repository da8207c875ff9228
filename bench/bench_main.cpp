// Wirestead's benchmarks: each figure beside the floor it is compared with,
// measured in the same run. Needs a display (run it through bench/run.sh,
// which starts a private X server).
//
// Names are "<figure>/<objects>[/<view>]"; bench/table.py turns the medians
// into the table of bench/README.md.
#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "bench_gtk.h"
#include "bench_list.h"
#include "bench_map_text.h"
#include "bench_clipboard.h"
#include "bench_crowded.h"
#include "bench_placing.h"
#include "bench_read.h"
#include "bench_runs.h"
#include "bench_save.h"
#include "bench_solid.h"
#include "bench_world.h"
#include "app/app.h"
// The hooks the benchmarks compare a redraw with.
#include "../tests/support/view_hooks.h"
#include "geom/geom.h"
#include "geom/placing.h"
#include "list/list.h"
#include "editor/editor.h"
#include "app/selection.h"
#include "world/read_file.h"
#include "world/selection_set.h"
#include "world/writer.h"
#include "world/edits.h"

namespace {

const int SIZES[] = {1000, 10000, 50000};
// A map of the world block alone: what every frame costs whatever the map.
const int EMPTY = 1;
const int LIST_SIZE = 50000;
// The map of meshes: this many meshes of MESH_FACES faces each.
const int MESHES = 2000;

// ---------------------------------------------------------------- the loaded map

// The generated maps: objects of every drawn type, or meshes only, or the
// first with materials named by its boxes.
enum map_kind { MIXED_MAP, MESH_MAP, MATERIAL_MAP };

int world_n = -1;
map_kind world_kind = MIXED_MAP;

std::string map_path(int n, map_kind kind)
{
    if (kind == MATERIAL_MAP)
        return bench_material_map_file(n);
    return kind == MESH_MAP ? bench_mesh_map_file(n) : bench_map_file(n);
}

// The program as a user has it after opening the map of n objects: objects
// read, every row listed, the list window shown, the start view.
void world_for(int n, map_kind kind = MIXED_MAP)
{
    if (world_n == n && world_kind == kind)
        return;
    g.state = ST_LOADING;
    // A new list for the new map, shown in the list window there is.
    GtkTreeModel *old_list = listbox.store;
    list_store_new();
    if (GtkWidget *tree = bench_list_view())
        gtk_tree_view_set_model(GTK_TREE_VIEW(tree), listbox.store);
    if (old_list)
        g_object_unref(old_list);
    clear_objects();
    read_map_file(map_path(n, kind));
    for (int i = 0; i <= doc.last; i++)
        list_append(i);
    list_window_new();
    g.state = ST_LOADED;
    picked.primary = 0;
    bench_arrange_windows();
    bench_settle();
    world_n = n;
    world_kind = kind;
}

enum view_kind { START_VIEW, ZOOMED_VIEW, FRAMED_VIEW };
const char *const view_names[] = {"start", "zoomed", "framed"};

// The start view; one zoomed in eight steps and tilted by 30 degrees, so
// that near objects are cut at the near plane and far ones clipped; or the
// whole map framed, as Home shows it, every object on screen.
void set_view(view_kind kind)
{
    camera.xform = transform_identity();
    view_init();
    if (kind == ZOOMED_VIEW) {
        for (int k = 0; k < 8; k++)
            view_zoom_in();
        for (int k = 0; k < 30; k++)
            view_rotate_up();
    }
    if (kind == FRAMED_VIEW)
        fit_map();
}

// ---------------------------------------------------------------- redraw

void bm_redraw(benchmark::State &state, int n, view_kind kind, map_kind map)
{
    world_for(n, map);
    set_view(kind);
    bench_settle();
    for (auto _ : state) {
        redraw_map();
        bench_sync_server();
    }
    state.counters["segments"] = redraw_map_maths();
    set_view(START_VIEW);
}

// The grid's share of a redraw: the same redraw with the grid of spacing
// shown (as the program starts) and hidden, at the view place sets.
void bm_redraw_grid(benchmark::State &state, int n, void (*place)(), double spacing, bool shown)
{
    world_for(n);
    place();
    grid.spacing = spacing;
    grid.shown = shown;
    bench_settle();
    for (auto _ : state) {
        redraw_map();
        bench_sync_server();
    }
    grid = grid_state();
    set_view(START_VIEW);
}

// The grid's worst case: the finest grid seen towards the horizon, zoomed in
// until its lines are just over 4 pixels apart in the middle, so that every
// line across the world square is in view, most of them bunched far off.
void horizon_view()
{
    set_view(START_VIEW);
    for (int k = 0; k < 75; k++)
        view_rotate_up();
    double apart = grid_apart(GRID_FINEST, float(doc.world_size), camera.xform);
    camera.xform = transform_compose(camera.xform, transform_scale(float(4.2 / apart)));
}

// The floor of a redraw: the same walk with every projection and clip, and no
// drawing.
void bm_redraw_maths(benchmark::State &state, int n, view_kind kind, map_kind map)
{
    world_for(n, map);
    set_view(kind);
    int segments = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(segments = redraw_map_maths());
    state.counters["segments"] = segments;
    set_view(START_VIEW);
}

// The first redraw after a load: the kept blocks' lines are read into their
// geometry there, once.
void bm_first_redraw(benchmark::State &state, int n, map_kind map)
{
    std::string path = map_path(n, map);
    world_n = -1;  // the objects read here have no rows
    set_view(START_VIEW);
    for (auto _ : state) {
        state.PauseTiming();
        g.state = ST_LOADING;
        clear_objects();
        read_map_file(path);
        g.state = ST_LOADED;
        bench_sync_server();
        state.ResumeTiming();
        redraw_map();
        bench_sync_server();
    }
    fflush(stdout);
}

// ---------------------------------------------------------------- keys

// A key press to the finished frame: the handler, every event and idle task it
// leaves behind, and the X server done drawing. Keys alternate with their
// opposite so that the view stays near the start view.
void bm_key(benchmark::State &state, int n, guint key, guint opposite, map_kind map)
{
    world_for(n, map);
    set_view(START_VIEW);
    if (key == GDK_n)
        select_object(doc.last - 1);
    bench_settle();
    bool forth = true;
    for (auto _ : state) {
        bench_send_key(forth ? key : opposite);
        bench_settle();
        forth = !forth;
    }
    set_view(START_VIEW);
}

// A key pressed at the start view, every time: Home (the whole map then
// shows) and "." (the selected object, one near the end of the map).
void bm_key_from_start(benchmark::State &state, int n, guint key)
{
    world_for(n);
    select_object(doc.last - 10);
    for (auto _ : state) {
        state.PauseTiming();
        set_view(START_VIEW);
        bench_settle();
        state.ResumeTiming();
        bench_send_key(key);
        bench_settle();
    }
    set_view(START_VIEW);
}

// Shift with Left, then with Right: panning a tenth of the window and back.
void bm_key_pan(benchmark::State &state, int n)
{
    world_for(n);
    set_view(START_VIEW);
    bench_settle();
    bool forth = true;
    for (auto _ : state) {
        bench_send_key(forth ? GDK_Left : GDK_Right, GDK_SHIFT_MASK);
        bench_settle();
        forth = !forth;
    }
    set_view(START_VIEW);
}

// A window point on the outline of a box near the end of the map, at the
// start view: a corner of its top.
bool outline_point(double &x, double &y)
{
    for (int i = doc.last; i >= 0; i--) {
        const map_object &o = *doc.objs[i];
        if (o.type != OBJ_BOX)
            continue;
        float corner[3] = {o.pos[0] + o.size[0], o.pos[1] + o.size[1], o.pos[2] + o.size[2]}, v[3];
        transform_apply(camera.xform, corner, v);
        int wx, wy;
        if (view_project_point(v, &wx, &wy) && wx > 20 && wx < 680 && wy > 20 && wy < 480) {
            x = wx;
            y = wy;
            return true;
        }
    }
    return false;
}

// A click on an outline to the finished frame: the objects near the pointer
// found, the object selected as n selects it, and the map redrawn.
void bm_click(benchmark::State &state, int n)
{
    world_for(n);
    set_view(START_VIEW);
    double x = 0, y = 0;
    if (!outline_point(x, y)) {
        state.SkipWithError("no box on screen");
        return;
    }
    bench_settle();
    for (auto _ : state) {
        bench_send_click(x, y);
        bench_settle();
    }
}

// Dragging: one move of the pointer with a button held to the finished
// frame, which is drawn once the move is handled. The left button turns and
// tilts, the middle one pans; the moves go eight one way and eight back, so
// that the view stays near the start view. Counters: the slowest frame of
// the run, and how many took longer than 16 ms.
void bm_drag(benchmark::State &state, int n, guint button)
{
    world_for(n);
    set_view(START_VIEW);
    bench_drag_frames(state, button, 350, 250, 6, 2);
    set_view(START_VIEW);
}

// The redraw at both views beside its floor: <figure>/<n>/<view> and
// <figure>_maths/<n>/<view>.
void register_redraws(const std::string &figure, int n, map_kind map)
{
    for (view_kind v : {START_VIEW, ZOOMED_VIEW, FRAMED_VIEW}) {
        std::string at = std::to_string(n) + "/" + view_names[v];
        bench_runs(benchmark::RegisterBenchmark((figure + "/" + at).c_str(), bm_redraw, n, v, map));
        bench_runs(benchmark::RegisterBenchmark((figure + "_maths/" + at).c_str(), bm_redraw_maths, n,
                                            v, map));
    }
}

// The redraw at every view, and the finest grid towards the horizon, with the
// grid shown and hidden: redraw_grid_shown/<n>/<view> and
// redraw_grid_hidden/<n>/<view>.
void register_grid_redraws(int n)
{
    struct {
        const char *name;
        void (*place)();
        double spacing;
    } views[] = {
        {"start", [] { set_view(START_VIEW); }, grid_state().spacing},
        {"zoomed", [] { set_view(ZOOMED_VIEW); }, grid_state().spacing},
        {"framed", [] { set_view(FRAMED_VIEW); }, grid_state().spacing},
        {"horizon", horizon_view, GRID_FINEST},
    };
    for (const auto &v : views)
        for (bool shown : {true, false}) {
            std::string name = std::string("redraw_grid_") + (shown ? "shown/" : "hidden/") +
                               std::to_string(n) + "/" + v.name;
            bench_runs(benchmark::RegisterBenchmark(name.c_str(), bm_redraw_grid, n, v.place,
                                                v.spacing, shown));
        }
}

void register_key(const std::string &figure, int n, guint key, guint opposite, map_kind map)
{
    bench_runs(benchmark::RegisterBenchmark((figure + "/" + std::to_string(n)).c_str(), bm_key, n, key,
                                        opposite, map));
}

// The new keys, a click and the drags at n objects. The drags report every
// run, so that the table can give the slowest frame of all.
void register_view_moves(int n)
{
    using benchmark::RegisterBenchmark;
    std::string s = std::to_string(n);
    bench_runs(RegisterBenchmark(("key_home/" + s).c_str(), bm_key_from_start, n, GDK_Home));
    bench_runs(RegisterBenchmark(("key_period/" + s).c_str(), bm_key_from_start, n, GDK_period));
    bench_runs(RegisterBenchmark(("key_pan/" + s).c_str(), bm_key_pan, n));
    bench_runs(RegisterBenchmark(("click/" + s).c_str(), bm_click, n));
    for (auto [name, button] : {std::pair{"drag_turn/", 1u}, {"drag_pan/", 2u}}) {
        benchmark::internal::Benchmark *b =
            RegisterBenchmark((name + s).c_str(), bm_drag, n, button);
        bench_runs(b, false);
    }
}

void register_all()
{
    // The reads leave objects that have no rows: the next world_for reads again.
    const bench_read_setup reading = {[](int count) { world_for(count); }, [] { world_n = -1; }};
    using benchmark::RegisterBenchmark;
    bench_runs(RegisterBenchmark("redraw/1/start", bm_redraw, EMPTY, START_VIEW, MIXED_MAP));
    bench_runs(RegisterBenchmark("redraw_maths/1/start", bm_redraw_maths, EMPTY, START_VIEW,
                             MIXED_MAP));
    // With no object but the world block, the difference is the grid alone.
    register_grid_redraws(EMPTY);
    for (int n : SIZES) {
        std::string s = std::to_string(n);
        register_redraws("redraw", n, MIXED_MAP);
        register_key("key_zoom", n, GDK_Up, GDK_Down, MIXED_MAP);
        register_key("key_turn", n, GDK_Left, GDK_Right, MIXED_MAP);
        register_key("key_n", n, GDK_n, GDK_b, MIXED_MAP);
        register_view_moves(n);
        register_placing_benchmarks(n, {[](int count) { world_for(count); },
                                        [] { set_view(START_VIEW); },
                                        [] { set_view(FRAMED_VIEW); }});
        if (n == LIST_SIZE) {
            register_grid_redraws(n);
            register_list_benchmarks(n, [](int count) { world_for(count); });
            register_map_text_benchmarks(n, {[](int count) { world_for(count); }, [] { world_n = -1; }});
        }
        register_save_benchmarks(n, {[](int count) { world_for(count); }});
        register_read_benchmarks(n, reading);
    }
    register_clipboard_benchmarks({[](int count) { world_for(count); }});
    register_crowded_benchmarks(LIST_SIZE, {[](int count) { world_for(count, MATERIAL_MAP); },
                                            [] { set_view(START_VIEW); },
                                            [] { set_view(FRAMED_VIEW); }});
    register_include_benchmarks(reading);
    register_redraws("redraw_meshes", MESHES, MESH_MAP);
    bench_runs(RegisterBenchmark(("first_redraw_meshes/" + std::to_string(MESHES)).c_str(),
                             bm_first_redraw, MESHES, MESH_MAP));
    register_key("key_zoom_meshes", MESHES, GDK_Up, GDK_Down, MESH_MAP);
    register_key("key_turn_meshes", MESHES, GDK_Left, GDK_Right, MESH_MAP);
    register_mesh_placing_benchmarks(MESHES, {[](int count) { world_for(count, MESH_MAP); },
                                              [] { set_view(START_VIEW); },
                                              [] { set_view(FRAMED_VIEW); }});
    register_solid_benchmarks({10000, 50000}, MESHES,
                              {[](int count) { world_for(count); }, [] { set_view(START_VIEW); },
                               [] { set_view(FRAMED_VIEW); }},
                              {[](int count) { world_for(count, MESH_MAP); },
                               [] { set_view(START_VIEW); }, [] { set_view(FRAMED_VIEW); }});
}

} // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Freed memory stays with the process, so that every run of a benchmark
    // finds the heap as the first run left it: the figures then measure the
    // code, not how often the kernel hands out fresh pages (which the load
    // probe, a fresh process, does include).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "no display\n");
        return 77;
    }
    // The log goes to /dev/null, line by line as the program writes it; the
    // benchmark's own report goes to standard error and to --benchmark_out.
    log_to_null();
    bench_start_program();
    register_all();
    benchmark::ConsoleReporter console;
    console.SetOutputStream(&std::cerr);
    console.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&console);
    benchmark::Shutdown();
    return 0;
}
