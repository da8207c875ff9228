// What a block kept as text draws: its outline, the define a group places,
// or a define's blocks.
#pragma once

#include <string>
#include <vector>

#include "geom/shape_faces.h"
#include "geom/transform.h"

// What a block kept as text draws, read from its lines: an outline (a mesh's
// faces, an arc, a cone, a sphere, a tetra, or a box or pyramid inside a
// define), a group that places a define, or a define with the blocks it holds.
enum { SHAPE_NONE, SHAPE_OUTLINE, SHAPE_GROUP, SHAPE_DEFINE };

constexpr int SHAPE_DIVISIONS = 16;       // an arc's, cone's or sphere's, when absent
constexpr int SHAPE_MAX_DIVISIONS = 256;  // more are drawn as this many

struct kept_shape {
    int kind = SHAPE_NONE;
    // A mesh's or shape's name line, the define a group places, a define's own name.
    std::string name;
    int line = 0;  // a define's part: the line its block begins on, counted from the define's
    // An outline: its points (x y z each) with the block's position, size,
    // rotation and transforms applied, and its segments as pairs of indices
    // into the points.
    std::vector<float> points;
    std::vector<int> segments;
    int bad_faces = 0;  // faces of a mesh left out: they name a vertex it lacks
    Transform place = transform_identity();  // a group's transforms, in the block's order
    std::vector<kept_shape> parts;           // a define's blocks, in order
    shape_faces faces;  // what the solid view fills (geom/faces.cpp)
};
