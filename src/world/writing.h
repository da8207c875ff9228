// What the two halves of the writer share: the whole map (writer.cpp) and
// the blocks (block_write.cpp).
#pragma once

#include <string>
#include <vector>

#include "world/document.h"
#include "world/text_parts.h"

// Where each teleporter read from the file stands among the teleporters a
// save writes, by tele_num (-1 for one not written): the game numbers
// teleporter faces by that place, so a link's numbers follow it there.
// Worked out the first time a link asks (a save of unchanged links never does).
struct teleporter_places {
    const map_document *d = nullptr;
    bool with_included = false;
    bool placed = false;
    std::vector<int> by_number;
};
// A copy writes the objects of included files too (with_included).
teleporter_places place_teleporters(const map_document &d, bool with_included);
// The places by tele_num, worked out on the first call.
const std::vector<int> &teleporter_place_of(teleporter_places &p);
// Whether o is a block a map can hold: live, and of a type a map holds.
bool is_block(const map_object &o);
// Whether a save writes o: a block of the map's own, not of an included file.
bool is_written(const map_object &o);
// Appends o's block: its lines as they stand, a link's face numbers following
// its teleporters' places, closed when the end of the file cut it off (its
// line then goes to closed_lines); an object the editor made, in its block's
// own format.
// The lines as they stand are parts of out, not copied.
void write_block(text_parts &out, const map_document &d, const map_object &o,
                 teleporter_places &places, std::vector<int> *closed_lines);
void write_block(std::string &out, const map_document &d, const map_object &o,
                 teleporter_places &places, std::vector<int> *closed_lines);
