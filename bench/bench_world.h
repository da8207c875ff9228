// What the benchmark programs share: generated maps on disk, the log sent
// where a user's terminal would not slow it, and a loaded program state.
#pragma once

#include <string>

#include "world/world.h"

namespace benchmark {
class State;
}

// The generated map of n objects, written once a run into the folder named by
// WIRESTEAD_BENCH_DIR (else /tmp/wirestead-bench); the same n always gives the
// same file.
std::string bench_map_file(int n);
// The same for the generated map of n meshes of MESH_FACES faces each.
constexpr int MESH_FACES = 50;
std::string bench_mesh_map_file(int n);

// Sends the program's log (standard output) to /dev/null until the matching
// log_restore. Standard output stays line-buffered, as the program sets it.
void log_to_null();
void log_restore();

// Nanoseconds of the monotonic clock.
long long now_ns();

// The peak resident set size of this process so far, in kilobytes.
long peak_rss_kb();

// --check of the map of n objects: check_map_file (bench_check.cpp). The
// objects it reads replace the loaded map's.
void bm_check(benchmark::State &state, int n);
