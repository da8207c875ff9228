// The pieces of text an object keeps, and what reads and writes the fields
// of one object record.
#include "world/object.h"

// Counts up from 1, one counter for the whole program, so two non-empty pieces made apart never
// share a stamp; a copied piece keeps its own.
static uint64_t next_stamp()
{
    static uint64_t last;
    return ++last;
}

text_piece piece_of(const std::shared_ptr<const std::string> &source, size_t at, size_t size)
{
    text_piece p;
    // An empty run holds no share of source, so it does not keep a map's text in memory, and its
    // stamp stays 0.
    if (size == 0)
        return p;
    p.source = source;
    p.at = uint32_t(at);
    p.size = uint32_t(size);
    p.stamp = next_stamp();
    return p;
}

text_piece own_piece(std::string text)
{
    // The size is taken before the move, which leaves text with no dependable length.
    size_t size = text.size();
    return piece_of(std::make_shared<const std::string>(std::move(text)), 0, size);
}

void set_option(map_object &o, int n, const std::string &text)
{
    if (n < 0)
        return;
    // Both lists grow together and the slots skipped are flagged unused: slot 3 set on an empty
    // object makes four slots, 0 to 2 with flag 0.
    if (o.option.size() <= size_t(n)) {
        o.option.resize(size_t(n) + 1);
        o.has_option.resize(size_t(n) + 1, 0);
    }
    o.option[n] = text;
    // The flag, not the text, marks a slot as used, so an empty text still counts.
    o.has_option[n] = 1;
}

bool option_used(const map_object &o, int n)
{
    return n >= 0 && size_t(n) < o.has_option.size() && o.has_option[n];
}

// Token codes run below 128: two words of bits.
bool read_keyword(const map_object &o, int code)
{
    if (code < 0 || code >= 128)
        return false;
    // Code 70 is bit 6 of word 1.
    return (o.read_keywords[code / 64] >> (code % 64)) & 1;
}

void mark_keyword(map_object &o, int code)
{
    // The 1 must be 64 bits wide, since the shift runs up to 63.
    if (code >= 0 && code < 128)
        o.read_keywords[code / 64] |= uint64_t(1) << (code % 64);
}

bool field_present(const map_object &o, int code)
{
    return !o.from_file || read_keyword(o, code);
}

std::string without_comment(const std::string &text)
{
    std::string rest = text.substr(0, text.find('#'));
    size_t first = rest.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return rest.substr(first, rest.find_last_not_of(" \t") + 1 - first);
}

link_end_name read_link_end_name(const std::string &text)
{
    link_end_name n;
    std::string end = without_comment(text);
    // The last colon splits the text, so a name may hold colons: "a:b:f" is face f of "a:b". With
    // no colon, the substr below takes the whole text.
    size_t colon = end.rfind(':');
    n.name = without_comment(end.substr(0, colon));
    n.face = colon == std::string::npos ? "*" : without_comment(end.substr(colon + 1));
    n.face_known = n.face == "f" || n.face == "F" || n.face == "b" || n.face == "B" || n.face == "*";
    return n;
}

static bool end_uses(int value, const std::string &text, const map_object &tele)
{
    // A written end is matched by name alone; its number and face play no part.
    if (!text.empty())
        return tele.name_from_map && read_link_end_name(text).name == without_comment(tele.name);
    // Faces 4 and 5 both give 4 / 2 + 1 = 3. Negative values are ruled out first, since -1 / 2 is
    // 0 and would match teleporter 1.
    return tele.tele_num > 0 && value >= 0 && value / 2 + 1 == tele.tele_num;
}

bool link_uses_teleporter(const map_object &link, const map_object &tele)
{
    if (link.type != OBJ_LINK || tele.type != OBJ_TELEPORTER)
        return false;
    return end_uses(link.from, link.from_text, tele) || end_uses(link.to, link.to_text, tele);
}

// Indexed by type code, so the entries must keep the order of the OBJ_ enum, with Tetra last.
static const char *const type_words[OBJ_TYPE_COUNT] = {
    "Arc", "Base", "Box", "Color", "Cone", "Define", "Dynamic Color", "Group",
    "Link", "Material", "Mesh", "Mesh Box", "Mesh Pyr", "Options", "Physics",
    "Pyramid", "Sphere", "Teleporter", "Texture Matrix", "Water Level", "Weapon",
    "World", "Zone", "Tetra",
};

static const char *const type_list_texts[OBJ_TYPE_COUNT] = {
    "(Disabled)ARC", "BASE", "BOX", "(Disabled)COLOR", "(Disabled)CONE",
    "(Disabled)DEFINE", "(Disabled)DYNAMICCOLOR", "(Disabled)GROUP", "LINK",
    "(Disabled)MATERIAL", "(Disabled)MESH", "MESHBOX", "MESHPYR", "OPTIONS", "PHYSICS",
    "PYRAMID", "(Disabled)SPHERE", "TELEPORTER", "(Disabled)TEXTUREMATRIX",
    "(Disabled)WATERLEVEL", "(Disabled)WEAPON", "WORLD", "ZONE", "(Disabled)TETRA",
};

const char *type_word(int type)
{
    return type >= 0 && type < OBJ_TYPE_COUNT ? type_words[type] : "";
}

const char *type_list_text(int type)
{
    return type >= 0 && type < OBJ_TYPE_COUNT ? type_list_texts[type] : "";
}
