// What the parts of the map reader share: the walk over a document's text
// line by line (reading.cpp), the blocks kept as written (kept_block.cpp) and
// the blocks the editor models, read into their fields (read_block.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "world/document.h"
#include "world/format.h"
#include "world/read_echo.h"

// A read of one map text into a document.
struct reading {
    map_document &d;
    std::string_view text;
    size_t pos = 0;   // where the next line begins
    int line_no = 1;  // its number
    echo_state echo;
    bool echoing = true;  // the console shows the echo and the reader's lines
};

// Whether the read has lines left, and the next of them, which it moves past.
bool more_lines(const reading &r);
text_line take_line(reading &r);

// The echo's walk over line, when the console shows it.
echo_line echo_of(const reading &r, const text_line &line);

// Reads the block of kind, which the editor models, from its block line on
// into o; the block line's echo has read the block word. Where the block's
// lines end: after its closer line, or after its last line that is not
// blank when the file ends first (o.unclosed then says so).
size_t read_block(reading &r, map_object &o, block_kind kind, const text_line &block_line,
                  echo_line &e);

// The same for a block the editor keeps as written.
size_t read_kept_block(reading &r, map_object &o, block_kind kind, const text_line &block_line,
                       echo_line &e);

// Where the lines of a block the end of the file cut off end: after the
// last of them that holds more than blanks.
size_t end_of_cut_block(std::string_view text, size_t block_begin);
