// The words of the map format, as the game reads them: the blocks, which of
// them the editor models and which it keeps as written, the property words
// each block knows, whether the game reads a word in any case or only in
// lower case, and the keyword code the tokenizer gives it, which names the
// field the reader keeps it in (format_words.cpp). The tokenizer, the reader,
// the map check and the writer all look words up here. Below the table, the
// one lexer of map text (lexer.cpp): a word is always a whole word, a run of
// characters up to a blank, and values are read as a stream extracts them.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/object.h"

// The blocks, each a bit in the sets of the property table.
enum block_kind {
    B_BOX, B_PYRAMID, B_BASE, B_TELEPORTER, B_LINK, B_ZONE, B_WORLD, B_OPTIONS, B_PHYSICS,
    B_MESHBOX, B_MESHPYR, B_WEAPON, B_MESH, B_FACE, B_DRAWINFO, B_LOD, B_MATERIAL,
    B_DEFINE, B_GROUP, B_ARC, B_CONE, B_SPHERE, B_TETRA, B_DYNAMICCOLOR, B_TEXTUREMATRIX,
    B_WATERLEVEL, B_LOD_MATREF, B_TRANSFORM, B_UNKNOWN, B_KIND_COUNT
};

// How the lines inside a block are looked at.
enum body_kind {
    LISTED,  // the table has every property the block may hold: others are unknown
    OPEN,    // the table has some: those are checked, others let be
    BLOCKS,  // the block holds blocks (a define)
    UNREAD,  // its lines are not looked at (options, draw information, unknown blocks)
};

constexpr uint32_t block_bit(block_kind b)
{
    return uint32_t(1) << b;
}

struct block_rule {
    const char *word;
    const char *closer;
    body_kind body;
    uint32_t opens_in;  // the blocks it opens inside; 0: at the top level and in a define
    int type;           // the object type a top-level block is read into; -1 for none
    bool kept;          // kept as written, every line: the editor does not model it
    int code;           // the keyword code the tokenizer gives the word; 0 for none
};

// What follows a property word: a text ({-1, -1}), or min to max numbers.
struct value_count {
    int min, max;
};
constexpr int MANY = INT_MAX;

// Most words the game reads in any case; a few only as written in lower case.
enum word_case : uint8_t { ANY_CASE, LOWER_CASE };

// What the values of a property are, as the reader keeps them in the object
// record; the lines of the others are kept as written.
enum value_kind : uint8_t {
    KEPT_VALUES,    // the line stays as written, no field holds it
    NUMBER_VALUES,  // numbers, each into a float
    WHOLE_VALUE,    // one whole number
    TEXT_VALUE,     // the rest of the line after the one character that follows the word
    FLAG_WORD,      // the word alone sets a flag
    TEAM_NUMBERS,   // whole numbers up to the line end, each a team's flag
    LINK_END,       // a teleporter face's number, or a teleporter's name and face
};

// Where the reader keeps a property's values in the object record.
struct field_access {
    value_kind kind = KEPT_VALUES;
    float *(*number)(map_object &, int k) = nullptr;  // value k of numbers
    int *(*whole)(map_object &) = nullptr;            // a whole number, a link end's number
    // The flag the line sets: a flag word's own, or the one that says that
    // the text or the numbers of the field are in the map.
    flag_t *(*flag)(map_object &) = nullptr;
    std::string_view (*text)(const map_object &) = nullptr;
    void (*set_text)(map_object &, std::string_view) = nullptr;
    const char *log = nullptr;  // the console line of a text as read ("\nflag: %s")
};

struct property_rule {
    const char *word;  // in lower case
    uint32_t in;       // the blocks that know it
    value_count takes;
    word_case letter_case = ANY_CASE;
    // The keyword code of the word (0 for none), which names its field: the
    // console echo prints it for the word, the reader keeps the field of a
    // code it models, the writer and Object Edit know the field by it.
    int code = 0;
    const char *standard = nullptr;   // a short word's long form ("pos": "position")
    field_access field = {};
};

// The rule of the field of code in a block of type: the one for the block's
// kind when it knows the field's word, else the field's first row (a word of
// the format stands for its field in any block); nullptr for a code of no
// field.
const property_rule *field_rule(int type, int code);
// The short word that stands for the field of code ("pos"); nullptr for none.
const char *short_word_of(int code);

