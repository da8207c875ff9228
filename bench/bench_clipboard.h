// The benchmarks of copy and paste as map text (bench_clipboard.cpp),
// registered by bench_main.cpp with its own way of opening a map.
#pragma once

struct bench_clipboard_setup {
    void (*open_map)(int n);  // the map of n objects, as a user has it after opening it
};

void register_clipboard_benchmarks(const bench_clipboard_setup &setup);
