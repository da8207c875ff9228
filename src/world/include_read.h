// The files a map's include lines name, read with it.
#pragma once

#include <string>

#include "world/object.h"

// After the map at map_path is read: the file of each of its include lines
// is read on its own, its own includes followed, and its objects put into
// the table right after the objects before the include line, marked read-only
// (map_object::included). Files are looked for in the map's folder, then in
// the current one. A file that cannot be found or read, or that is already
// being read (a cycle), is left out with a line in doc.load_warnings.
void read_included_files(const std::string &map_path);
// The name of the file o was read from, as its include line names it; ""
// for the map's own objects.
std::string included_from(const map_object &o);
