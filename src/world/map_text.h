// Objects as map text and map text as objects: what the clipboard carries
// between maps, in the very text a save writes and a load reads, so that any
// text editor can give and take it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/document.h"
#include "world/map_problem.h"
#include "world/writing.h"

// The objects a copy of slots writes, in the order a save writes them: the
// live ones of slots, less the links, and every link both of whose ends name
// teleporters among them (selected or not). A link with an end elsewhere
// stays behind, since its numbers could not join the copies.
std::vector<int> copied_slots(const std::vector<int> &slots);

// The comment lines right before o's block, no blank line between them:
// they speak of it, and go where it goes.
std::string_view lead_of(const map_object &o);

// Appends o's lead and its block as a save of d writes it, its last line ended.
void append_lead_and_block(std::string &text, const map_document &d, const map_object &o,
                           teleporter_places &places);

// The blocks of copied_slots(slots) exactly as a save writes them, each with
// the comments before it. A link's face numbers count the copied teleporters
// as they come in the text, teleporter 0 first, as a map numbers its own:
// face 2k is the front of teleporter k and 2k + 1 its back.
std::string objects_as_text(const std::vector<int> &slots);

// Map text read and checked as a map of its own, not yet in the table.
struct pasted_text {
    // The objects in the text's order, without world and options blocks; the
    // top-level lines before a block are in its lead.
    std::vector<std::unique_ptr<map_object>> objects;
    bool refused = false;  // nothing of it is to be pasted: message says why
    bool table_full = false;  // refused since the table cannot take it all
    std::string message;   // the reason, or what was left out ("" for nothing)
};

// Reads text with the map reader as a load reads a file, into a table of its
// own while the map's objects and state wait aside, and checks it as --check
// checks a file (the files of include lines looked for in folder). Text
// without a block the editor models or keeps, or with an error, is refused;
// so is more than the table has room for.
pasted_text read_pasted(const std::string &text, const std::string &folder = ".");

struct paste_result {
    std::vector<int> slots;  // where the objects went, in the text's order
    std::string message;     // what the status bar says of the paste
    bool table_full = false;
};

// Appends the objects of p after doc.last, all or none, and takes them out of
// p. Teleporter k of the text gets the map's next free number and the face
// numbers of the pasted links follow it; links by name keep their text.
paste_result append_pasted(pasted_text &p);

// The highest teleporter number the map uses, by a teleporter or by a link
// that names one by number (deleted ones too, which undo may bring back):
// teleporters brought in from elsewhere are numbered after it, so that no
// link of the map joins them by chance.
int teleporter_numbers_in_use();
// Teleporter k of o's own file becomes the map's number base + k, and the
// face numbers of a link follow it; links by name keep their text.
void renumber_teleporters(map_object &o, int base);

// The text with the map's line ends: text taken into the map becomes its
// lines, and a save must not mix two kinds in one file.
std::string with_map_line_ends(const std::string &text);

// The first error of problems as the status bar says it ("line 3 of the
// text: ..."), with how many more there are; "" when there is none.
std::string first_error(const std::vector<map_problem> &problems);

// read_pasted and append_pasted together.
paste_result paste_objects(const std::string &text, const std::string &folder = ".");
