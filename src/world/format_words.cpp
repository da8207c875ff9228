// The table of the format's words: the blocks, the property words each
// knows, the case the game reads them in and the tokenizer's keyword codes.
#include "world/format.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "world/field_places.h"
#include "world/keyword_codes.h"

namespace {

// By block_kind: the word, its closer, how its lines are read, where it
// opens, the type a top-level block is read into, whether it is kept as
// written, and the tokenizer's keyword code.
const block_rule block_rules[] = {
    {"box", "end", LISTED, 0, OBJ_BOX, false, TOK_BOX},
    {"pyramid", "end", LISTED, 0, OBJ_PYRAMID, false, TOK_PYRAMID},
    {"base", "end", LISTED, 0, OBJ_BASE, false, TOK_BASE},
    {"teleporter", "end", LISTED, 0, OBJ_TELEPORTER, false, TOK_TELEPORTER},
    {"link", "end", LISTED, 0, OBJ_LINK, false, TOK_LINK},
    {"zone", "end", LISTED, 0, OBJ_ZONE, false, TOK_ZONE},
    {"world", "end", LISTED, 0, OBJ_WORLD, false, TOK_WORLD},
    {"options", "end", UNREAD, 0, OBJ_OPTIONS, false, TOK_OPTIONS},
    {"physics", "end", LISTED, 0, OBJ_PHYSICS, false, TOK_PHYSICS},
    {"meshbox", "end", LISTED, 0, OBJ_MESHBOX, false, TOK_MESHBOX},
    {"meshpyr", "end", LISTED, 0, OBJ_MESHPYR, false, TOK_MESHPYR},
    {"weapon", "end", OPEN, 0, OBJ_WEAPON, true, TOK_WEAPON},
    {"mesh", "end", OPEN, 0, OBJ_MESH, true, 0},
    {"face", "endface", OPEN, block_bit(B_MESH), -1, true, 0},
    {"drawinfo", "end", UNREAD, block_bit(B_MESH), -1, true, 0},
    {"lod", "end", UNREAD, block_bit(B_DRAWINFO), -1, true, 0},
    {"material", "end", OPEN, 0, OBJ_MATERIAL, true, TOK_MATERIAL},
    {"define", "enddef", BLOCKS, 0, OBJ_DEFINE, true, 0},
    {"group", "end", OPEN, 0, OBJ_GROUP, true, 0},
    {"arc", "end", OPEN, 0, OBJ_ARC, true, 0},
    {"cone", "end", OPEN, 0, OBJ_CONE, true, TOK_CONE},
    {"sphere", "end", OPEN, 0, OBJ_SPHERE, true, TOK_SPHERE},
    {"tetra", "end", OPEN, 0, OBJ_TETRA, true, 0},
    {"dynamiccolor", "end", OPEN, 0, OBJ_DYNAMICCOLOR, true, 0},
    {"texturematrix", "end", OPEN, 0, OBJ_TEXTUREMATRIX, true, TOK_TEXTUREMATRIX},
    {"waterlevel", "end", OPEN, 0, OBJ_WATERLEVEL, true, 0},
    // A lod block holds blocks of its own, named by the material they draw.
    {"matref", "end", UNREAD, block_bit(B_LOD), -1, true, 0},
    // A named transform, at the top level only; the editor keeps it as lines
    // between the blocks it reads into objects.
    {"transform", "end", OPEN, 0, -1, true, 0},
    {"", "end", UNREAD, ~uint32_t(0), -1, true, 0},
};
// The look-ups index this table by kind, so the rows must stand in the order of block_kind. The
// assertion counts rows only: two rows swapped would still compile and hand each block the other's
// rule.
static_assert(sizeof block_rules / sizeof block_rules[0] == B_KIND_COUNT, "a rule per block");

// A pair that no real count can equal, for values that are words, names or colours. It must stay
// distinct from none, which says that the keyword takes no value.
constexpr value_count text = {-1, -1};
constexpr value_count none = {0, 0};
// An exact count: numbers(3) gives {3, 3}, as for a position's three coordinates.
constexpr value_count numbers(int n)
{
    return {n, n};
}
// A range with both ends included: numbers(1, 4) lets texsize take one to four values, and MANY as
// the upper end stands for an open list.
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
constexpr uint32_t MOVED = BOXES | SHAPES | block_bit(B_BASE) | block_bit(B_TELEPORTER) |
                           block_bit(B_ZONE) | block_bit(B_GROUP) | block_bit(B_TRANSFORM);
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
    {"name", NAMED, text, ANY_CASE, TOK_NAME, nullptr,
     text_in(&name_text, &set_name, &flag<&map_object::name_from_map>, "\nobject name: %s\n")},
    {"position", PLACED, numbers(3), ANY_CASE, TOK_POSITION, nullptr, numbers_in(&three<&map_object::pos>)},
    {"pos", PLACED, numbers(3), ANY_CASE, TOK_POSITION, "position", numbers_in(&three<&map_object::pos>)},
    {"size", PLACED, numbers(3), ANY_CASE, TOK_SIZE, nullptr, numbers_in(&three<&map_object::size>)},
    {"size", block_bit(B_WORLD), numbers(1), ANY_CASE, TOK_SIZE, nullptr, numbers_in(&one<&map_object::world_size>)},
    {"rotation", PLACED, numbers(1), ANY_CASE, TOK_ROTATION, nullptr, numbers_in(&one<&map_object::rot>)},
    {"rot", PLACED, numbers(1), ANY_CASE, TOK_ROTATION, "rotation", numbers_in(&one<&map_object::rot>)},
    {"shift", MOVED, numbers(3), ANY_CASE, TOK_SHIFT, nullptr, numbers_in(&three<&map_object::shift>)},
    {"scale", MOVED, numbers(3), ANY_CASE, TOK_SCALE, nullptr, numbers_in(&three<&map_object::scale>)},
    {"shear", MOVED, numbers(3), ANY_CASE, TOK_SHEAR, nullptr, numbers_in(&three<&map_object::shear>)},
    {"spin", MOVED, numbers(4), ANY_CASE, TOK_SPIN, nullptr, numbers_in(&spin_values)},
    {"drivethrough", SOLID, none, ANY_CASE, TOK_DRIVETHROUGH, nullptr, flag_in(&flag<&map_object::drivethrough>)},
    {"shootthrough", SOLID, none, ANY_CASE, TOK_SHOOTTHROUGH, nullptr, flag_in(&flag<&map_object::shootthrough>)},
    {"passable", SOLID, none, ANY_CASE, TOK_PASSABLE, nullptr, flag_in(&flag<&map_object::passable>)},
    {"ricochet", SOLID, none},
    {"flipz", BOXES | block_bit(B_CONE), none, ANY_CASE, TOK_FLIPZ, nullptr, flag_in(&flag<&map_object::flipz>)},
    {"smoothbounce", BOXES | SHAPES | block_bit(B_FACE), none, ANY_CASE, TOK_SMOOTHBOUNCE, nullptr,
     flag_in(&flag<&map_object::smoothbounce>)},
    {"flatshading", BOXES | SHAPES, none, ANY_CASE, TOK_FLATSHADING, nullptr, flag_in(&flag<&map_object::flatshading>)},
    {"divisions", ROUND, numbers(1), ANY_CASE, TOK_DIVISIONS, nullptr, whole_in(&whole<&map_object::divisions>)},
    {"ratio", ROUND, numbers(1), ANY_CASE, TOK_RATIO, nullptr, whole_in(&whole<&map_object::ratio>)},
    {"angle", ROUND, numbers(1), ANY_CASE, TOK_ANGLE, nullptr, whole_in(&whole<&map_object::angle>)},
    {"phydrv", BOXES | SHAPES | block_bit(B_FACE) | block_bit(B_GROUP), text, ANY_CASE, TOK_PHYDRV, nullptr,
     text_field<&map_object::phydrv, &map_object::has_phydrv>("\nobject name: %s")},
    {"matref", SURFACES | block_bit(B_GROUP) | block_bit(B_WATERLEVEL), text, ANY_CASE, TOK_MATREF, nullptr,
     text_field<&map_object::matref, &map_object::has_matref>("\nobject name: %s")},
    {"texsize", BOXES, numbers(1, 4)},
    // materials; colours may be names as well as numbers
    {"color", block_bit(B_BASE), numbers(1), LOWER_CASE, TOK_COLOR, nullptr, whole_in(&whole<&map_object::base_color>)},
    {"color", SURFACES, text, ANY_CASE, TOK_COLOR},
    {"diffuse", SURFACES, text, ANY_CASE, TOK_DIFFUSE},
    {"ambient", SURFACES, text, ANY_CASE, TOK_AMBIENT},
    {"specular", SURFACES, text, ANY_CASE, TOK_SPECULAR},
    {"emission", SURFACES, text, ANY_CASE, TOK_EMISSION},
    {"shininess", SURFACES, numbers(1), ANY_CASE, TOK_SHININESS},
    {"alphathresh", SURFACES, numbers(1)},
    {"texture", SURFACES, text, ANY_CASE, TOK_TEXTURE},
    {"addtexture", SURFACES, text, ANY_CASE, TOK_ADDTEXTURE},
    {"texmat", SURFACES, text, ANY_CASE, TOK_TEXMAT},
    {"dyncol", SURFACES, text, ANY_CASE, TOK_DYNCOL},
    {"notexture", SURFACES, none, ANY_CASE, TOK_NOTEXTURE},
    {"notexcolor", SURFACES, none, ANY_CASE, TOK_NOTEXCOLOR},
    {"notexalpha", SURFACES, none, ANY_CASE, TOK_NOTEXALPHA},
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
    {"oncap", block_bit(B_BASE), text, ANY_CASE, TOK_ONCAP, nullptr,
     text_field<&map_object::oncap, &map_object::has_oncap>(nullptr)},
    {"flagheight", block_bit(B_BASE) | block_bit(B_WORLD), numbers(1), ANY_CASE, TOK_FLAGHEIGHT, nullptr,
     numbers_in(&one<&map_object::flagheight>)},
    {"nowalls", block_bit(B_WORLD), none},
    {"freectfspawns", block_bit(B_WORLD), none},
    {"border", block_bit(B_TELEPORTER), numbers(1), LOWER_CASE, TOK_BORDER, nullptr, numbers_in(&one<&map_object::border>)},
    {"from", block_bit(B_LINK), text, LOWER_CASE, TOK_FROM, nullptr, whole_in(&whole<&map_object::from>, LINK_END)},
    {"to", block_bit(B_LINK), text, LOWER_CASE, TOK_TO, nullptr, whole_in(&whole<&map_object::to>, LINK_END)},
    {"team", block_bit(B_ZONE), numbers(0, MANY), LOWER_CASE, TOK_TEAM, nullptr,
     flag_in(&flag<&map_object::has_team>, TEAM_NUMBERS)},
    {"safety", block_bit(B_ZONE), numbers(0, MANY), LOWER_CASE, TOK_SAFETY, nullptr,
     flag_in(&flag<&map_object::has_safety>, TEAM_NUMBERS)},
    {"flag", block_bit(B_ZONE), text, LOWER_CASE, TOK_FLAG, nullptr,
     text_field<&map_object::flag, &map_object::has_flag>("\nflag: %s")},
    {"zoneflag", block_bit(B_ZONE), text, ANY_CASE, TOK_ZONEFLAG, nullptr,
     text_field<&map_object::zoneflag, &map_object::has_zoneflag>("\nzoneflag: %s")},
    {"linear", block_bit(B_PHYSICS), numbers(3), ANY_CASE, TOK_LINEAR, nullptr,
     numbers_in(&three<&map_object::linear>, &flag<&map_object::has_linear>)},
    {"angular", block_bit(B_PHYSICS), numbers(3), ANY_CASE, TOK_ANGULAR, nullptr,
     numbers_in(&three<&map_object::angular>, &flag<&map_object::has_angular>)},
    {"slide", block_bit(B_PHYSICS), numbers(1), ANY_CASE, TOK_SLIDE, nullptr,
     numbers_in(&one<&map_object::slide>, &flag<&map_object::has_slide>)},
    {"death", block_bit(B_PHYSICS), text, ANY_CASE, TOK_DEATH, nullptr,
     text_field<&map_object::death, &map_object::has_death>("\ndeath: %s")},
    // the blocks the editor keeps as written
    {"type", block_bit(B_WEAPON), text, ANY_CASE, TOK_TYPE},
    {"initdelay", block_bit(B_WEAPON), numbers(1), ANY_CASE, TOK_INITDELAY},
    {"delay", block_bit(B_WEAPON), numbers(1, MANY), ANY_CASE, TOK_DELAY},
    {"tilt", block_bit(B_WEAPON), numbers(1)},
    {"team", block_bit(B_WEAPON) | block_bit(B_GROUP), numbers(1), ANY_CASE, TOK_TEAM},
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
    {"radius", block_bit(B_SPHERE), numbers(1), ANY_CASE, TOK_RADIUS},
    {"hemisphere", block_bit(B_SPHERE), none},
    {"shift", TM, numbers(2), ANY_CASE, TOK_SHIFT},
    {"scale", TM, numbers(2), ANY_CASE, TOK_SCALE},
    {"spin", TM, numbers(1), ANY_CASE, TOK_SPIN},
    {"center", TM, numbers(2), ANY_CASE, TOK_CENTER},
    {"fixedshift", TM, numbers(2), ANY_CASE, TOK_FIXEDSHIFT},
    {"fixedscale", TM, numbers(2), ANY_CASE, TOK_FIXEDSCALE},
    {"fixedspin", TM, numbers(1), ANY_CASE, TOK_FIXEDSPIN},
    {"height", block_bit(B_WATERLEVEL), numbers(1)},
};

} // namespace

