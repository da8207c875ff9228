// The line scan of a map check: what the game would not read in a map file,
// found from its text line by line. The reader passes over what it does not
// know without a word; the scan names it with its line.
#include <climits>
#include <cstdint>

#include "wirestead.h"

namespace {

// The blocks, each a bit in the sets of the property table.
enum block_kind {
    B_BOX, B_PYRAMID, B_BASE, B_TELEPORTER, B_LINK, B_ZONE, B_WORLD, B_OPTIONS, B_PHYSICS,
    B_MESHBOX, B_MESHPYR, B_WEAPON, B_MESH, B_FACE, B_DRAWINFO, B_LOD, B_MATERIAL,
    B_DEFINE, B_GROUP, B_ARC, B_CONE, B_SPHERE, B_TETRA, B_DYNAMICCOLOR, B_TEXTUREMATRIX,
    B_WATERLEVEL, B_UNKNOWN, B_KIND_COUNT
};

// How the lines inside a block are looked at.
enum body_kind {
    LISTED,  // the table has every property the block may hold: others are reported
    OPEN,    // the table has some: those are checked, others let be
    BLOCKS,  // the block holds blocks (a define)
    UNREAD,  // its lines are not looked at (options, draw information, unknown blocks)
};

constexpr uint32_t bit(block_kind b)
{
    return uint32_t(1) << b;
}

struct block_rule {
    const char *word;
    const char *closer;
    body_kind body;
    uint32_t opens_in;  // the blocks it opens inside; 0: at the top level and in a define
};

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
    {"face", "endface", OPEN, bit(B_MESH)},
    {"drawinfo", "end", UNREAD, bit(B_MESH)},
    {"lod", "end", UNREAD, bit(B_DRAWINFO)},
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

// What follows a property keyword: a text, which is not looked at, or
// between min and max numbers.
struct values {
    int min, max;
};
constexpr int MANY = INT_MAX;
constexpr values text = {-1, -1};
constexpr values none = {0, 0};
constexpr values numbers(int n)
{
    return {n, n};
}
constexpr values numbers(int lo, int hi)
{
    return {lo, hi};
}

constexpr uint32_t BOXES = bit(B_BOX) | bit(B_PYRAMID) | bit(B_MESHBOX) | bit(B_MESHPYR);
constexpr uint32_t SHAPES = bit(B_MESH) | bit(B_ARC) | bit(B_CONE) | bit(B_SPHERE) | bit(B_TETRA);
// Blocks with a position, a size and a rotation of their own.
constexpr uint32_t PLACED = BOXES | bit(B_BASE) | bit(B_TELEPORTER) | bit(B_ZONE) |
                            bit(B_WEAPON) | bit(B_ARC) | bit(B_CONE) | bit(B_SPHERE);
// Blocks that shift, scale, shear and spin apply to.
constexpr uint32_t MOVED =
    BOXES | SHAPES | bit(B_BASE) | bit(B_TELEPORTER) | bit(B_ZONE) | bit(B_GROUP);
// Blocks that tanks and shots meet.
constexpr uint32_t SOLID = BOXES | SHAPES | bit(B_BASE) | bit(B_TELEPORTER) | bit(B_FACE) |
                           bit(B_GROUP);
// Blocks that carry material properties.
constexpr uint32_t SURFACES = BOXES | SHAPES | bit(B_FACE) | bit(B_MATERIAL);
// Blocks made of segments.
constexpr uint32_t ROUND = bit(B_MESHBOX) | bit(B_MESHPYR) | bit(B_ARC) | bit(B_CONE) |
                           bit(B_SPHERE);
constexpr uint32_t NAMED = ~(bit(B_FACE) | bit(B_DEFINE));
constexpr uint32_t TM = bit(B_TEXTUREMATRIX);

struct property_rule {
    const char *word;
    uint32_t in;
    values takes;
};

// The property keywords the game knows, with the blocks that know them. A
// keyword that takes other values in other blocks has a row for each.
const property_rule property_rules[] = {
    {"name", NAMED, text},
    {"position", PLACED, numbers(3)},
    {"size", PLACED, numbers(3)},
    {"size", bit(B_WORLD), numbers(1)},
    {"rotation", PLACED, numbers(1)},
    {"shift", MOVED, numbers(3)},
    {"scale", MOVED, numbers(3)},
    {"shear", MOVED, numbers(3)},
    {"spin", MOVED, numbers(4)},
    {"drivethrough", SOLID, none},
    {"shootthrough", SOLID, none},
    {"passable", SOLID, none},
    {"ricochet", SOLID, none},
    {"flipz", BOXES | bit(B_CONE), none},
    {"smoothbounce", BOXES | SHAPES | bit(B_FACE), none},
    {"flatshading", BOXES | SHAPES, none},
    {"divisions", ROUND, numbers(1)},
    {"ratio", ROUND, numbers(1)},
    {"angle", ROUND, numbers(1)},
    {"phydrv", BOXES | SHAPES | bit(B_FACE) | bit(B_GROUP), text},
    {"matref", SURFACES | bit(B_GROUP) | bit(B_WATERLEVEL), text},
    {"texsize", BOXES, numbers(1, 4)},
    // materials; colours may be names as well as numbers
    {"color", bit(B_BASE), numbers(1)},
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
    {"oncap", bit(B_BASE), text},
    {"flagheight", bit(B_BASE) | bit(B_WORLD), numbers(1)},
    {"border", bit(B_TELEPORTER), numbers(1)},
    {"from", bit(B_LINK), text},
    {"to", bit(B_LINK), text},
    {"team", bit(B_ZONE), numbers(0, MANY)},
    {"safety", bit(B_ZONE), numbers(0, MANY)},
    {"flag", bit(B_ZONE), text},
    {"zoneflag", bit(B_ZONE), text},
    {"linear", bit(B_PHYSICS), numbers(3)},
    {"angular", bit(B_PHYSICS), numbers(3)},
    {"slide", bit(B_PHYSICS), numbers(1)},
    {"death", bit(B_PHYSICS), text},
    // the blocks the editor keeps as written
    {"type", bit(B_WEAPON), text},
    {"initdelay", bit(B_WEAPON), numbers(1)},
    {"delay", bit(B_WEAPON), numbers(1, MANY)},
    {"tilt", bit(B_WEAPON), numbers(1)},
    {"team", bit(B_WEAPON) | bit(B_GROUP), numbers(1)},
    {"tint", bit(B_GROUP), text},
    {"vertex", bit(B_MESH) | bit(B_TETRA), numbers(3)},
    {"normal", bit(B_MESH), numbers(3)},
    {"texcoord", bit(B_MESH), numbers(2)},
    {"inside", bit(B_MESH), numbers(3)},
    {"outside", bit(B_MESH), numbers(3)},
    {"noclusters", bit(B_MESH) | bit(B_FACE), none},
    {"vertices", bit(B_FACE), numbers(3, MANY)},
    {"normals", bit(B_FACE), numbers(3, MANY)},
    {"texcoords", bit(B_FACE), numbers(3, MANY)},
    {"radius", bit(B_SPHERE), numbers(1)},
    {"hemisphere", bit(B_SPHERE), none},
    {"shift", TM, numbers(2)},
    {"scale", TM, numbers(2)},
    {"spin", TM, numbers(1)},
    {"center", TM, numbers(2)},
    {"fixedshift", TM, numbers(2)},
    {"fixedscale", TM, numbers(2)},
    {"fixedspin", TM, numbers(1)},
    {"height", bit(B_WATERLEVEL), numbers(1)},
};

// ---------------------------------------------------------------- lines

// One line of the map: its first word as written and in lower case, the
// words after it and the rest of the line after it, trimmed, comments left out.
struct text_line {
    int no = 0;
    std::string word;
    std::string key;
    std::vector<std::string> values;
    std::string rest;
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\0' || c == '\v' || c == '\f';
}

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

text_line split_line(int no, const std::string &raw)
{
    text_line l;
    l.no = no;
    std::string s = raw.substr(0, raw.find('#'));
    std::vector<std::string> words;
    size_t k = 0;
    while (k < s.size()) {
        while (k < s.size() && is_blank(s[k]))
            k++;
        size_t from = k;
        while (k < s.size() && !is_blank(s[k]))
            k++;
        if (k > from)
            words.push_back(s.substr(from, k - from));
    }
    if (words.empty())
        return l;
    l.word = words[0];
    l.key = lower(l.word);
    l.values.assign(words.begin() + 1, words.end());
    size_t rest = s.find(words[0]) + words[0].size();
    size_t first = rest;
    while (first < s.size() && is_blank(s[first]))
        first++;
    size_t last = s.size();
    while (last > first && is_blank(s[last - 1]))
        last--;
    l.rest = s.substr(first, last - first);
    return l;
}

// A number as the tokenizer reads it whole: a sign, digits with a decimal
// point, and an exponent (1e2, 4.0E+01).
bool is_number(const std::string &s)
{
    size_t i = 0, digits = 0;
    auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
    for (; digit(i); i++)
        digits++;
    if (i < s.size() && s[i] == '.')
        for (i++; digit(i); i++)
            digits++;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        i++;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            i++;
        if (!digit(i))
            return false;
        while (digit(i))
            i++;
    }
    return i == s.size();
}

