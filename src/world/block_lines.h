// The lines of one block as the rewrite of an edit sees them, the changes it
// makes to them, where the values of a line stand, and how a value is
// written.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/format.h"
#include "world/object.h"

struct block_text {
    std::string_view text;
    std::vector<text_line> lines;  // every line, the block line first
    int end_line = -1;             // the closer line; -1 when the file cut the block off
    int body_end = 0;              // the lines that may hold fields end here
    std::string_view eol = "\n";   // the line end a new line takes
    std::string indent;            // the indentation a new line takes
};
block_text split_block(std::string_view text);

// A change to one line: its text replaced, the line removed, or a new line
// before it (at may be the count of lines: after the last).
struct line_change {
    enum kind { REPLACE, REMOVE, INSERT } what;
    int at;
    std::string text;  // without its line end
};
// The block's text with the changes made; inserted lines take b.eol.
std::string with_changes(const block_text &b, const std::vector<line_change> &changes);

// Where the values of a line stand: each value's text, as the game reads
// them one after another from after the line's word.
struct value_spans {
    size_t word_begin = 0, word_end = 0;
    std::vector<std::pair<size_t, size_t>> values;  // begin, end of each value read
};
// Up to count numbers (whole numbers when whole) after the word.
value_spans number_spans(std::string_view line, int count, bool whole);

// The comment of line when it begins after from, with the blanks before
// it; "" for none.
std::string_view comment_after(std::string_view line, size_t from);

// The text of value v as an edit writes it: a hint's text for it when one
// reads back as v, else the shortest text that does.
std::string value_text(const map_object &o, int code, int index, float v);
