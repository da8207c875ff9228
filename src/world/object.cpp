// The object table and the one way to make a new object.
#include "wirestead.h"

std::unique_ptr<map_object> objs[MAX_OBJECTS];

void new_object()
{
    objs[g.last] = std::make_unique<map_object>();
}

void dispose_object(int i)
{
    objs[i].reset();
}

void set_option(map_object &o, int n, const std::string &text)
{
    if (o.option.size() < MAX_OPTIONS)
        o.option.resize(MAX_OPTIONS);
    o.option[n] = text;
    o.has_option[n] = 1;
}

// Token codes run below 128: two words of bits.
bool read_keyword(const map_object &o, int code)
{
    if (code < 0 || code >= 128)
        return false;
    return (o.read_keywords[code / 64] >> (code % 64)) & 1;
}

void mark_keyword(map_object &o, int code)
{
    if (code >= 0 && code < 128)
        o.read_keywords[code / 64] |= uint64_t(1) << (code % 64);
}

static const char *const type_words[OBJ_TYPE_COUNT] = {
    "Arc", "Base", "Box", "Color", "Cone", "Define", "Dynamic Color", "Group",
    "Link", "Material", "Mesh", "Mesh Box", "Mesh Pyr", "Options", "Physics",
    "Pyramid", "Sphere", "Teleporter", "Texture Matrix", "Water Level", "Weapon",
    "World", "Zone",
};

static const char *const type_list_texts[OBJ_TYPE_COUNT] = {
    "(Disabled)ARC", "BASE", "BOX", "(Disabled)COLOR", "(Disabled)CONE",
    "(Disabled)DEFINE", "(Disabled)DYNAMICCOLOR", "(Disabled)GROUP", "LINK",
    "(Disabled)MATERIAL", "(Disabled)MESH", "MESHBOX", "MESHPYR", "OPTIONS", "PHYSICS",
    "PYRAMID", "(Disabled)SPHERE", "TELEPORTER", "(Disabled)TEXTUREMATRIX",
    "(Disabled)WATERLEVEL", "(Disabled)WEAPON", "WORLD", "ZONE",
};

const char *type_word(int type)
{
    return type >= 0 && type < OBJ_TYPE_COUNT ? type_words[type] : "";
}

const char *type_list_text(int type)
{
    return type >= 0 && type < OBJ_TYPE_COUNT ? type_list_texts[type] : "";
}
