// Whether two object records are the same, field by field: an edit that
// changed nothing is told apart from one that did. A field added to
// map_object belongs in same_object too.
#include <algorithm>
#include <cstring>

#include "world/object.h"

// Compares two map_object records through one overloaded name, same, whose version the compiler
// picks from each field's type. The four group helpers each chain their fields with &&, and
// same_object chains the helpers, so the first difference ends the work. Floats are matched bit
// for bit with no tolerance, while other fields go by their own ==. Nothing is written to either
// record.
static bool same(float a, float b)
{
    // Under == a NaN would differ from itself, so a record holding one would never match its own
    // copy. Bytes avoid that, but 0.0 and -0.0 count as different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// More specialized than the general array version below, so float arrays are matched by bits, as
// single floats are.
template <size_t N> static bool same(const float (&a)[N], const float (&b)[N])
{
    // The reference keeps the array type, so sizeof a spans all N floats: 12 bytes for three
    // four-byte floats.
    return std::memcmp(a, b, sizeof a) == 0;
}

// Without this overload an array would reach the plain == below, which compares addresses, and two
// records would never match.
template <typename T, size_t N> static bool same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(a, a + N, b);
}

template <typename T> static bool same(const T &a, const T &b)
{
    return a == b;
}

static bool same_shape(const map_object &a, const map_object &b)
{
    return same(a.type, b.type) && same(a.size, b.size) && same(a.pos, b.pos) &&
           same(a.rot, b.rot) && same(a.spin_angle, b.spin_angle) && same(a.spin, b.spin) &&
           same(a.shift, b.shift) && same(a.shear, b.shear) && same(a.scale, b.scale) &&
           same(a.texsize, b.texsize) && same(a.divisions, b.divisions) &&
           same(a.ratio, b.ratio) && same(a.angle, b.angle) && same(a.world_size, b.world_size) &&
           same(a.flagheight, b.flagheight);
}

static bool same_properties(const map_object &a, const map_object &b)
{
    // Each has_ mark is compared beside its value: a property set to the value it would hold
    // anyway still differs from one never set.
    return same(a.name, b.name) && same(a.name_from_map, b.name_from_map) &&
           same(a.phydrv, b.phydrv) && same(a.has_phydrv, b.has_phydrv) &&
           same(a.flatshading, b.flatshading) && same(a.smoothbounce, b.smoothbounce) &&
           same(a.flipz, b.flipz) && same(a.base_color, b.base_color) &&
           same(a.oncap, b.oncap) && same(a.has_oncap, b.has_oncap) && same(a.tint, b.tint) &&
           same(a.drivethrough, b.drivethrough) && same(a.shootthrough, b.shootthrough) &&
           same(a.passable, b.passable) && same(a.from, b.from) && same(a.to, b.to) &&
           same(a.border, b.border) && same(a.tele_num, b.tele_num) &&
           same(a.color, b.color) && same(a.has_matref, b.has_matref) &&
           same(a.matref, b.matref) && same(a.deleted, b.deleted);
}

static bool same_physics_and_zone(const map_object &a, const map_object &b)
{
    return same(a.has_linear, b.has_linear) && same(a.has_angular, b.has_angular) &&
           same(a.has_slide, b.has_slide) && same(a.has_death, b.has_death) &&
           same(a.linear, b.linear) && same(a.angular, b.angular) && same(a.slide, b.slide) &&
           same(a.death, b.death) && same(a.has_zoneflag, b.has_zoneflag) &&
           same(a.has_flag, b.has_flag) && same(a.has_team, b.has_team) &&
           same(a.has_safety, b.has_safety) && same(a.team, b.team) &&
           same(a.safety, b.safety) && same(a.flag, b.flag) && same(a.zoneflag, b.zoneflag) &&
           same(a.has_option, b.has_option) && same(a.option, b.option);
}

// Two pieces of text hold the same characters.
static bool same_text(const text_piece &a, const text_piece &b)
{
    return a.view() == b.view();
}

// What the map held beyond the edited fields, and where it came from.
static bool same_kept(const map_object &a, const map_object &b)
{
    // A link end given by name leaves the number alone: with from at 3, "a:f" and "b:f" both keep
    // 3, and only from_text tells them apart.
    return same_text(a.lines, b.lines) && same_text(a.before, b.before) &&
           same(a.unclosed, b.unclosed) && same(a.from_text, b.from_text) &&
           same(a.to_text, b.to_text) && same(a.from_text_value, b.from_text_value) &&
           same(a.to_text_value, b.to_text_value) && same(a.read_keywords, b.read_keywords) &&
           same(a.from_file, b.from_file) && same(a.included, b.included) &&
           same(a.define_back, b.define_back) && same(a.line, b.line);
}

bool same_object(const map_object &a, const map_object &b)
{
    return same_shape(a, b) && same_properties(a, b) && same_physics_and_zone(a, b) &&
           same_kept(a, b);
}
