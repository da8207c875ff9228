// The benchmarks of reading a map (bench_read.cpp): the read beside its
// floor, the byte scan, the check, the records alone, the list's share of a
// load, and a map read through its include lines. Registered by
// bench_main.cpp with its own way of opening a map.
#pragma once

struct bench_read_setup {
    void (*open_map)(int n);  // the map of n objects, as a user has it after opening it
    void (*forget_map)();     // the objects a read leaves have no rows: open_map opens again
};

void register_read_benchmarks(int n, const bench_read_setup &setup);
void register_include_benchmarks(const bench_read_setup &setup);
