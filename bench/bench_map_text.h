// The benchmarks of the map as text (bench_map_text.cpp), registered by
// bench_main.cpp with its own way of opening a map.
#pragma once

struct bench_map_text_setup {
    void (*open_map)(int n);  // the map of n objects, as a user has it after opening it
    void (*forget_map)();     // the map opened is changed: the next open reads it again
};

void register_map_text_benchmarks(int n, const bench_map_text_setup &setup);
