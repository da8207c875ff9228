// The words of the map format, as the game reads them: the blocks, the
// property words each block knows, whether the game reads a word in any case
// or only in lower case, and the field the reader keeps it in. The reader and
// the map check both look words up here; a word is always a whole word, a run
// of characters up to a blank.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

// The blocks, each a bit in the sets of the property table.
enum block_kind {
    B_BOX, B_PYRAMID, B_BASE, B_TELEPORTER, B_LINK, B_ZONE, B_WORLD, B_OPTIONS, B_PHYSICS,
    B_MESHBOX, B_MESHPYR, B_WEAPON, B_MESH, B_FACE, B_DRAWINFO, B_LOD, B_MATERIAL,
    B_DEFINE, B_GROUP, B_ARC, B_CONE, B_SPHERE, B_TETRA, B_DYNAMICCOLOR, B_TEXTUREMATRIX,
    B_WATERLEVEL, B_UNKNOWN, B_KIND_COUNT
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
};

// What follows a property word: a text ({-1, -1}), or min to max numbers.
struct value_count {
    int min, max;
};
constexpr int MANY = INT_MAX;

// Most words the game reads in any case; a few only as written in lower case.
enum word_case : uint8_t { ANY_CASE, LOWER_CASE };

struct property_rule {
    const char *word;  // in lower case
    uint32_t in;       // the blocks that know it
    value_count takes;
    word_case letter_case = ANY_CASE;
    int code = 0;                     // the keyword code whose field the reader sets; 0: kept as text
    const char *standard = nullptr;   // a short word's long form ("pos": "position")
};

const block_rule &block_rule_of(block_kind kind);
// The block that word (in lower case) opens inside a block of kind inside
// (B_KIND_COUNT at the top level or in a define), or B_UNKNOWN.
block_kind block_opened(std::string_view word, block_kind inside);
// The block kind of an object type the reader models; B_UNKNOWN for the others.
block_kind block_kind_of_type(int type);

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

// Characters the game takes for blanks between words and values.
bool is_stream_blank(char c);
// The first word of text from at on: where it begins and ends (both
// text.size() when there is none).
void stream_word(std::string_view text, size_t at, size_t &begin, size_t &end);
std::string lower_word(std::string_view word);
// Where the comment of a line begins: at a "#" that starts a word (the game
// takes "drivethrough#note" for one word); npos when it has none.
size_t comment_start(std::string_view line);
// Whether word is key in any case (key in lower case).
bool same_word(std::string_view word, std::string_view key);

// One value read from text at p as the game reads it, blanks first: a float
// ("+10", ".5", "5.", "1e1"), or a whole number that stops at a point ("2.7"
// is 2). False when none reads there ("abc", a lone "-", "1e", "inf", one out
// of range); p then stands where the value began.
bool read_stream_float(std::string_view text, size_t &p, float &out);
bool read_stream_int(std::string_view text, size_t &p, int &out);

// The longest word of a block of kind inside that word, as written, begins
// with and runs past: a property word the block knows or the block's closer
// ("drivethroughs" begins with "drivethrough", "endside" with "end"). Short
// words standing for longer ones ("pos") are left out: a word beginning with
// one is rather the long word misspelt. nullptr when there is none.
const char *keyword_begun_by(std::string_view word, block_kind inside);
