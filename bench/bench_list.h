// The benchmarks of the Object List and Object Edit (bench_list.cpp),
// registered by bench_main.cpp with its way of opening the map of n objects.
#pragma once

void register_list_benchmarks(int n, void (*open_map)(int n));
