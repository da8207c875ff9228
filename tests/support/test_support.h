// Helpers shared by the tests: fresh global state, temporary files and the
// console output of a piece of code.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "geom/bounds.h"
#include "geom/camera.h"
#include "geom/projection.h"
#include "geom/transform.h"
#include "world/check.h"
#include "world/check_aside.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/include_read.h"
#include "world/kept_block.h"
#include "world/keyword_codes.h"
#include "world/object.h"
#include "world/read_file.h"
#include "world/selection_set.h"
#include "world/shape_read.h"
#include "world/state.h"
#include "world/writer.h"

// Empties the object table and gives the core's records their start values.
inline void reset_world()
{
    for (auto &slot : doc.objs)
        slot.reset();
    core_state_init();
}

// The lines of o's block, each without its line end but for the CR of a
// CR LF one, as a test writes them.
inline std::vector<std::string> lines_of(const map_object &o)
{
    std::vector<std::string> lines;
    std::string_view text = o.lines.view();
    size_t from = 0;
    for (size_t k = 0; k < text.size(); k++)
        if (text[k] == '\n') {
            lines.emplace_back(text.substr(from, k - from));
            from = k + 1;
        }
    if (from < text.size())
        lines.emplace_back(text.substr(from));
    return lines;
}

// Gives o the lines of a block, each ended with a line feed.
inline void set_lines(map_object &o, const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    o.lines = own_piece(std::move(text));
}

// A new, empty folder that lives until the test program ends.
inline std::string temp_dir()
{
    char tmpl[] = "/tmp/wirestead-test-XXXXXX";
    const char *dir = mkdtemp(tmpl);
    return dir ? dir : "/tmp";
}

inline std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes content to a new file named name in a new temporary folder.
inline std::string write_temp_file(const std::string &content,
                                   const std::string &name = "map.wsm")
{
    std::string path = temp_dir() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The path of a fixture under tests/fixtures.
inline std::string fixture(const std::string &name)
{
    const char *dir = std::getenv("WIRESTEAD_FIXTURES");
    return std::string(dir ? dir : "fixtures") + "/" + name;
}

// Everything that body prints to standard output.
inline std::string capture_stdout(const std::function<void()> &body)
{
    fflush(stdout);
    FILE *sink = tmpfile();
    int saved = dup(1);
    dup2(fileno(sink), 1);
    body();
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string out;
    rewind(sink);
    for (int c; (c = fgetc(sink)) != EOF;)
        out += char(c);
    fclose(sink);
    return out;
}