// ---------------------------------------------------------------- look-ups

const block_rule &block_rule_of(block_kind kind)
{
    // No range check is made. B_KIND_COUNT, which block_opened accepts as "outside any block", has
    // no row and must be ruled out before calling this.
    return block_rules[kind];
}

namespace {

// The words of the tables as views, their lengths known: a look-up compares
// lengths first, and a block's property words are listed once.
struct word_index {
    // The views point at the string literals of block_rules, which last as long as the program, so
    // nothing is copied.
    std::string_view block_words[B_KIND_COUNT];
    // For each kind, the rows that know it, in table order. A word with several rows lands in
    // different lists: a zone's "team" leads to the row for 0 to MANY numbers, a weapon's to the
    // row for exactly 1.
    std::vector<std::pair<std::string_view, const property_rule *>> properties[B_KIND_COUNT];
};

// Built on the first call and only read afterwards; callers may hold on to the reference and to
// the row pointers inside it.
const word_index &words()
{
    static word_index index;
    static bool made;
    if (!made) {
        for (int k = 0; k < B_KIND_COUNT; k++)
            index.block_words[k] = block_rules[k].word;
        for (const property_rule &p : property_rules)
            for (int k = 0; k < B_KIND_COUNT; k++)
                if (p.in & block_bit(block_kind(k)))
                    index.properties[k].emplace_back(p.word, &p);
        made = true;
    }
    return index;
}

} // namespace

