// The table of the format's words and the reading of words and values as
// the game does it: whole words, the case each word is read in, numbers as
// a stream extracts them.
#include "world/format.h"

#include <cerrno>
#include <cfloat>
#include <cstdlib>

#include "wirestead.h"

namespace {

// By block_kind.
const block_rule block_rules[] = {
    {"box", "end", LISTED, 0},
    {"pyramid", "end", LISTED, 0},
    {"base", "end", LISTED, 0},
    {"teleporter", "end", LISTED, 0},
    {"link", "end", LISTED, 0},
    {"zone", "end", LISTED, 0},
    {"world", "end", LISTED, 0},
    {"options", "end", UNREAD, 0},
    {"physics", "end", LISTED, 0},
    {"meshbox", "end", LISTED, 0},
    {"meshpyr", "end", LISTED, 0},
    {"weapon", "end", OPEN, 0},
    {"mesh", "end", OPEN, 0},
    {"face", "endface", OPEN, block_bit(B_MESH)},
    {"drawinfo", "end", UNREAD, block_bit(B_MESH)},
    {"lod", "end", UNREAD, block_bit(B_DRAWINFO)},
    {"material", "end", OPEN, 0},
    {"define", "enddef", BLOCKS, 0},
    {"group", "end", OPEN, 0},
    {"arc", "end", OPEN, 0},
    {"cone", "end", OPEN, 0},
    {"sphere", "end", OPEN, 0},
    {"tetra", "end", OPEN, 0},
    {"dynamiccolor", "end", OPEN, 0},
    {"texturematrix", "end", OPEN, 0},
    {"waterlevel", "end", OPEN, 0},
    {"", "end", UNREAD, ~uint32_t(0)},
};
static_assert(sizeof block_rules / sizeof block_rules[0] == B_KIND_COUNT, "a rule per block");

constexpr value_count text = {-1, -1};
constexpr value_count none = {0, 0};
constexpr value_count numbers(int n)
{
    return {n, n};
}
constexpr value_count numbers(int lo, int hi)
{
    return {lo, hi};
}

constexpr uint32_t BOXES = block_bit(B_BOX) | block_bit(B_PYRAMID) | block_bit(B_MESHBOX) | block_bit(B_MESHPYR);
constexpr uint32_t SHAPES = block_bit(B_MESH) | block_bit(B_ARC) | block_bit(B_CONE) | block_bit(B_SPHERE) | block_bit(B_TETRA);
// Blocks with a position, a size and a rotation of their own.
constexpr uint32_t PLACED = BOXES | block_bit(B_BASE) | block_bit(B_TELEPORTER) | block_bit(B_ZONE) |
                            block_bit(B_WEAPON) | block_bit(B_ARC) | block_bit(B_CONE) | block_bit(B_SPHERE);
// Blocks that shift, scale, shear and spin apply to.
constexpr uint32_t MOVED =
    BOXES | SHAPES | block_bit(B_BASE) | block_bit(B_TELEPORTER) | block_bit(B_ZONE) | block_bit(B_GROUP);
// Blocks that tanks and shots meet.
constexpr uint32_t SOLID = BOXES | SHAPES | block_bit(B_BASE) | block_bit(B_TELEPORTER) | block_bit(B_FACE) |
                           block_bit(B_GROUP);
// Blocks that carry material properties.
constexpr uint32_t SURFACES = BOXES | SHAPES | block_bit(B_FACE) | block_bit(B_MATERIAL);
// Blocks made of segments.
constexpr uint32_t ROUND = block_bit(B_MESHBOX) | block_bit(B_MESHPYR) | block_bit(B_ARC) | block_bit(B_CONE) |
                           block_bit(B_SPHERE);
constexpr uint32_t NAMED = ~(block_bit(B_FACE) | block_bit(B_DEFINE));
constexpr uint32_t TM = block_bit(B_TEXTUREMATRIX);



// The property keywords the game knows, with the blocks that know them. A
// keyword that takes other values in other blocks has a row for each.
const property_rule property_rules[] = {
    {"name", NAMED, text, ANY_CASE, TOK_NAME},
    {"position", PLACED, numbers(3), ANY_CASE, TOK_POSITION},
    {"pos", PLACED, numbers(3), ANY_CASE, TOK_POSITION, "position"},
    {"size", PLACED, numbers(3), ANY_CASE, TOK_SIZE},
    {"size", block_bit(B_WORLD), numbers(1), ANY_CASE, TOK_SIZE},
    {"rotation", PLACED, numbers(1), ANY_CASE, TOK_ROTATION},
    {"rot", PLACED, numbers(1), ANY_CASE, TOK_ROTATION, "rotation"},
    {"shift", MOVED, numbers(3), ANY_CASE, TOK_SHIFT},
    {"scale", MOVED, numbers(3), ANY_CASE, TOK_SCALE},
    {"shear", MOVED, numbers(3), ANY_CASE, TOK_SHEAR},
    {"spin", MOVED, numbers(4), ANY_CASE, TOK_SPIN},
    {"drivethrough", SOLID, none, ANY_CASE, TOK_DRIVETHROUGH},
    {"shootthrough", SOLID, none, ANY_CASE, TOK_SHOOTTHROUGH},
    {"passable", SOLID, none, ANY_CASE, TOK_PASSABLE},
    {"ricochet", SOLID, none},
    {"flipz", BOXES | block_bit(B_CONE), none, ANY_CASE, TOK_FLIPZ},
    {"smoothbounce", BOXES | SHAPES | block_bit(B_FACE), none, ANY_CASE, TOK_SMOOTHBOUNCE},
    {"flatshading", BOXES | SHAPES, none, ANY_CASE, TOK_FLATSHADING},
    {"divisions", ROUND, numbers(1), ANY_CASE, TOK_DIVISIONS},
    {"ratio", ROUND, numbers(1), ANY_CASE, TOK_RATIO},
    {"angle", ROUND, numbers(1), ANY_CASE, TOK_ANGLE},
    {"phydrv", BOXES | SHAPES | block_bit(B_FACE) | block_bit(B_GROUP), text, ANY_CASE, TOK_PHYDRV},
    {"matref", SURFACES | block_bit(B_GROUP) | block_bit(B_WATERLEVEL), text, ANY_CASE, TOK_MATREF},
    {"texsize", BOXES, numbers(1, 4)},
    // materials; colours may be names as well as numbers
    {"color", block_bit(B_BASE), numbers(1), LOWER_CASE, TOK_COLOR},
    {"color", SURFACES, text},
    {"diffuse", SURFACES, text},
    {"ambient", SURFACES, text},
    {"specular", SURFACES, text},
    {"emission", SURFACES, text},
    {"shininess", SURFACES, numbers(1)},
    {"alphathresh", SURFACES, numbers(1)},
    {"texture", SURFACES, text},
    {"addtexture", SURFACES, text},
    {"texmat", SURFACES, text},
    {"dyncol", SURFACES, text},
    {"notexture", SURFACES, none},
    {"notexcolor", SURFACES, none},
    {"notexalpha", SURFACES, none},
    {"noradar", SURFACES, none},
    {"noshadow", SURFACES, none},
    {"noculling", SURFACES, none},
    {"nosorting", SURFACES, none},
    {"nolighting", SURFACES, none},
    {"groupalpha", SURFACES, none},
    {"occluder", SURFACES, none},
    {"resetmat", SURFACES, none},
    {"spheremap", SURFACES, none},
    // bases, teleporters, links, zones, the world and physics drivers
    {"oncap", block_bit(B_BASE), text, ANY_CASE, TOK_ONCAP},
    {"flagheight", block_bit(B_BASE) | block_bit(B_WORLD), numbers(1), ANY_CASE, TOK_FLAGHEIGHT},
    {"nowalls", block_bit(B_WORLD), none},
    {"freectfspawns", block_bit(B_WORLD), none},
    {"border", block_bit(B_TELEPORTER), numbers(1), LOWER_CASE, TOK_BORDER},
    {"from", block_bit(B_LINK), text, LOWER_CASE, TOK_FROM},
    {"to", block_bit(B_LINK), text, LOWER_CASE, TOK_TO},
    {"team", block_bit(B_ZONE), numbers(0, MANY), LOWER_CASE, TOK_TEAM},
    {"safety", block_bit(B_ZONE), numbers(0, MANY), LOWER_CASE, TOK_SAFETY},
    {"flag", block_bit(B_ZONE), text, LOWER_CASE, TOK_FLAG},
    {"zoneflag", block_bit(B_ZONE), text, ANY_CASE, TOK_ZONEFLAG},
    {"linear", block_bit(B_PHYSICS), numbers(3), ANY_CASE, TOK_LINEAR},
    {"angular", block_bit(B_PHYSICS), numbers(3), ANY_CASE, TOK_ANGULAR},
    {"slide", block_bit(B_PHYSICS), numbers(1), ANY_CASE, TOK_SLIDE},
    {"death", block_bit(B_PHYSICS), text, ANY_CASE, TOK_DEATH},
    // the blocks the editor keeps as written
    {"type", block_bit(B_WEAPON), text},
    {"initdelay", block_bit(B_WEAPON), numbers(1)},
    {"delay", block_bit(B_WEAPON), numbers(1, MANY)},
    {"tilt", block_bit(B_WEAPON), numbers(1)},
    {"team", block_bit(B_WEAPON) | block_bit(B_GROUP), numbers(1)},
    {"tint", block_bit(B_GROUP), text},
    {"vertex", block_bit(B_MESH) | block_bit(B_TETRA), numbers(3)},
    {"normal", block_bit(B_MESH), numbers(3)},
    {"texcoord", block_bit(B_MESH), numbers(2)},
    {"inside", block_bit(B_MESH), numbers(3)},
    {"outside", block_bit(B_MESH), numbers(3)},
    {"noclusters", block_bit(B_MESH) | block_bit(B_FACE), none},
    {"vertices", block_bit(B_FACE), numbers(3, MANY)},
    {"normals", block_bit(B_FACE), numbers(3, MANY)},
    {"texcoords", block_bit(B_FACE), numbers(3, MANY)},
    {"radius", block_bit(B_SPHERE), numbers(1)},
    {"hemisphere", block_bit(B_SPHERE), none},
    {"shift", TM, numbers(2)},
    {"scale", TM, numbers(2)},
    {"spin", TM, numbers(1)},
    {"center", TM, numbers(2)},
    {"fixedshift", TM, numbers(2)},
    {"fixedscale", TM, numbers(2)},
    {"fixedspin", TM, numbers(1)},
    {"height", block_bit(B_WATERLEVEL), numbers(1)},
};

} // namespace

