// Helpers for the reader's tests: an object read into the table, and how often
// a piece of text shows in the console.
#pragma once

#include <string>

#include "world/world.h"

inline const map_object &obj(int i)
{
    return *doc.objs[i];
}

inline int count_of(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}
