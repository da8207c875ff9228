// The solid view's benchmarks (bench_solid.cpp), registered by bench_main.cpp
// with its ways of opening the maps and setting the view.
#pragma once

#include <vector>

#include "bench_placing.h"

// The maps of each of sizes objects, and the map of mesh_count meshes.
void register_solid_benchmarks(const std::vector<int> &sizes, int mesh_count,
                               const bench_map_setup &mixed_map, const bench_map_setup &mesh_map);
