// The benchmarks of placing objects by hand (bench_placing.cpp), registered by
// bench_main.cpp with its own ways of opening the map and setting the view.
#pragma once

struct bench_map_setup {
    void (*open_map)(int n);      // the map of n objects, as a user has it after opening it
    void (*start_view)();         // the view at the start
    void (*framed_view)();        // the view Home gives
};

void register_placing_benchmarks(int n, const bench_map_setup &setup);
