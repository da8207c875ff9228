// Helpers for the tests of what a save keeps: the map as a save writes it now,
// and a text cut into its lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

// The map as a save writes it now.
inline std::string saved_text()
{
    std::string path = temp_dir() + "/saved.wsm";
    bool ok = false;
    std::string log = capture_stdout([&] { ok = write_map(path); });
    EXPECT_TRUE(ok) << log;
    return read_file(path);
}

inline std::vector<std::string> text_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}
