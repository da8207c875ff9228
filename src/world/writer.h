// The save of the map being edited.
#pragma once

#include <string>
#include <vector>

// The whole map as a save writes it.
std::string format_map();
// Writes every live object to path, replacing the file only once the whole map
// is written. Prints "saved\n" on success; on failure prints one line, leaves
// any old file untouched and returns false with the reason in errno. The
// lines of the blocks the save closed (the file left them open) go to closed.
bool write_map(const std::string &path, std::vector<int> *closed = nullptr);

// The block order of a save: the slots of the objects it writes, in the
// order it writes them; with_included, the objects of included files too,
// where they stand (for a copy).
std::vector<int> written_slots(bool with_included = false);