// ---------------------------------------------------------------- look-ups

const block_rule &block_rule_of(block_kind kind)
{
    return block_rules[kind];
}

block_kind block_opened(std::string_view word, block_kind inside)
{
    for (int k = 0; k < B_UNKNOWN; k++) {
        const block_rule &r = block_rules[k];
        if (word != r.word)
            continue;
        bool at_top = inside == B_KIND_COUNT || block_rule_of(inside).body == BLOCKS;
        if (r.opens_in == 0 ? at_top : inside != B_KIND_COUNT && (r.opens_in & block_bit(inside)))
            return block_kind(k);
    }
    return B_UNKNOWN;
}

block_kind block_kind_of_type(int type)
{
    switch (type) {
    case OBJ_BOX: return B_BOX;
    case OBJ_PYRAMID: return B_PYRAMID;
    case OBJ_BASE: return B_BASE;
    case OBJ_TELEPORTER: return B_TELEPORTER;
    case OBJ_LINK: return B_LINK;
    case OBJ_ZONE: return B_ZONE;
    case OBJ_WORLD: return B_WORLD;
    case OBJ_OPTIONS: return B_OPTIONS;
    case OBJ_PHYSICS: return B_PHYSICS;
    case OBJ_MESHBOX: return B_MESHBOX;
    case OBJ_MESHPYR: return B_MESHPYR;
    default: return B_UNKNOWN;
    }
}

