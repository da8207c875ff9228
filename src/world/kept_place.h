// Where the blocks kept as text stand (groups, arcs, cones, spheres, meshes
// and tetras), read from their lines, and the rewrite of the lines that place
// them when the editor moves, turns or sizes one. Every other line of a block
// stays as it was read, byte for byte.
#pragma once

#include <string>

#include "world/object.h"

// The placement of a kept block as the Object List and Object Edit show it,
// in the fields of the classic objects:
// - a group: its shift as the position, its scale as the size (1 1 1 when it
//   has none), the angle of its spin about the vertical axis as the rotation;
// - an arc, cone or sphere: its own position, size and rotation lines (a
//   sphere's radius as its three sizes);
// - a mesh or a tetra: the centre of the box around its placed vertices as
//   the position, the box's width, depth and height as the size, rotation 0.
struct kept_place {
    flag_t placed = 0;  // 0 for a define, and for a block without a type
    float pos[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};
    float rot = 0;
    // What the editor may change, and when it may not, why ("its transforms
    // are kept as written: it can only be moved").
    flag_t can_move = 0, can_turn = 0, can_size = 0;
    std::string why_fixed;
};

// Whether o is a block kept as text of a kind that has a placement.
bool kept_placed_kind(const map_object &o);

kept_place kept_placement(const map_object &o);

// Sets o.pos, o.size and o.rot to its placement; nothing for other objects.
void kept_show_place(map_object &o);

// After the editor changed o.pos, o.size or o.rot of a kept block (Apply, a
// drag, a nudge, a turn, a mirrored duplicate), from the values before has:
// rewrites the lines that place it so that its placement becomes the new
// values, in the writer's number formats, then sets the fields from the lines
// again. A change the block cannot take is left out; the text says why (""
// when every change was made).
std::string kept_apply_place(const map_object &before, map_object &o);
