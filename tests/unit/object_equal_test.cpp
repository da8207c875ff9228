// Telling an object that changed from one that did not: every field counts,
// texts and kept lines too, and numbers bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "test_support.h"
#include "world/world.h"

namespace {

// An object with something in most of its fields, as a read map gives it.
map_object sample()
{
    map_object o;
    o.name = "gate";
    o.name_from_map = 1;
    o.type = OBJ_TELEPORTER;
    o.pos[0] = 12.34f;
    set_lines(o, {"teleporter", "  texture planks", "end"});
    o.before = own_piece("# the gate\n");
    o.from_file = 1;
    set_option(o, 2, "-mp 2");
    return o;
}

TEST(SameObject, ACopyIsTheSame)
{
    map_object a = sample();
    map_object b = a;
    EXPECT_TRUE(same_object(a, b));
    EXPECT_TRUE(same_object(map_object(), map_object()));
}

// One change to one field, each in its own row.
TEST(SameObject, AChangeToAnyFieldIsSeen)
{
    const std::vector<std::pair<const char *, std::function<void(map_object &)>>> changes = {
        {"name", [](map_object &o) { o.name = "gate2"; }},
        {"name_from_map", [](map_object &o) { o.name_from_map = 0; }},
        {"type", [](map_object &o) { o.type = OBJ_BOX; }},
        {"pos", [](map_object &o) { o.pos[0] = 12.340001f; }},
        {"size", [](map_object &o) { o.size[2] = 11; }},
        {"minus zero", [](map_object &o) { o.rot = -0.0f; }},
        {"spin", [](map_object &o) { o.spin[1] = 1; }},
        {"scale", [](map_object &o) { o.scale[2] = 1; }},
        {"border", [](map_object &o) { o.border = 2; }},
        {"from", [](map_object &o) { o.from = 3; }},
        {"to", [](map_object &o) { o.to = 3; }},
        {"base_color", [](map_object &o) { o.base_color = 2; }},
        {"drivethrough", [](map_object &o) { o.drivethrough = 1; }},
        {"team", [](map_object &o) { o.team[4] = 1; }},
        {"safety", [](map_object &o) { o.safety[0] = 1; }},
        {"has_phydrv", [](map_object &o) { o.has_phydrv = 1; }},
        {"matref", [](map_object &o) { o.matref = "stone"; }},
        {"death", [](map_object &o) { o.death = "splash"; }},
        {"linear", [](map_object &o) { o.linear[0] = 1; }},
        {"option text", [](map_object &o) { o.option[2] = "-mp 3"; }},
        {"option slot", [](map_object &o) { o.has_option[2] = 0; }},
        {"deleted", [](map_object &o) { o.deleted = 1; }},
        {"kept line", [](map_object &o) { set_lines(o, {"teleporter", "  texture stone", "end"}); }},
        {"comment before", [](map_object &o) { o.before = text_piece(); }},
        {"block lines", [](map_object &o) { set_lines(o, {"weapon", "end"}); }},
        {"link end text", [](map_object &o) { o.from_text = "gate:f"; }},
        {"read keyword", [](map_object &o) { mark_keyword(o, TOK_BORDER); }},
        {"from_file", [](map_object &o) { o.from_file = 0; }},
        {"line", [](map_object &o) { o.line = 7; }},
    };
    for (auto &[field, change] : changes) {
        map_object a = sample();
        map_object b = a;
        change(b);
        EXPECT_FALSE(same_object(a, b)) << field;
        EXPECT_FALSE(same_object(b, a)) << field;
    }
}

// A NaN is not equal to itself as a number, but is the same stored value.
TEST(SameObject, NumbersCompareAsStored)
{
    map_object a = sample();
    a.slide = std::nanf("");
    map_object b = a;
    EXPECT_TRUE(same_object(a, b));
}

}  // namespace
