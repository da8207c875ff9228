// Writing a file in one step: the old one stays whole until the new one is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Puts text in place of the file at path (or of the file a symbolic link there
// leads to), through a temporary file beside it: 0 once done, -1 when no file
// can be made there, else the error that stopped the write, with the old file
// untouched and no temporary file left.
int replace_file(const std::string &path, const std::string &text);
// The same for a text in parts, written one after another.
int replace_file(const std::string &path, const std::vector<std::string_view> &parts);