const property_rule *find_property_rule(std::string_view word, block_kind inside,
                                        word_status *status)
{
    word_status found = WORD_NOT_KNOWN;
    const property_rule *rule = nullptr;
    for (const property_rule &p : property_rules) {
        if (!(p.in & block_bit(inside)) || !same_word(word, p.word))
            continue;
        if (p.letter_case == LOWER_CASE && word != p.word) {
            found = WORD_WRONG_CASE;
            continue;
        }
        found = WORD_KNOWN;
        rule = &p;
        break;
    }
    if (status)
        *status = found;
    return rule;
}

// ---------------------------------------------------------------- words

bool is_stream_blank(char c)
{
    // A zero byte is a blank here as in every line kept as written, so that a
    // line reads the same before and after a save.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\0';
}

void stream_word(std::string_view text, size_t at, size_t &begin, size_t &end)
{
    begin = at;
    while (begin < text.size() && is_stream_blank(text[begin]))
        begin++;
    end = begin;
    while (end < text.size() && !is_stream_blank(text[end]))
        end++;
}

size_t comment_start(std::string_view line)
{
    for (size_t k = 0; k < line.size(); k++)
        if (line[k] == '#' && (k == 0 || is_stream_blank(line[k - 1])))
            return k;
    return std::string_view::npos;
}

