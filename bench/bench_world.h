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
// Writes text as the file name in that folder; its path.
std::string bench_file(const std::string &name, const std::string &text);
// The same for the generated map of n meshes of MESH_FACES faces each.
constexpr int MESH_FACES = 50;
std::string bench_mesh_map_file(int n);
// The same for the generated map of n objects whose boxes name materials.
std::string bench_material_map_file(int n);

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

// Empties the object table, as before a read.
void clear_objects();

// Reads path into an empty table in every iteration, the log to where it
// goes; with_includes, the files of its include lines too, as load_map does.
void bench_read_map(benchmark::State &state, const std::string &path, bool with_includes);

// Opening a map whose blocks stand in INCLUDED_FILES files that its include
// lines read, 100000 lines in all, or the same blocks in one file
// (bench_includes.cpp): read_map_file and read_included_files, as load_map
// runs them. The objects read replace the loaded map's.
constexpr int INCLUDED_FILES = 13;
void bm_open_includes(benchmark::State &state, bool split);
// The objects both maps hold.
int include_bench_objects();
