// A problem of a map file, and the blocks the line scan of the check saw.
#pragma once

#include <string>
#include <utility>
#include <vector>

// How the game takes a problem: it skips the line and reads the rest of the
// map (a warning), or it refuses the whole map (an error).
enum problem_severity { PROBLEM_WARNING, PROBLEM_ERROR };

// One problem of a map file: the line it is on (from 1) and what is wrong.
struct map_problem {
    int line;
    problem_severity severity;
    std::string message;
    // A problem of an included file: that file as found, and the line of
    // the map's include line that brought it in; "" and 0 for the map's own.
    std::string file = {};
    int include_line = 0;
};

// A block at the top level of a map file as the line scan saw it: the lines
// of its keyword and of its property lines, so that a problem of the object
// read from it can name the line it comes from.
struct scanned_block {
    int line = 0;              // the block keyword's line
    std::string keyword;       // in lower case
    std::string name;          // from its name line, or its block line (define, teleporter)
    int name_line = 0;
    std::vector<std::pair<std::string, int>> properties;  // keyword in lower case, line
};

struct map_scan {
    std::vector<map_problem> problems;
    std::vector<scanned_block> blocks;
};
