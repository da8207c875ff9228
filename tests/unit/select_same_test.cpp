// Select Same's rules on a map read as the game reads it: the same type, a
// material named anywhere in a block, the groups of a define, a base's team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/document.h"
#include "world/select_same.h"

namespace {

// Slots: 0 material stone, 1 define arch, 2 and 3 groups of arch, 4 a group
// of gate, 5 a mesh naming stone in its draw information only, 6 a box of
// stone, 7 a pyramid, 8 and 9 red bases, 10 a green base, 11 a deleted box.
const char MAP[] =
    "material\nname stone\nend\n"
    "define arch\nbox\nposition 0 0 0\nsize 1 1 1\nend\nenddef\n"
    "group arch\nshift 10 0 0\nend\n"
    "GROUP arch # a second\nshift 20 0 0\nend\n"
    "group gate\nend\n"
    "mesh\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nface\nvertices 0 1 2\nendface\n"
    "drawinfo\nlod\nMatRef stone\nend\nend\nend\nend\n"
    "box\nposition 0 0 0\nsize 1 1 1\nmatref stone\nend\n"
    "pyramid\nposition 0 0 0\nsize 1 1 1\nend\n"
    "base\ncolor 1\nend\n"
    "base\ncolor 1\nend\n"
    "base\ncolor 2\nend\n"
    "box\nend\n";

map_document read()
{
    map_document d;
    read_map_text(d, MAP, false);
    d.objs[11]->deleted = 1;
    return d;
}

bool odd_slot(int slot)
{
    return slot % 2 == 1;
}

} // namespace

TEST(SelectSame, EachRuleKeepsWhatSharesItsProperty)
{
    const map_document d = read();
    ASSERT_EQ(d.last, 11);
    const struct {
        const char *what;
        std::vector<int> sources;
        int rule;
        std::vector<int> want;
    } cases[] = {
        {"boxes, the deleted one left out", {6}, SAME_KIND, {6}},
        {"groups", {3}, SAME_KIND, {2, 3, 4}},
        {"two types at once", {7, 8}, SAME_KIND, {7, 8, 9, 10}},
        {"a box's matref finds a mesh's draw information", {6}, SAME_MATERIAL, {5, 6}},
        {"and the other way round", {5}, SAME_MATERIAL, {5, 6}},
        {"a pyramid names no material", {7}, SAME_MATERIAL, {}},
        {"the groups of a group's define", {2}, SAME_DEFINE, {2, 3}},
        {"a define chosen stands for itself", {1}, SAME_DEFINE, {2, 3}},
        {"a box has no define", {6}, SAME_DEFINE, {}},
        {"the bases of a team", {9}, SAME_TEAM, {8, 9}},
        {"of two teams", {8, 10}, SAME_TEAM, {8, 9, 10}},
        {"a box has no team", {6}, SAME_TEAM, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(same_slots(d, c.sources, c.rule, nullptr), c.want) << c.what;
    EXPECT_EQ(same_slots(d, {2}, SAME_KIND, odd_slot), (std::vector<int>{2, 4}))
        << "what is left out is left out, the source too";
}

TEST(SelectSame, AMeshNamesEveryMaterialOfItsLinesOnce)
{
    map_document d;
    read_map_text(d,
                  "mesh\nmatref moss\nface\nvertices 0 1 2\n  matref stone  # worn\nendface\n"
                  "face\nvertices 0 1 2\nMATREF moss\nendface\n"
                  "# matref sand\nmatrefs brick\nend\n",
                  false);
    std::vector<std::string_view> names = object_materials(*d.objs[0]);
    EXPECT_EQ(names, (std::vector<std::string_view>{"moss", "stone"}))
        << "neither a comment nor another word counts";
}
