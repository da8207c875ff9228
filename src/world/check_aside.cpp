// The check of the map as it stands in the editor: its text as a save would
// write it now, read into a document of its own, so that each problem can
// name the object it lies in.
#include <algorithm>
#include <vector>

#include "world/world.h"

namespace {

// The slot of the object whose block holds line: the last block that starts
// at or before it, in the order the blocks are written.
int slot_of_line(int line, const std::vector<int> &block_lines, const std::vector<int> &slots)
{
    auto after = std::upper_bound(block_lines.begin(), block_lines.end(), line);
    size_t block = size_t(after - block_lines.begin());
    if (block == 0 || block > slots.size())
        return -1;
    return slots[block - 1];
}

}  // namespace

std::vector<object_problem> check_map_as_it_stands(const std::string &folder)
{
    std::vector<int> slots = written_slots();
    map_document saved;
    read_map_text(saved, format_map(), false);
    std::vector<int> block_lines;
    std::vector<map_problem> problems = check_read_text(saved, folder, &block_lines);
    std::vector<object_problem> out;
    for (map_problem &p : problems) {
        int slot = slot_of_line(p.line, block_lines, slots);
        out.push_back({std::move(p), slot});
    }
    return out;
}
