// The map check: what is wrong in a map file, as the game would take it, and
// the check of the files the command line names.
#pragma once

#include <string>
#include <vector>

#include "world/document.h"
#include "world/map_problem.h"

// Checks every map of paths, printing "file:line: warning: message" or
// "file:line: error: message" for each problem.
// The status: 0 when no map has a problem, 1 when some have, 2 when a file
// cannot be read.
int check_maps(const std::vector<std::string> &paths);

// The problems of the objects of d (links to teleporter faces that do not
// exist, objects outside the world, names used twice), with the lines the
// scan of the same text gives them.
std::vector<map_problem> check_objects(const map_document &d, const map_scan &scan);

// Reads path with the program's reader, without a word on the console, and
// gives its problems in line order. False when it cannot be read.
bool check_map_file(const std::string &path, std::vector<map_problem> &problems);
// The problems of the text d was read from, and of its objects, in line
// order; block_lines, when given, gets the line of each top-level block.
std::vector<map_problem> check_read_text(const map_document &d, const std::string &folder,
                                         std::vector<int> *block_lines = nullptr);

// What the rest of a map gives a text that is to stand in it: the names
// its matref and phydrv lines may use (defined above its place), the
// defines its groups may place (anywhere), and the teleporters its links
// may name besides its own.
struct map_context {
    std::vector<std::string> materials, physics, defines;
    int teleporters = 0;
    std::vector<std::string> teleporter_names;
};
// The problems of the text d was read from, as check_read_text finds them,
// once it stands in a map that gives it context. The world's size is d's.
std::vector<map_problem> check_text_in_map(const map_document &d, const std::string &folder,
                                           const map_context &context);
