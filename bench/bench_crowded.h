// The benchmarks of working in a crowded map (bench_crowded.cpp): hiding and
// showing, and Select Same, registered by bench_main.cpp with its way of
// opening the map of boxes that name materials.
#pragma once

#include "bench_placing.h"

void register_crowded_benchmarks(int n, const bench_map_setup &setup);