// ---------------------------------------------------------------- tables

const block_rule &rule_of(block_kind kind)
{
    return block_rules[kind];
}

// The block that word opens inside a block of kind inside (B_KIND_COUNT at
// the top level or in a define), or B_UNKNOWN.
block_kind block_opened(const std::string &word, block_kind inside)
{
    for (int k = 0; k < B_UNKNOWN; k++) {
        const block_rule &r = block_rules[k];
        if (word != r.word)
            continue;
        bool at_top = inside == B_KIND_COUNT || rule_of(inside).body == BLOCKS;
        if (r.opens_in == 0 ? at_top : inside != B_KIND_COUNT && (r.opens_in & bit(inside)))
            return block_kind(k);
    }
    return B_UNKNOWN;
}

bool opens_at_top(const std::string &word)
{
    return block_opened(word, B_KIND_COUNT) != B_UNKNOWN;
}

const property_rule *find_property(const std::string &word, block_kind inside)
{
    for (const property_rule &p : property_rules)
        if (word == p.word && (p.in & bit(inside)))
            return &p;
    return nullptr;
}

bool is_closer(const std::string &word)
{
    return word == "end" || word == "enddef" || word == "endface";
}

std::string count_text(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What is wrong with the values of l for rule p; empty when nothing is.
std::string value_problem(const property_rule &p, const text_line &l)
{
    if (p.takes.min < 0)
        return "";
    for (const std::string &v : l.values)
        if (!is_number(v))
            return l.word + ": '" + v + "' is not a number";
    int n = int(l.values.size());
    if (n >= p.takes.min && n <= p.takes.max)
        return "";
    if (p.takes.max == 0)
        return l.word + " takes no value";
    std::string takes;
    if (p.takes.min == p.takes.max)
        takes = count_text(p.takes.min, "number", "numbers");
    else if (p.takes.max == MANY)
        takes = "at least " + count_text(p.takes.min, "number", "numbers");
    else
        takes = std::to_string(p.takes.min) + " to " + std::to_string(p.takes.max) + " numbers";
    return l.word + " takes " + takes + ", not " + std::to_string(n);
}

// ---------------------------------------------------------------- the scan

struct open_block {
    block_kind kind;
    int line;
    int scanned;  // its entry in map_scan::blocks, or -1 for a block inside another
};

struct scan_state {
    map_scan out;
    std::vector<open_block> open;
};

void report(scan_state &s, int line, const std::string &message)
{
    s.out.problems.push_back({line, message});
}

// Closes the open blocks above depth, each reported as not closed. An
// unknown block is reported where it starts, and no more.
void unwind(scan_state &s, size_t depth)
{
    while (s.open.size() > depth) {
        const open_block &b = s.open.back();
        const block_rule &r = rule_of(b.kind);
        if (b.kind != B_UNKNOWN)
            report(s, b.line, std::string(r.word) + " not closed by " + r.closer);
        s.open.pop_back();
    }
}

// How many open blocks hold the blocks that may open now: up to the
// innermost define.
size_t container_depth(const scan_state &s)
{
    for (size_t k = s.open.size(); k > 0; k--)
        if (rule_of(s.open[k - 1].kind).body == BLOCKS)
            return k;
    return 0;
}

void push_block(scan_state &s, block_kind kind, const text_line &l)
{
    int scanned = -1;
    if (s.open.empty()) {
        scanned_block b;
        b.line = l.no;
        b.keyword = l.key;
        if (kind == B_DEFINE || kind == B_TELEPORTER || kind == B_GROUP) {
            b.name = l.rest;
            b.name_line = l.no;
        }
        s.out.blocks.push_back(b);
        scanned = int(s.out.blocks.size()) - 1;
    }
    s.open.push_back({kind, l.no, scanned});
}

void open_top_block(scan_state &s, const text_line &l)
{
    if (l.key == "include")
        return;
    block_kind kind = block_opened(l.key, s.open.empty() ? B_KIND_COUNT : s.open.back().kind);
    if (kind == B_UNKNOWN)
        report(s, l.no, "unknown block '" + l.word + "'");
    push_block(s, kind, l);
}

void close_block(scan_state &s, const text_line &l)
{
    for (size_t k = s.open.size(); k > 0; k--) {
        if (l.key == rule_of(s.open[k - 1].kind).closer) {
            unwind(s, k);
            s.open.pop_back();
            return;
        }
    }
    if (s.open.empty()) {
        report(s, l.no, "'" + l.word + "' closes no block");
        return;
    }
    // The wrong closer for the block open here ("end" for a define): the
    // block ends, and is reported once.
    unwind(s, s.open.size() - 1);
}

void note_property(scan_state &s, const open_block &b, const text_line &l)
{
    if (b.scanned < 0)
        return;
    scanned_block &sb = s.out.blocks[size_t(b.scanned)];
    sb.properties.push_back({l.key, l.no});
    if (l.key == "name") {
        sb.name = l.rest;
        sb.name_line = l.no;
    }
}

void handle_line(scan_state &s, const text_line &l);

void handle_property(scan_state &s, const text_line &l)
{
    const open_block b = s.open.back();
    if (const property_rule *p = find_property(l.key, b.kind)) {
        note_property(s, b, l);
        std::string problem = value_problem(*p, l);
        if (!problem.empty())
            report(s, l.no, problem);
        return;
    }
    if (opens_at_top(l.key)) {
        // A new block where a property should be: the blocks open here lack their end.
        unwind(s, container_depth(s));
        open_top_block(s, l);
        return;
    }
    if (rule_of(b.kind).body == LISTED)
        report(s, l.no, "unknown property '" + l.word + "' in " + rule_of(b.kind).word);
}

void handle_line(scan_state &s, const text_line &l)
{
    if (l.key.empty())
        return;
    if (is_closer(l.key)) {
        close_block(s, l);
        return;
    }
    if (s.open.empty()) {
        open_top_block(s, l);
        return;
    }
    block_kind inside = s.open.back().kind;
    block_kind nested = block_opened(l.key, inside);
    if (nested != B_UNKNOWN && rule_of(nested).opens_in != 0) {
        push_block(s, nested, l);
        return;
    }
    switch (rule_of(inside).body) {
    case BLOCKS: open_top_block(s, l); break;
    case UNREAD:
        // An unknown block ends where a known one starts.
        if (inside == B_UNKNOWN && opens_at_top(l.key)) {
            s.open.pop_back();
            handle_line(s, l);
        }
        break;
    default: handle_property(s, l); break;
    }
}

// Calls line for each line of text, numbered from 1. A line ends at a line
// feed, a carriage return, or the pair of them, as for the reader.
template <typename F> void for_each_line(const std::string &text, F line)
{
    int no = 1;
    size_t from = 0;
    for (size_t k = 0; k <= text.size(); k++) {
        if (k < text.size() && text[k] != '\n' && text[k] != '\r')
            continue;
        if (k < text.size() || k > from)
            line(no, text.substr(from, k - from));
        if (k + 1 < text.size() && text[k] == '\r' && text[k + 1] == '\n')
            k++;
        from = k + 1;
        no++;
    }
}

} // namespace

map_scan scan_map_text(const std::string &text)
{
    scan_state s;
    for_each_line(text, [&](int no, const std::string &raw) { handle_line(s, split_line(no, raw)); });
    unwind(s, 0);
    return s.out;
}

int property_line(const scanned_block &b, const char *keyword)
{
    for (size_t k = b.properties.size(); k > 0; k--)
        if (b.properties[k - 1].first == keyword)
            return b.properties[k - 1].second;
    return b.line;
}
