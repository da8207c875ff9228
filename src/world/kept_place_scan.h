// What the reading and the rewriting of a kept block's placement share: one
// pass over the block's lines that keeps the lines that place it (transforms,
// position, size, radius, rotation) and its vertices, and the maths of its
// transforms. Only kept_place_read.cpp and kept_place_write.cpp include it.
#pragma once

#include <string>
#include <vector>

#include "geom/geom.h"
#include "world/block_lines.h"
#include "world/format.h"
#include "world/kept_place.h"
#include "world/object.h"

enum place_word {
    PW_SHIFT, PW_SCALE, PW_SHEAR, PW_SPIN, PW_POSITION, PW_SIZE, PW_RADIUS, PW_ROTATION,
};

// One line of the block's own level that places it, with its values as the
// game reads them: `read` of them read, the others 0.
struct placing_line {
    int index = 0;  // in the block's lines
    place_word word = PW_SHIFT;
    float v[4] = {0, 0, 0, 0};
    int read = 0;
};

struct block_scan {
    block_text b;  // the block's lines
    block_kind kind = B_UNKNOWN;
    std::vector<placing_line> lines;  // in the block's order
    std::vector<double> vertices;     // x y z each, as written
    int end_line = 0;                 // the block's own end line
    std::string indent = "  ";        // that of its first property line
};

block_scan scan_block(std::string_view text);
// The placement kept_placement gives for the block scanned.
kept_place placement_of(const block_scan &scan);

bool is_transform(place_word w);
// A spin about the upright axis (0 0 z, z above 0), which the fields can show.
bool upright_spin(const placing_line &l);
// Where a line stands in the order scale, upright spin, shift that the
// fields can show (0, 1, 2); -1 for any other line.
int step_rank(const placing_line &l);
// The map a transform line gives; the identity for other lines.
affine line_affine(const placing_line &l);
// The transform lines of scan.lines[from, to), composed in their order.
affine steps_between(const block_scan &scan, size_t from, size_t to);
void apply_affine(const affine &a, const double in[3], double out[3]);

// The box of the vertices that place a mesh or tetra (a tetra's first four),
// carried by steps; lo above hi when there are none.
struct point_box {
    double lo[3] = {1, 1, 1}, hi[3] = {0, 0, 0};
};
point_box placed_box(const block_scan &scan, const affine &steps);
bool box_empty(const point_box &b);

// Transforms that read as one scale, spin about the upright axis and shift,
// in that order, each at most once: the index in scan.lines of each (-1 when
// absent).
struct plain_steps {
    int scale = -1, spin = -1, shift = -1;
};
int *step_slot(plain_steps &steps, int rank);
// A group's transforms as plain steps; false for a group the fields cannot show.
bool plain_group(const block_scan &scan, plain_steps &out);
