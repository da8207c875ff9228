// What is hidden and locked in a map, kept between runs.
#pragma once

#include <string>

// ---------------------------------------------------------------- app/seen_file.cpp

// What is hidden and locked in a map, kept for it in
// $XDG_DATA_HOME/wirestead/hidden/, by the scheme of the recovery copies
// (harbour-<16 hex digits>.txt), and found again on the next open by each
// object's place in the file: its place among the file's blocks, and those of
// the files it includes, as a load puts them.
std::string seen_file_path(const std::string &map);
// A map read and about to be shown as the map of path: what was kept for it
// is set aside again.
void seen_load(const std::string &path);
// A map made anew: nothing is set aside, and nothing is kept yet.
void seen_forget_map();
// After each change of what is set aside: the file is written a moment
// later, or removed when nothing is set aside any more.
void seen_keep_soon();
// Before another map comes and when the program ends: what is waiting is
// written now.
void seen_keep_now();
// The map was saved to path: each object's place is the one the save gave it.
void seen_map_saved(const std::string &path);
