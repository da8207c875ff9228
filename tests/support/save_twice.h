// Load, save, load the saved file and save again: whatever a map file holds,
// the second save must equal the first byte for byte. Shared by the fuzz target
// and the regression test that replays what the fuzzer found.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <string>

#include "test_support.h"

struct saved_twice {
    bool saved = false;  // both saves reported success
    std::string first;   // the file the first save wrote
    std::string second;  // the file the second save wrote
};

// reset_world for a world that only loads have filled: they leave every slot
// after doc.last empty, so only the slots up to it need emptying. The fuzzer runs
// this thousands of times a second.
inline void clear_loaded_world()
{
    int top = std::min(std::max(doc.last, 0), MAX_OBJECTS - 1);
    for (int i = 0; i <= top; i++)
        doc.objs[i].reset();
    core_state_init();
}

// Loads the map at path from a fresh world and saves it to out.
inline bool load_and_save(const std::string &path, const std::string &out)
{
    clear_loaded_world();
    return read_map_file(path) && write_map(out);
}

// Runs the whole cycle on the map at path; work is a folder for the two saves.
inline saved_twice save_twice(const std::string &path, const std::string &work)
{
    saved_twice r;
    std::string s1 = work + "/first.wsm", s2 = work + "/second.wsm";
    r.saved = load_and_save(path, s1) && load_and_save(s1, s2);
    r.first = read_file(s1);
    r.second = read_file(s2);
    unlink(s1.c_str());
    unlink(s2.c_str());
    clear_loaded_world();
    return r;
}

// The first line at which a and b differ, for a readable failure.
inline std::string first_difference(const std::string &a, const std::string &b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        at++;
    if (at == a.size() && at == b.size())
        return "";
    size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    int line = 1;
    for (size_t k = 0; k < start; k++)
        line += a[k] == '\n';
    auto line_at = [start](const std::string &s) {
        if (start >= s.size())
            return std::string("(end of file)");
        size_t end = s.find('\n', start);
        return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    return "line " + std::to_string(line) + ": first save \"" + line_at(a) +
           "\", second save \"" + line_at(b) + "\"";
}