const block_rule &block_rule_of(block_kind kind);
// The block that word (in lower case) opens inside a block of kind inside
// (B_KIND_COUNT at the top level or in a define), or B_UNKNOWN.
block_kind block_opened(std::string_view word, block_kind inside);
// Whether word (in lower case) closes some block ("end", "enddef", "endface").
bool is_block_closer(std::string_view word);
// The block an object type is read from; B_UNKNOWN for a type no block gives.
block_kind block_kind_of_type(int type);
// Whether objects of type are kept as written: every type but those of the
// blocks the editor models.
bool type_kept_as_text(int type);
// The block word of a type the editor models; nullptr for the others.
const char *modelled_block_word(int type);
// The code of the keyword that word is as a whole, in any case; 0 for none.
// A short word ("pos") is no keyword: it stands for one.
int keyword_code(std::string_view word);
// How many blocks inside a mesh are open after a line whose first word, in
// lower case, is word, with depth open before it: a mesh's drawinfo and the
// lod blocks in it end with an "end" of their own.
int mesh_inner_depth(std::string_view word, int depth);

// How a word as written stands in a block.
enum word_status {
    WORD_KNOWN,       // the block knows it, in this case
    WORD_WRONG_CASE,  // the block knows it in lower case only
    WORD_NOT_KNOWN,
};
// The rule for word, as written, in a block of kind inside; nullptr unless
// status is WORD_KNOWN.
const property_rule *find_property_rule(std::string_view word, block_kind inside,
                                        word_status *status = nullptr);

// ---------------------------------------------------------------- lexer.cpp

// Whether text, blanks around it aside, is one number as the map's values
// are read (world/format.h: one value after another, as a stream extracts
// them) and nothing more: "1.5.2" is not ("1.5" and ".2"), nor "1,5" or
// "10abc".
bool read_number_text(std::string_view text, float &out);

// Characters the game takes for blanks between words and values.
bool is_stream_blank(char c);
bool only_blanks(std::string_view text);
// The first word of text from at on: where it begins and ends (both
// text.size() when there is none).
void stream_word(std::string_view text, size_t at, size_t &begin, size_t &end);
std::string lower_word(std::string_view word);
// Where the comment of a line begins: at a "#" that starts a word (the game
// takes "drivethrough#note" for one word); npos when it has none.
size_t comment_start(std::string_view line);
// Whether word is key in any case (key in lower case).
bool same_word(std::string_view word, std::string_view key);

// One line of map text as the game reads it: the line without its comment,
// its first word as written, and where the text after that word begins.
struct map_line {
    std::string_view body;
    std::string_view word;
    size_t values_at = 0;
};
map_line split_map_line(std::string_view line);
// The text after the line's word, without the blanks around it: a name.
std::string_view text_after_word(const map_line &l);
// The words of body from at on, each up to a blank.
template <typename F> void for_each_word(std::string_view body, size_t at, F word)
{
    for (;;) {
        size_t begin, end;
        stream_word(body, at, begin, end);
        if (begin == end)
            return;
        word(body.substr(begin, end - begin));
        at = end;
    }
}
// One line of map text: its text without its line end, that line end as
// written ("\n", "\r\n", "\r", or "" for a last line without one), where it
// begins in the text and its number from 1. A line ends at a line feed, a
// carriage return, or the pair of them, which is one line end.
struct text_line {
    std::string_view text;
    std::string_view end;
    size_t begin = 0;
    int no = 1;
    size_t next() const { return begin + text.size() + end.size(); }
};
// The line of text that begins at at, numbered no.
text_line line_at(std::string_view text, size_t at, int no);
// Calls line(no, text) for each line of text, numbered from 1.
template <typename F> void for_each_map_line(std::string_view text, F line)
{
    int no = 1;
    for (size_t at = 0; at < text.size(); no++) {
        text_line l = line_at(text, at, no);
        line(no, l.text);
        at = l.next();
    }
}

// The one number reader of map text. One value read from text at p as the
// game reads it, blanks first: a float ("+10", ".5", "5.", "1e1"), or a whole
// number that stops at a point ("2.7" is 2), so that "1.5.2 0 0" is 1.5, .2
// and 0. False when none reads there ("abc", a lone "-", "1e", "inf", one out
// of range); p then stands where the value began.
bool read_stream_float(std::string_view text, size_t &p, float &out);
bool read_stream_int(std::string_view text, size_t &p, int &out);
// What a stream stores when it reads the value at the start of text: the
// value; 0 when none reads there; the largest or smallest value of the type
// for one out of range.
float stream_float_value(std::string_view text);
int stream_int_value(std::string_view text);

// ---------------------------------------------------------------- format_words.cpp

// The longest word of a block of kind inside that word, as written, begins
// with and runs past: a property word the block knows or the block's closer
// ("drivethroughs" begins with "drivethrough", "endside" with "end"). Short
// words standing for longer ones ("pos") are left out: a word beginning with
// one is rather the long word misspelt. nullptr when there is none.
const char *keyword_begun_by(std::string_view word, block_kind inside);
