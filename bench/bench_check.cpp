// The map check of the command line, timed as --check runs it: the quiet
// read of the map and the line scan of its text (check_map_file).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_world.h"
#include "app/app.h"
#include "world/world.h"
#include "editor/edit_widgets.h"
#include "geom/camera.h"
#include "world/check.h"

void bm_check(benchmark::State &state, int n)
{
    std::string path = bench_map_file(n);
    // The check starts from a fresh state, as a process of its own does: the
    // windows of the benchmark program stay as they were.
    app_state program = g;
    camera_state program_camera = camera;
    edit_widgets program_widgets = entrybox;
    size_t problems = 0;
    for (auto _ : state) {
        std::vector<map_problem> found;
        check_map_file(path, found);
        problems = found.size();
    }
    g = program;
    camera = program_camera;
    entrybox = program_widgets;
    state.counters["problems"] = double(problems);
}
