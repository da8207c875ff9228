// The fields of the blocks the editor models, as the writer and the edit
// bookkeeping see them (block_fields.cpp).
#pragma once

#include <string_view>
#include <vector>

#include "world/object.h"

// The fields of a block: its format's, then the others.
struct block_field {
    int code;
    bool in_format;
};

// The value a field holds as the list of numbers its line writes; n 0 for
// a field of another kind.
struct numbers_of {
    float v[4];
    int n = 0;
    float start = 0;  // the value of an object just made
};

// The keyword of a block with a position, a size and a rotation; none for the
// other types.
const char *geometric_keyword(int type);
const char *block_keyword(int type);
// The fields of a block's format, in their order.
std::vector<int> format_codes(int type);
const std::vector<block_field> &block_fields(int type);
bool in_format(int type, int code);

numbers_of field_numbers(const map_object &o, int code);
int field_int(const map_object &o, int code);
// A field that only its flag puts in the map (a flag line, a text, the
// physics values, a zone's teams): whether the flag is set; -1 for others.
int flag_of(const map_object &o, int code);
std::string_view field_text(const map_object &o, int code);
// Whether a field the block has no line for is written.
bool field_wanted(const map_object &o, int code, bool in_format);
const char *field_word(int code, bool short_word);

// What kind of field a keyword code sets: a text, a flag, or any field the
// reader stores (numbers, link ends, teams and these).
bool is_text_code(int code);
bool is_flag_code(int code);
bool reads_field(int code);
// The keyword code of the field that a line whose first word, as written,
// is word sets in a block of type; 0 for a line the reader keeps as it is:
// a word the block does not know or in a case the game does not read, a
// colour outside a base. short_word tells a short word ("pos").
int line_field(int type, std::string_view word, bool &short_word);

// Where a transform stands in the order the writer gives them (spin, shift,
// shear, scale); -1 for other fields.
int transform_rank(int code);
const int TRANSFORM_RANKS = 4;