// Finds the kind that word opens at this place, or B_UNKNOWN when it opens none here. The
// comparison is exact, so callers lower the word first, as kept_block_name does. Pass B_KIND_COUNT
// as inside for a line outside any block.
block_kind block_opened(std::string_view word, block_kind inside)
{
    const word_index &index = words();
    // Stops short of B_UNKNOWN, the fallback row, which is the answer only when no other row fits.
    for (int k = 0; k < B_UNKNOWN; k++) {
        const block_rule &r = block_rules[k];
        if (word != index.block_words[k])
            continue;
        // The body of a define holds whole blocks, so its inside counts as top level: "box" opens
        // a block there, but not inside a group, whose body is OPEN.
        bool at_top = inside == B_KIND_COUNT || block_rule_of(inside).body == BLOCKS;
        // A row with opens_in 0 needs the top level, any other row needs one of its parents.
        // "face" inside a mesh gives B_FACE, while "face" at top level gives B_UNKNOWN.
        // B_KIND_COUNT is tested before block_bit because it is not a kind and has no bit.
        if (r.opens_in == 0 ? at_top : inside != B_KIND_COUNT && (r.opens_in & block_bit(inside)))
            return block_kind(k);
    }
    return B_UNKNOWN;
}

bool is_block_closer(std::string_view word)
{
    // The few distinct closers, found once: the check asks of every line.
    static const std::vector<std::string_view> closers = [] {
        std::vector<std::string_view> found;
        for (const block_rule &r : block_rules)
            if (std::find(found.begin(), found.end(), r.closer) == found.end())
                found.push_back(r.closer);
        return found;
    }();
    return std::find(closers.begin(), closers.end(), word) != closers.end();
}

