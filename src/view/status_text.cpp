// The texts of the status bar under the map: the ground point under the
// pointer, the grid, and the selected object. Pure functions of the records,
// so that they test without a window; status_bar.cpp puts them on screen.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "geom/placing.h"
#include "view.h"
#include "world/kept_block.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

// A zero of either sign reads "0": a map maker never types "-0", and a
// position worked out as -0 is the same place.
std::string without_negative_zero(std::string text)
{
    if (text == "-0")
        return "0";
    return text;
}

// "Mesh Pyr" as "mesh pyr": the type reads as part of a sentence.
std::string lower_type_word(int type)
{
    std::string word = type_word(type);
    for (char &c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return word.empty() ? "object" : word;
}

// The name an object shows, "" when it has none: a kept block its own (a
// mesh's name line, the define a group places), any other object the name
// its map gave it. A name the editor filled in from the type is no name.
std::string shown_name(const map_object &o)
{
    std::string kept = kept_block_name(o);
    if (!kept.empty())
        return kept;
    if (!o.name_from_map)
        return "";
    return without_comment(o.name);
}

void append_numbers(std::string &out, const float v[3])
{
    for (int k = 0; k < 3; k++) {
        out += ' ';
        out += status_number(v[k]);
    }
}

} // namespace

std::string status_number(float v)
{
    if (!std::isfinite(v))
        return "0";
    // The shortest text that reads back as v, as a save writes a number
    // that needs more than two decimals, but never in exponent form:
    // "1000000", not "1e+06".
    char buf[128];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::fixed).ptr = 0;
    return without_negative_zero(buf);
}

std::string pointer_number(double v)
{
    if (!std::isfinite(v))
        return "0";
    // Hundredths, as the writer writes a number, with the zeros a map maker
    // would not type left off: a pixel spans far more than that, so more
    // digits would only flicker. "%.2f" always writes the point, so the
    // zeros taken off are decimals; the buffer holds a double's every digit.
    char buf[400];
    snprintf(buf, sizeof buf, "%.2f", v);
    std::string text = buf;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return without_negative_zero(text);
}

std::string pointer_status(double x, double y)
{
    return "x " + pointer_number(x) + " y " + pointer_number(y);
}

std::string grid_status(const grid_state &grid)
{
    std::string text = "grid " + status_number(float(grid.spacing));
    if (!grid.shown)
        text += " hidden";
    text += grid.snap ? ", snap on" : ", snap off";
    return text;
}

std::string object_status(const map_object &o)
{
    std::string text = lower_type_word(o.type);
    std::string name = shown_name(o);
    if (!name.empty())
        text += " \"" + name + "\"";
    // Only the types that are placed have a position and a size to show; a
    // link or a define is told by its name.
    if (!placeable(o))
        return text;
    text += " at";
    append_numbers(text, o.pos);
    text += ", size";
    append_numbers(text, o.size);
    if (o.rot != 0)
        text += ", rotation " + status_number(o.rot);
    return text;
}

// Several objects: how many, and the box that holds their outlines.
static std::string set_status(const std::vector<int> &slots)
{
    bounds_box all = bounds_empty();
    for (int i : slots) {
        bounds_box b;
        if (const map_object *o = live_object(i); o && outline_bounds(*o, b))
            bounds_add(all, b);
    }
    std::string text = std::to_string(slots.size()) + " objects selected";
    if (bounds_is_empty(all))
        return text;
    text += ", from";
    append_numbers(text, all.lo);
    text += " to";
    append_numbers(text, all.hi);
    return text;
}

std::string selection_status(int slot)
{
    if (picked.count > 1 && is_picked(slot))
        return set_status(picked_slots());
    const map_object *o = live_object(slot);
    return o ? object_status(*o) : "nothing selected";
}

std::string seen_status(const seen_counts &n)
{
    std::string text;
    if (n.hidden)
        text = std::to_string(n.hidden) + " hidden";
    if (n.locked)
        text += (text.empty() ? "" : ", ") + std::to_string(n.locked) + " locked";
    return text;
}
