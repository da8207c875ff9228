// New blocks put where old ones stood in the file. The table's slot order is
// the file's order, so a block that must stand between two others takes a
// slot between theirs: the slots after it move up to make room. A splice
// names the slots whose objects the new records replace, in order; records
// beyond them go right after the last of those, and slots left over are
// deleted. The document's own fields that a splice may change beyond the
// slots (where its file ends, the text it was read from) are its frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/document.h"

struct table_splice {
    std::vector<int> slots;  // the objects replaced, in the order the records take them
    int insert_at = 0;       // where records beyond slots go; the slots from here on move up
    // The slots left over lose the top-level lines before them as well: the
    // new records bring those lines (a file read again).
    bool clear_before = false;
};

// How many slots a splice of count records opens at insert_at, moving the
// objects from there on up.
int splice_opens(const table_splice &s, size_t records);

// Every slot a splice of count records writes, for undo to note first: its
// slots, and when it brings more records than slots, every slot from
// insert_at up to the new last one. A record that is nullptr leaves its slot
// as it is, and is not among them.
std::vector<int> splice_writes(const map_document &d, const table_splice &s,
                               const std::vector<std::unique_ptr<map_object>> &records);

// Carries the splice out in d with records, which it takes: record k into
// slot k of the splice (nullptr leaves that slot alone), the rest in new
// slots from insert_at on, and the slots left over deleted. The slots of
// the records, in their order.
std::vector<int> carry_out_splice(map_document &d, const table_splice &s,
                                  std::vector<std::unique_ptr<map_object>> records);

// Where records go after the object in slot: right after it, and after the
// objects of the files its lines include (a define's), which stand with it.
int slot_after(const map_document &d, int slot);

// What a document holds beyond its slots, and a reload changes: undo puts
// it back. The lines of objects a reload leaves in their slots but finds at
// other lines of the file go with it, by slot.
struct document_frame {
    int file_last = -1;
    text_piece tail;
    std::shared_ptr<const std::string> text;
    flag_t map_crlf = 0;
    std::vector<std::string> included_files;
    int world_size = 800;
    flag_t got_world = 0;
    int n_options = 0;
    std::vector<std::pair<int, int>> lines;  // slot, line
};
// d's frame, with the lines of the objects in line_slots.
document_frame frame_of(const map_document &d, const std::vector<int> &line_slots = {});
void put_frame(map_document &d, const document_frame &f);
// Whether two frames hold the same, the texts they were read from aside.
bool same_frame(const document_frame &a, const document_frame &b);