// The table read backwards, from object type to block kind, with the answers worked out once.
block_kind block_kind_of_type(int type)
{
    static block_kind by_type[OBJ_TYPE_COUNT];
    static bool made;
    if (!made) {
        // Types without a row must answer B_UNKNOWN; left at zero they would pass for the first
        // kind, the box.
        std::fill(by_type, by_type + OBJ_TYPE_COUNT, B_UNKNOWN);
        // Going downwards lets the lowest kind win should two rows share a type. Face, drawinfo
        // and lod have type -1 because they exist only inside other blocks, and the test keeps
        // that from being used as an index.
        for (int k = B_UNKNOWN - 1; k >= 0; k--)
            if (block_rules[k].type >= 0)
                by_type[block_rules[k].type] = block_kind(k);
        made = true;
    }
    // Any int may be passed in; one outside the table is answered like a type without a block.
    return type >= 0 && type < OBJ_TYPE_COUNT ? by_type[type] : B_UNKNOWN;
}

// True for a type without a block too, since the B_UNKNOWN row is marked as kept.
bool type_kept_as_text(int type)
{
    return block_rule_of(block_kind_of_type(type)).kept;
}

// The keyword for a type the editor models, such as "box" for OBJ_BOX, and null for a type kept as
// text, such as OBJ_MESH, or one without a block. Callers must be ready for null.
const char *modelled_block_word(int type)
{
    const block_rule &r = block_rule_of(block_kind_of_type(type));
    return r.kept ? nullptr : r.word;
}

