// What only the geometry and its tests use: the affine maps in double
// precision that place the blocks kept as text (affine.cpp), and the
// outlines of meshes and shapes built from their values (outline.cpp).
#pragma once

#include <cstddef>
#include <vector>

#include "geom/transform.h"
#include "world/kept_shape.h"

// ---------------------------------------------------------------- geom/affine.cpp

// A 3x3 matrix by rows and a translation, as Transform, in double.
struct affine {
    double m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

// b first, then a.
affine affine_compose(const affine &a, const affine &b);
affine affine_matrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                     double m7, double m8);
affine affine_translation(double x, double y, double z);
// Counter-clockwise, seen from above, by deg degrees.
affine affine_turn_z(double deg);
// By deg degrees about the axis (x, y, z), counter-clockwise seen from the
// axis' tip; an axis of length 0 turns nothing.
affine affine_spin(double deg, double x, double y, double z);
// The same map in single precision, for the view.
Transform affine_single(const affine &a);

// ---------------------------------------------------------------- geom/outline.cpp

// What an outline is made from: a shape's values as its block gives them.
struct shape_values {
    double pos[3] = {0, 0, 0};
    double size[3] = {10, 10, 10};
    double rot = 0;
    double angle = 360;
    double ratio = 0;
    double divisions = SHAPE_DIVISIONS;
    bool flipz = false;
    bool hemisphere = false;
    std::vector<double> vertices;  // x y z each
    // The faces' vertex indices, one run after another (-1 for one that is
    // no index), and where each face's run begins.
    std::vector<long> face_vertices;
    std::vector<size_t> face_starts;
    affine steps;  // the transform lines, in the order the block writes them
};

// Each makes the outline of a shape, placed by its values: its points and
// segments as a kept_shape of kind SHAPE_OUTLINE.
// Every face as the closed outline of its vertices; a face that names a
// vertex the mesh lacks is counted in bad_faces and left out.
kept_shape mesh_outline(const shape_values &v);
// As a box-like object is drawn: turned by its rotation, its size x and y
// half-widths and its size z the height.
kept_shape box_outline(const shape_values &v);
kept_shape pyramid_outline(const shape_values &v);
// Rims at the bottom and the top joined at every division, inner rims at
// ratio times the outer radii, walls where the sweep stops short.
kept_shape arc_outline(const shape_values &v);
// The base rim and a line from each division to the apex; flipz puts the
// apex at the bottom.
kept_shape cone_outline(const shape_values &v);
// The equator and the two upright great circles; a hemisphere has the upper
// halves of the upright ones.
kept_shape sphere_outline(const shape_values &v);
// The six edges between its four vertices (or as many as it has).
kept_shape tetra_outline(const shape_values &v);
