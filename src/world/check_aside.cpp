// The check of the map as it stands in the editor: its text as a save would
// write it now, read into a document of its own, so that each problem can
// name the object it lies in.
#include <algorithm>
#include <vector>

#include "world/check.h"
#include "world/check_aside.h"
#include "world/format.h"
#include "world/world.h"
#include "world/writer.h"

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

// The block the next save closes, as the check of the file as read names
// it, at its line in the saved text.
object_problem mended_problem(int slot, const std::vector<int> &block_lines, const std::vector<int> &slots)
{
    const block_rule &r = block_rule_of(block_kind_of_type(doc.objs[size_t(slot)]->type));
    auto at = std::find(slots.begin(), slots.end(), slot);
    size_t block = size_t(at - slots.begin());
    int line = block < block_lines.size() ? block_lines[block] : doc.objs[size_t(slot)]->line;
    return {{line, PROBLEM_ERROR, std::string(r.word) + " not closed by " + r.closer}, slot, true};
}

// Whether the save would write the map's text as read, and the map holds
// nothing of other files: a read of that text gives the document the editor
// holds, which is then checked as it is (a large map just opened is not
// read twice, nor held twice).
bool saves_as_read(const map_document &d, const map_save &save)
{
    if (!d.included_files.empty() || !d.text)
        return false;
    std::vector<std::string_view> parts = part_views(save.parts);
    if (parts.empty())
        return d.text->empty();
    return parts.size() == 1 && parts[0].data() == d.text->data() && parts[0].size() == d.text->size();
}

}  // namespace

std::vector<object_problem> check_map_as_it_stands(const std::string &folder)
{
    std::vector<int> slots = written_slots();
    map_save save = format_document(doc);
    bool as_read = saves_as_read(doc, save);
    map_document saved;
    if (!as_read)
        read_map_text(saved, joined(save.parts), false);
    std::vector<int> block_lines;
    std::vector<map_problem> problems = check_read_text(as_read ? doc : saved, folder, &block_lines);
    std::vector<object_problem> out;
    for (map_problem &p : problems) {
        int slot = p.file.empty() ? slot_of_line(p.line, block_lines, slots) : -1;
        out.push_back({std::move(p), slot});
    }
    for (int slot : save.closed_slots)
        out.push_back(mended_problem(slot, block_lines, slots));
    std::stable_sort(out.begin(), out.end(), [](const object_problem &a, const object_problem &b) {
        auto place = [](const map_problem &p) { return p.include_line ? p.include_line : p.line; };
        return place(a.problem) < place(b.problem);
    });
    return out;
}
