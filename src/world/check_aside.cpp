// The check of the map as it stands in the editor: its text as a save would
// write it now, read into a table of its own while the editor's objects and
// state wait aside, so that each problem can name the object it lies in.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "world/world.h"

namespace {

// The editor's table and records while the check's read fills their places.
struct world_aside {
    map_document document;
    app_state state;
    view_state view_kept;
    edit_widgets editor;
};

void put_aside(world_aside &aside)
{
    aside.document = std::move(doc);
    aside.state = std::move(g);
    aside.view_kept = view;
    aside.editor = entrybox;
    state_init();
}

void take_back(world_aside &aside)
{
    doc = std::move(aside.document);
    g = std::move(aside.state);
    view = aside.view_kept;
    entrybox = aside.editor;
}

// The text in a file of its own, for the reader; its path, or "" when none
// could be made.
std::string temporary_copy(const std::string &text)
{
    const char *folder = getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/wirestead-check-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        return "";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
    if (done < text.size()) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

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
    std::string text = format_map();
    std::vector<int> slots = written_slots();
    std::string path = temporary_copy(text);
    if (path.empty())
        return {};
    world_aside aside;
    put_aside(aside);
    std::vector<int> block_lines;
    std::vector<map_problem> problems;
    if (read_map_file_quietly(path))
        problems = check_read_text(text, folder, &block_lines);
    take_back(aside);
    unlink(path.c_str());
    std::vector<object_problem> out;
    for (map_problem &p : problems) {
        int slot = slot_of_line(p.line, block_lines, slots);
        out.push_back({std::move(p), slot});
    }
    return out;
}