static char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lower_word(std::string_view word)
{
    std::string out(word);
    for (char &c : out)
        c = ascii_lower(c);
    return out;
}

bool same_word(std::string_view word, std::string_view key)
{
    if (word.size() != key.size())
        return false;
    for (size_t k = 0; k < word.size(); k++)
        if (ascii_lower(word[k]) != key[k])
            return false;
    return true;
}

// ---------------------------------------------------------------- values

static bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number text at p: a sign, digits with an optional
// point, and with floats an exponent; 0 when it is no number. An "e"
// without digits after it spoils the number, as it does for a stream.
static size_t number_length(std::string_view text, size_t p, bool whole)
{
    size_t k = p, digits = 0;
    auto digit_at = [&](size_t i) { return i < text.size() && is_digit(text[i]); };
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        k++;
    for (; digit_at(k); k++)
        digits++;
    if (!whole && k < text.size() && text[k] == '.')
        for (k++; digit_at(k); k++)
            digits++;
    if (digits == 0)
        return 0;
    if (!whole && k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        k++;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            k++;
        if (!digit_at(k))
            return 0;
        while (digit_at(k))
            k++;
    }
    return k - p;
}

static void skip_stream_blanks(std::string_view text, size_t &p)
{
    while (p < text.size() && is_stream_blank(text[p]))
        p++;
}

bool read_stream_float(std::string_view text, size_t &p, float &out)
{
    size_t at = p;
    skip_stream_blanks(text, at);
    size_t n = number_length(text, at, false);
    if (n == 0)
        return false;
    std::string number(text.substr(at, n));
    errno = 0;
    float v = strtof(number.c_str(), nullptr);
    // Out of a float's range the stream fails the value.
    if (errno == ERANGE && (v > 1 || v < -1))
        return false;
    out = v;
    p = at + n;
    return true;
}

bool read_stream_int(std::string_view text, size_t &p, int &out)
{
    size_t at = p;
    skip_stream_blanks(text, at);
    size_t n = number_length(text, at, true);
    if (n == 0)
        return false;
    std::string number(text.substr(at, n));
    errno = 0;
    long v = strtol(number.c_str(), nullptr, 10);
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        return false;
    out = int(v);
    p = at + n;
    return true;
}

// ---------------------------------------------------------------- words begun

// Whether word runs past key and begins with it, in any case.
static bool begins_with_word(std::string_view word, std::string_view key)
{
    return word.size() > key.size() && same_word(word.substr(0, key.size()), key);
}

const char *keyword_begun_by(std::string_view word, block_kind inside)
{
    const char *longest = nullptr;
    auto consider = [&](const char *key) {
        if (begins_with_word(word, key) && (!longest || std::string_view(key).size() > std::string_view(longest).size()))
            longest = key;
    };
    consider(block_rule_of(inside).closer);
    for (const property_rule &p : property_rules)
        if ((p.in & block_bit(inside)) && !p.standard)
            consider(p.word);
    return longest;
}
