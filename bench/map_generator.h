// A deterministic generator of large maps for the benchmarks: the same count and
// seed always give the same file, byte for byte.
#pragma once

#include <cstdint>
#include <string>

// A map of n objects of mixed types spread over the world square: boxes,
// pyramids, bases of every team, teleporters in pairs with a link each way,
// zones and mesh boxes.
std::string generate_map(int n, uint32_t seed);

// A map of n meshes spread over the world square, each a prism of faces - 2
// sides: its side faces and its two end faces, with a spin and a shift.
std::string generate_mesh_map(int n, int faces, uint32_t seed);

// The map generate_map gives, each box naming one of MATERIALS materials in
// turn (stone_0, stone_1, ...) by its matref; the map defines none of them.
constexpr int MATERIALS = 8;
std::string generate_material_map(int n, uint32_t seed);
