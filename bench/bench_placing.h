// The benchmarks of placing objects by hand (bench_placing.cpp), registered by
// bench_main.cpp with its own ways of opening the map and setting the view.
#pragma once

namespace benchmark {
class State;
}

struct bench_map_setup {
    void (*open_map)(int n);      // the map of n objects, as a user has it after opening it
    void (*start_view)();         // the view at the start
    void (*framed_view)();        // the view Home gives
};

void register_placing_benchmarks(int n, const bench_map_setup &setup);
// A drag of one mesh in the map of n meshes.
void register_mesh_placing_benchmarks(int n, const bench_map_setup &setup);

// A drag with button from (x, y): each iteration one move of the pointer by
// (dx, dy), eight one way and eight back so that the view stays near where
// it was, to the finished frame. Counters: the slowest frame of the run, and
// how many took longer than 16 ms.
void bench_drag_frames(benchmark::State &state, unsigned button, double x, double y, double dx,
                       double dy);