int mesh_inner_depth(std::string_view word, int depth)
{
    // The blocks inside a mesh nest one in another: a drawinfo in the mesh,
    // its lod blocks, the matref blocks of a lod.
    static const block_kind inner[] = {B_MESH, B_DRAWINFO, B_LOD, B_LOD_MATREF};
    block_kind inside = inner[std::min(depth, 3)];
    block_kind opened = block_opened(word, inside);
    if (opened != B_UNKNOWN && opened != B_FACE && block_rule_of(opened).opens_in != 0)
        return depth + 1;
    if (depth > 0 && word == block_rule_of(inside).closer)
        return depth - 1;
    return depth;
}

// ---------------------------------------------------------------- keywords

namespace {

// The one keyword that is neither a block nor a property: every block's end.
const char *const END_WORD = "end";

// The keyword codes by word, made once from the tables.
struct keyword_index {
    std::unordered_map<std::string_view, int> by_word;  // the words of the tables, in lower case
};

// The first of a word's rows gives its code.
void index_keyword(keyword_index &index, const char *word, int code)
{
    index.by_word.emplace(word, code);
}

const keyword_index &keywords()
{
    static keyword_index index;
    static bool made;
    if (!made) {
        index_keyword(index, END_WORD, TOK_END);
        // A code of 0 marks a word that is no tokenizer keyword, such as "mesh" or "define", so it
        // is left out.
        for (const block_rule &b : block_rules)
            if (b.code)
                index_keyword(index, b.word, b.code);
        // Rows that name a standard word, "pos" and "rot", are skipped: keyword_code answers 0 for
        // them, although find_property_rule still finds their rows.
        for (const property_rule &p : property_rules)
            if (p.code && !p.standard)
                index_keyword(index, p.word, p.code);
        made = true;
    }
    return index;
}

} // namespace

int keyword_code(std::string_view word)
{
    // No keyword is longer: a longer word is none, and needs no look.
    char lower[32];
    if (word.empty() || word.size() > sizeof lower)
        return 0;
    for (size_t k = 0; k < word.size(); k++)
        lower[k] = word[k] >= 'A' && word[k] <= 'Z' ? char(word[k] - 'A' + 'a') : word[k];
    // A map says the same few words over and over: the last word seen in
    // each of a few places, chosen by its length and ends, answers most
    // looks without hashing it.
    struct seen_word {
        char text[32];
        size_t size = 0;
        int code = 0;
    };
    thread_local seen_word recent[64];
    size_t n = word.size();
    seen_word &place = recent[(n * 7 + size_t(lower[0]) * 3 + size_t(lower[n - 1])) & 63];
    if (place.size == n && memcmp(place.text, lower, n) == 0)
        return place.code;
    const auto &index = keywords().by_word;
    auto found = index.find(std::string_view(lower, n));
    memcpy(place.text, lower, n);
    place.size = n;
    place.code = found == index.end() ? 0 : found->second;
    return place.code;
}

