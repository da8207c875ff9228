// Select Same: the objects of a map that share a property with the ones
// chosen: their type, a material, the define of a group, a base's team.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/document.h"

enum same_rule { SAME_KIND, SAME_MATERIAL, SAME_DEFINE, SAME_TEAM };

// ---------------------------------------------------------------- world/select_same.cpp

// The materials o names, each once: its own matref and, for a block kept as
// text, every matref line in it (its faces', a group's, its draw
// information's).
std::vector<std::string_view> object_materials(const map_object &o);
// The define a group places, or a define's own name; "" for any other object.
std::string define_of(const map_object &o);

// The slots of d's live objects that share rule's property with one of the
// objects of sources, in slot order, those left_out says so of left out: of
// the same type; naming one of their materials; groups of one of their
// defines (a define chosen stands for itself); bases of one of their teams.
// Empty when no source has the property (a box for SAME_DEFINE).
std::vector<int> same_slots(const map_document &d, const std::vector<int> &sources, int rule,
                            bool (*left_out)(int slot));
