// The faces of a block as triangles, beside its outline: what the solid view
// fills. A record of plain values only, so that the geometry of a kept block
// (kept_shape) can hold it; geom/faces.cpp makes them (geom/geom.h).
#pragma once

#include <string>
#include <vector>

struct shape_faces {
    // The corners, x y z each, placed as the outline's points are, and the
    // triangles, three indices into them each.
    std::vector<float> points;
    std::vector<int> triangles;
    // The materials the triangles name, in runs: run k begins at triangle
    // run_starts[k] and names run_matrefs[k] ("" for none).
    std::vector<int> run_starts;
    std::vector<std::string> run_matrefs;
    // A group's: the tint it gives what it places, and the material it puts
    // in place of theirs ("" for none).
    bool tinted = false;
    float tint[4] = {1, 1, 1, 1};
    std::string matref;
};
