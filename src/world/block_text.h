// The Map Text of objects: their blocks as the next save writes them, and a
// text of blocks read back with the map's own reader and checker, to stand
// where those objects stood in the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/block_splice.h"
#include "world/map_problem.h"
#include "world/object.h"

// The objects of slots that the map holds, in the order the file holds
// them (as a save, or a copy for those of included files, writes them).
std::vector<int> in_file_order(const std::vector<int> &slots);

// The blocks of slots, in their order, as the next save writes them: each
// ends its last line, and a blank line stands between two.
std::string blocks_text(const std::vector<int> &slots);

// A text of blocks read to take the place of the objects it was taken from.
struct block_text_read {
    // One record a block, in the text's order, ready for its slot: the
    // records that take an object's slot keep the top-level lines before it
    // (with the text's own lines before the block, blank ones aside, after
    // them), its line and its teleporter's number; a link's face numbers,
    // written as the save numbers them, name the same teleporters in the map.
    std::vector<std::unique_ptr<map_object>> records;
    std::vector<map_problem> problems;  // with the lines of the text
    std::string refusal;                // why nothing is taken ("line 3 of the text: ..."); "" when it is
};

// Reads text as the blocks of slots (in file order), checked as --check
// checks a map (its include lines' files looked for in folder) with what
// the rest of the map defines around it. An error that would make the game
// refuse the map refuses the text; so do lines after its last block, which
// no block could keep, and more blocks than the table has room for.
block_text_read read_block_text(const std::string &text, const std::vector<int> &slots,
                                const std::string &folder);

// The splice that puts the records of a text taken from slots (in file
// order) in their place: more records go right after the last of them.
table_splice splice_in_place_of(const std::vector<int> &slots);
