// The colours of the solid view's faces: the material a face names, where a
// material of that name is defined above it with a diffuse or color line;
// else the colour of its type, as the map colours mode (c) gives it, a
// base its team's and a teleporter yellow while t is on; with c off one
// neutral colour for the rest. Faces of included files are dimmed, and
// those of locked objects tinted with the wireframe's colour of them.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "view/solid.h"
#include "world/material.h"
#include "world/visibility.h"

namespace {

uint32_t rgb(unsigned hex)
{
    return ((hex >> 16) & 0xFF) | (hex & 0xFF00) | ((hex & 0xFF) << 16) | 0xFF000000u;
}

const uint32_t NEUTRAL = rgb(0xA8B0B8);
const uint32_t RED = rgb(0xFF0000), GREEN = rgb(0x0A9900), BLUE = rgb(0x090099),
               PURPLE = rgb(0x730099), YELLOW = rgb(0xFFFF00);

uint32_t team_rgba(int team)
{
    switch (team) {
    case 1: return RED;
    case 2: return GREEN;
    case 3: return BLUE;
    default: return PURPLE;
    }
}

uint32_t type_rgba(const map_object &o)
{
    switch (o.type) {
    case OBJ_BASE: return team_rgba(o.base_color);
    case OBJ_TELEPORTER:
        if (view.tele_color)
            return YELLOW;
        return view.map_color ? RED : NEUTRAL;
    case OBJ_BOX: case OBJ_MESHBOX: return view.map_color ? RED : NEUTRAL;
    case OBJ_PYRAMID: case OBJ_MESHPYR: return view.map_color ? BLUE : NEUTRAL;
    default: return NEUTRAL;
    }
}

// Every material of the map by name, each in slot order with what it gives
// a face.
struct material_table {
    bool known = false;
    std::unordered_map<std::string, std::vector<std::pair<int, face_material>>> by_name;
};
material_table materials;

void read_materials()
{
    materials.by_name.clear();
    for (int i = 0; i <= last_walked_slot(); i++) {
        const map_object *o = live_object(i);
        if (!o || o->type != OBJ_MATERIAL || o->lines.empty())
            continue;
        material_colour m = read_material(o->lines.view());
        if (!m.name.empty())
            materials.by_name[m.name].emplace_back(
                i, face_material{true, m.coloured, rgba_of(m.rgba), m.no_culling});
    }
    materials.known = true;
}

} // namespace

uint32_t rgba_of(const float c[4])
{
    uint32_t out = 0;
    for (int k = 0; k < 4; k++) {
        float v = std::isfinite(c[k]) ? std::clamp(c[k], 0.0f, 1.0f) : 1.0f;
        out |= uint32_t(std::lround(v * 255)) << (8 * k);
    }
    return out;
}

namespace {

// Halfway to the colour hex (0xRRGGBB), the alpha kept.
uint32_t halfway_to(uint32_t rgba, unsigned hex)
{
    uint32_t out = rgba & 0xFF000000u, to = rgb(hex);
    for (int k = 0; k < 3; k++)
        out |= ((((rgba >> (8 * k)) & 0xFF) + ((to >> (8 * k)) & 0xFF)) / 2) << (8 * k);
    return out;
}

} // namespace

uint32_t dimmed_rgba(uint32_t rgba)
{
    // Halfway to the grey the wireframe dims them in.
    return halfway_to(rgba, 0x8C8C8C);
}

uint32_t locked_rgba(uint32_t rgba)
{
    return halfway_to(rgba, LOCKED_RGB);
}

uint32_t slot_colour(int i)
{
    const map_object *o = slot_object(i);
    if (!o)
        return NEUTRAL;
    uint32_t c = type_rgba(*o);
    c = read_only(*o) ? dimmed_rgba(c) : c;
    return slot_locked(i) ? locked_rgba(c) : c;
}

face_material material_of(const std::string &matref, int slot)
{
    if (matref.empty())
        return {};
    if (!materials.known)
        read_materials();
    auto named = materials.by_name.find(matref);
    if (named == materials.by_name.end())
        return {};
    // The game knows a material from the line that defines it on: the first
    // of that name above the face.
    const auto &first = named->second.front();
    return first.first < slot ? first.second : face_material{};
}

void materials_changed()
{
    materials.known = false;
}

unsigned colour_rules_key()
{
    return unsigned(view.map_color) | unsigned(view.tele_color) << 1;
}
