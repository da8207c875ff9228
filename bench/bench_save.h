// The benchmarks of a save (bench_save.cpp), registered by bench_main.cpp with
// its own way of opening a map.
#pragma once

struct bench_save_setup {
    void (*open_map)(int n);  // the map of n objects, as a user has it after opening it
};

void register_save_benchmarks(int n, const bench_save_setup &setup);