// Returns the row for word in the block inside, or null unless the status is WORD_KNOWN. The
// status tells a misspelt case from a strange word, and may be null when the caller has no use for
// it.
const property_rule *find_property_rule(std::string_view word, block_kind inside,
                                        word_status *status)
{
    word_status found = WORD_NOT_KNOWN;
    const property_rule *rule = nullptr;
    for (const auto &[known, p] : words().properties[inside]) {
        if (known.size() != word.size() || !same_word(word, known))
            continue;
        // Some words are read in lower case only. In a teleporter "Border" matches when case is
        // ignored but ends as WORD_WRONG_CASE with no rule, while "border" is known. The search
        // goes on, so that a later row that accepts the spelling could still win.
        if (p->letter_case == LOWER_CASE && word != known) {
            found = WORD_WRONG_CASE;
            continue;
        }
        found = WORD_KNOWN;
        rule = p;
        break;
    }
    if (status)
        *status = found;
    return rule;
}

namespace {

// The keyword codes run below 128 (0 for the words of no keyword).
constexpr int CODES = 128;

// Every field's rule of every type, made in one walk over the rules: a
// type's rule for a code is the first row of that code for its kind of
// block, else the first row of that code at all (a read asks for one a
// value line). Row 0 is for no type.
struct field_rules {
    const property_rule *of_kind[OBJ_TYPE_COUNT + 1][CODES] = {};
    const property_rule *any[CODES] = {};
};

field_rules make_field_rules()
{
    field_rules r;
    uint32_t kind_bit[OBJ_TYPE_COUNT + 1];
    for (int t = -1; t < OBJ_TYPE_COUNT; t++)
        kind_bit[t + 1] = block_bit(block_kind_of_type(t));
    for (const property_rule &p : property_rules) {
        if (p.code < 0 || p.code >= CODES || p.field.kind == KEPT_VALUES)
            continue;
        if (!r.any[p.code])
            r.any[p.code] = &p;
        for (int t = 0; t <= OBJ_TYPE_COUNT; t++)
            if ((p.in & kind_bit[t]) && !r.of_kind[t][p.code])
                r.of_kind[t][p.code] = &p;
    }
    return r;
}

} // namespace

const property_rule *field_rule(int type, int code)
{
    static const field_rules rules = make_field_rules();
    if (code < 0 || code >= CODES)
        return nullptr;
    int row = type >= 0 && type < OBJ_TYPE_COUNT ? type + 1 : 0;
    const property_rule *p = rules.of_kind[row][code];
    return p ? p : rules.any[code];
}

const char *short_word_of(int code)
{
    for (const property_rule &p : property_rules)
        if (p.code == code && p.standard)
            return p.word;
    return nullptr;
}

// ---------------------------------------------------------------- words begun

// Whether word runs past key and begins with it, in any case.
static bool begins_with_word(std::string_view word, std::string_view key)
{
    // A word equal to the key does not count, only a longer one; the length test also comes first
    // so that equal or shorter words skip the comparison.
    return word.size() > key.size() && same_word(word.substr(0, key.size()), key);
}

// Finds the keyword that a word with something stuck to it starts with: in a box "size10" gives
// "size" and "endbox" gives "end". Null when there is none. The block inside must be a real kind,
// as its closer is looked up.
const char *keyword_begun_by(std::string_view word, block_kind inside)
{
    const char *longest = nullptr;
    // The longest key wins, so the answer does not depend on the order of the table when one
    // keyword begins another.
    auto consider = [&](const char *key) {
        if (begins_with_word(word, key) && (!longest || std::string_view(key).size() > std::string_view(longest).size()))
            longest = key;
    };
    consider(block_rule_of(inside).closer);
    // Short forms are passed over here as well, so "pos10" in a box gives null rather than "pos".
    for (const property_rule &p : property_rules)
        if ((p.in & block_bit(inside)) && !p.standard)
            consider(p.word);
    return longest;
}
