// Reading the map's file into the map being edited, with the console's
// trace of the load.
#pragma once

#include <string>

// Starts a new map's count: last, the block counts and got_world back to 0.
void reset_load_counters();
// Opens path, reads every block into objs, prints the load summary and closes
// the file. False, with nothing read, when the file cannot be opened.
bool read_map_file(const std::string &path);
