// Every field of an object as text, exact to the bit of each float, for
// comparing what a load gave with what a load of the saved file gives.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "world/object.h"
#include "world/world.h"

// Turns a map_object into one string, so that two objects can be compared as plain text.
// dump_object joins what dump_floats, dump_text and dump_lines return; each non-empty piece brings
// its own leading space and field name, so the pieces need no separator. Nine significant digits
// tell any two different float values apart: 0.1f prints as 0.100000001, the next float up as
// 0.100000009.
inline std::string dump_floats(const char *name, const float *v, int n)
{
    std::string out = std::string(" ") + name;
    char buf[40];
    for (int k = 0; k < n; k++) {
        snprintf(buf, sizeof buf, " %.9g", double(v[k]));
        out += buf;
    }
    return out;
}

inline std::string dump_text(const char *name, flag_t used, const std::string &text)
{
    // A text that is used but empty still leaves its name, as " flag []", so it differs from an
    // unused one, which adds nothing.
    return used ? std::string(" ") + name + " [" + text + "]" : "";
}

inline std::string dump_lines(const char *name, const std::vector<std::string> &lines)
{
    // The brackets keep the line boundaries visible: lines "a" and "b" give {[a][b]}, while a
    // single line "ab" gives {[ab]}.
    std::string out = std::string(" ") + name + " {";
    for (const std::string &line : lines)
        out += "[" + line + "]";
    return out + "}";
}

// Every field a save can carry, and which keywords the block had. The slot,
// the line and the teleporter number depend on where the object stands in
// its file and are left out.
inline std::string dump_object(const map_object &o)
{
    std::string d = "type " + std::to_string(o.type) + (o.deleted ? " deleted" : "");
    d += dump_text("name", o.name_from_map, o.name);
    d += dump_floats("pos", o.pos, 3) + dump_floats("size", o.size, 3) + dump_floats("rot", &o.rot, 1);
    d += dump_floats("spin", o.spin, 3) + dump_floats("angle", &o.spin_angle, 1);
    d += dump_floats("shift", o.shift, 3) + dump_floats("shear", o.shear, 3);
    d += dump_floats("scale", o.scale, 3) + dump_floats("border", &o.border, 1);
    d += dump_floats("world", &o.world_size, 1) + dump_floats("flagheight", &o.flagheight, 1);
    d += " ints " + std::to_string(o.divisions) + " " + std::to_string(o.ratio) + " " +
         std::to_string(o.angle) + " " + std::to_string(o.base_color) + " from " +
         std::to_string(o.from) + "[" + o.from_text + "] to " + std::to_string(o.to) + "[" +
         o.to_text + "]";
    // The digits stand in a fixed order with nothing between them: with only flipz at 1 and the
    // rest 0 this reads "flags 001000".
    d += " flags " + std::to_string(o.flatshading) + std::to_string(o.smoothbounce) +
         std::to_string(o.flipz) + std::to_string(o.drivethrough) + std::to_string(o.shootthrough) +
         std::to_string(o.passable);
    d += dump_text("phydrv", o.has_phydrv, o.phydrv) + dump_text("matref", o.has_matref, o.matref);
    d += dump_text("oncap", o.has_oncap, o.oncap) + dump_text("death", o.has_death, o.death);
    d += dump_text("zoneflag", o.has_zoneflag, o.zoneflag) + dump_text("flag", o.has_flag, o.flag);
    // From here to safety, values count only while their has_ flag is set, so leftovers under a
    // cleared flag make no difference.
    if (o.has_linear)
        d += dump_floats("linear", o.linear, 3);
    if (o.has_angular)
        d += dump_floats("angular", o.angular, 3);
    if (o.has_slide)
        d += dump_floats("slide", &o.slide, 1);
    if (o.has_team)
        d += " team " + std::to_string(o.team[0]) + std::to_string(o.team[1]) +
             std::to_string(o.team[2]) + std::to_string(o.team[3]) + std::to_string(o.team[4]);
    if (o.has_safety)
        d += " safety " + std::to_string(o.safety[0]) + std::to_string(o.safety[1]) +
             std::to_string(o.safety[2]) + std::to_string(o.safety[3]);
    // Unused entries are dropped before the dump, so "a", an unused entry and "b" read the same as
    // "a" and "b" alone.
    std::vector<std::string> options;
    for (size_t n = 0; n < o.option.size(); n++)
        if (option_used(o, int(n)))
            options.push_back(o.option[n]);
    d += dump_lines("options", options) + " before [" + std::string(o.before.view()) + "]";
    d += " lines [" + std::string(o.lines.view()) + "]" + (o.unclosed ? " unclosed" : "");
    d += " keywords " + std::to_string(o.read_keywords[0]) + " " + std::to_string(o.read_keywords[1]);
    return d;
}
