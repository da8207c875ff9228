// What only the geometry and its tests use: the affine maps in double
// precision that place the blocks kept as text (affine.cpp), and the
// outlines of meshes and shapes built from their values (outline.cpp).
#pragma once

#include <cstddef>
#include <string>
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
    // The material the block names, and the one each face names (a mesh's
    // own where the face names none); "" for none.
    std::string matref;
    std::vector<std::string> face_matrefs;
};

// Points x y z each carried by place, in single precision.
std::vector<float> placed_points(const std::vector<double> &points, const affine &place);

// Where the classic values put a shape: turned by its rotation about the
// upright axis through its position, then moved by its transforms.
affine shape_placement(const shape_values &v);

// The pieces of a sweep (an arc's, a cone's, a sphere's): how many, whether
// it goes all the way round, and how far.
struct sweep {
    int pieces;
    bool full;
    double degrees;
};
sweep sweep_of(const shape_values &v);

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

// ---------------------------------------------------------------- geom/faces.cpp

// Each makes the faces of a shape as triangles, on the corners its outline
// has (a sphere on a grid of its own), placed as its outline is; the
// material of its values names them all (a mesh's faces each their own).
// A face of a mesh that names a vertex the mesh lacks is left out, as from
// its outline; the others are cut into triangles from their first vertex.
shape_faces mesh_faces(const shape_values &v);
// A box-like object's faces (or a pyramid's) in its own coordinates, size x
// and y half-widths and z the height up from 0: its corners as its outline
// has them, the bottom first, and its triangles facing outwards. Returns
// how many triangles.
int block_faces(const float size[3], bool pyramid, float corners[8][3], int triangles[12][3]);
shape_faces box_faces(const shape_values &v);
shape_faces pyramid_faces(const shape_values &v);
// A teleporter's frame inside its box: two posts border wide at the ends
// of its width and the crossbar border deep under its top.
shape_faces teleporter_faces(const shape_values &v, double border);
shape_faces arc_faces(const shape_values &v);
shape_faces cone_faces(const shape_values &v);
shape_faces sphere_faces(const shape_values &v);
shape_faces tetra_faces(const shape_values &v);
// The triangles of b, their points carried by place, added to the end of
// into; a run of b's that names no material takes matref.
void add_faces(shape_faces &into, const shape_faces &b, const Transform &place,
               const std::string &matref = "");
