// The objects of included files, changed only in their own files, and the
// locked ones, changed by nothing until they are unlocked.
#pragma once

#include <string>
#include <vector>

#include "geom/placing.h"

// The objects read from included files (read_only) are changed only in their
// own files, and locked objects not at all. Of slots, own gets the map's own
// objects that are not locked, in order; the text says what was left ("read
// from walls.map: it can be changed only in its own file", "locked: unlock it
// to change it"), "" when nothing was.
std::string read_only_left(const std::vector<int> &slots, std::vector<int> &own);
// The note on the console and in the status bar; nothing for "".
void say_read_only(const std::string &note);
// The map's own unlocked objects of slots; the status bar and the console say what was left.
std::vector<int> refuse_read_only(const std::vector<int> &slots);
// Leaves out the objects of included files and the locked ones, saying so as
// refuse_read_only does.
void refuse_read_only(std::vector<placed_object> &objects);
