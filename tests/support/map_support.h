// Helpers for the tests of the map file: map text in an open file, a whole load
// from a text, and running a piece of code without root's rights.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "world/world.h"

// Makes an object of type in the slot after doc.last, as a load would; a map
// built this way starts from doc.last = -1.
inline map_object &append_object(int type)
{
    doc.last++;
    new_object();
    doc.objs[doc.last]->type = type;
    return *doc.objs[doc.last];
}

struct loaded_map {
    std::string path;    // the file that was read
    std::string output;  // everything the load printed
    bool ok;
};

// Writes text to a new map file and loads it from a fresh world.
inline loaded_map load_text(const std::string &text)
{
    reset_world();
    loaded_map m;
    m.path = write_temp_file(text);
    m.output = capture_stdout([&] { m.ok = read_map_file(m.path); });
    return m;
}

// text with every line feed made a CR LF, as a map saved on Windows holds it.
inline std::string with_crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// text with its first from made to; a test fails when it holds no from.
inline std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The load summary exactly as printed for path with the given counts.
inline std::string summary(const std::string &path, int objects, int boxes, int pyramids,
                           int bases, int teleports, int links, int options, int zones)
{
    char buf[512];
    snprintf(buf, sizeof buf,
             "Done Reading file %s\nRead: \n%i objects\n%i boxes\n%i pyramids\n%i bases\n"
             "%i teleports\n%i links\n%i options\n%i zones\n",
             path.c_str(), objects, boxes, pyramids, bases, teleports, links, options, zones);
    return buf;
}

// Runs body with the rights of an ordinary user when the tests run as root,
// since root may write into any folder and over any file. False when the
// rights cannot be changed (body has not run then).
inline bool as_plain_user(const std::function<void()> &body)
{
    if (geteuid() != 0) {
        body();
        return true;
    }
    const uid_t nobody = 65534;
    if (setresgid(nobody, nobody, 0) != 0)
        return false;
    if (setresuid(nobody, nobody, 0) != 0) {
        if (setresgid(0, 0, 0) != 0)
            abort();
        return false;
    }
    body();
    if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
        abort();
    return true;
}

// A new temporary folder that an ordinary user may use as well.
inline std::string shared_temp_dir()
{
    std::string dir = temp_dir();
    chmod(dir.c_str(), 0777);
    return dir;
}
