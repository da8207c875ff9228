// The map check's finer cases: what valid maps may hold without a problem
// being reported, and how the problems are counted, placed and worded. The
// command-line tests run one map per kind of problem (tests/fixtures/check).
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// The problems of text as "line: message" lines.
std::string problems_of(const std::string &text)
{
    std::vector<map_problem> problems;
    if (!check_map_file(write_temp_file(text), problems))
        return "(not read)";
    std::string out;
    for (const map_problem &p : problems)
        out += std::to_string(p.line) + ": " + p.message + "\n";
    return out;
}

struct check_case {
    const char *name;
    const char *map;
    const char *problems;
};

const check_case cases[] = {
    {"numbers with exponents and signs",
     "box\nposition 1e2 4.0E+01 -2.5e-1\nsize +3 .5 5.\nend\n", ""},
    {"keywords in any letter case",
     "BOX\nPosition 1 2 3\nSIZE 1 1 1\nDriveThrough\nEND\nWaterLevel\nHeight 2\nEnd\n", ""},
    {"comments after values and on lines of their own",
     "box # a box\nposition 1 2 3 # here\n  # a note\nend # done\n", ""},
    {"options lines and include lines are not read",
     "include parts/a.wsm\noptions\n-mp 2,2,x\n+r\nend\n", ""},
    {"a mesh with faces and draw information",
     "mesh\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n  face\n    vertices 0 1 2\n"
     "    matref stone\n  endface\n  drawinfo\n    sphere 0 0 0 2\n    lod\n      dlist\n"
     "    end\n    lod\n    end\n  end\nend\n",
     ""},
    {"a define of blocks, placed by groups",
     "define post\n  box\n    size 1 1 6\n  end\n  mesh\n    vertex 0 0 0\n    face\n"
     "      vertices 0 0 0\n    endface\n  end\nenddef\ngroup post\n  shift 4 0 0\n"
     "  spin 90 0 0 1\nend\n",
     ""},
    {"a block keyword where a property should be",
     "box\nposition 0 0 0\npyramid\nsize 1 1 1\nend\n", "1: box not closed by end\n"},
    {"a block keyword in a define where a property should be",
     "define post\n  box\n    size 1 1 1\n  pyramid\n  end\nenddef\n",
     "2: box not closed by end\n"},
    {"an unknown block ends where a known one starts",
     "boxes\nposition 1 2 3\nbox\nposition 1 2 3\nend\n", "1: unknown block 'boxes'\n"},
    {"lines end with a carriage return and a line feed", "box\r\nposition 1 2\r\nend\r\n",
     "2: position takes 3 numbers, not 2\n"},
    {"lines end with a carriage return", "box\rposition 1 2\rend\r", "2: position takes 3 numbers, not 2\n"},
    {"the last line without a line end", "box\nend\nend", "3: 'end' closes no block\n"},
    {"a flag takes no value", "box\ndrivethrough 1\nend\n", "2: drivethrough takes no value\n"},
    {"a range of numbers", "meshbox\ntexsize 1 2 3 4 5\nend\n",
     "2: texsize takes 1 to 4 numbers, not 5\n"},
    {"at least a number of numbers",
     "mesh\nvertex 0 0 0\nface\nvertices 0 1\nendface\nend\n",
     "4: vertices takes at least 3 numbers, not 2\n"},
    {"team and safety take any count of numbers",
     "zone\nteam\nsafety 1 2 3 4\nteam 0 1 2 3 4\nend\n", ""},
    {"a kept block may hold more than the table knows, but its numbers are checked",
     "weapon\nposition 1 x 3\nsway 4\nend\nmaterial\nshader glow\nend\n",
     "2: position: 'x' is not a number\n"},
    {"links by number: the last face and the one beyond",
     "teleporter\nsize 1 1 1\nend\nlink\nfrom 1\nto 0\nend\nlink\nfrom 2\nto -1\nend\n",
     "9: link from 2: no teleporter face 2 (the map has 1 teleporter: faces 0 and 1)\n"
     "10: link to -1: no teleporter face -1 (the map has 1 teleporter: faces 0 and 1)\n"},
    {"link ends by name, with wildcards and comments",
     "teleporter east_gate\nsize 1 1 1\nend\nteleporter\nname west_gate\nsize 1 1 1\nend\n"
     "link\nfrom *:f\nto east*:b # the back\nend\nlink\nfrom ?est_gate:*\nto  west_gate:B\nend\n"
     // a teleporter that a group places is named through the group
     "link\nfrom yard/gate:f\nto east_gate:f\nend\n",
     ""},
    {"a link without from or to names no face", "link\nname lone\nend\n", ""},
    {"objects on the world's edge and above it are inside",
     "world\nsize 100\nend\nbox\nposition 100 -100 5000\nend\nzone\nposition -100 0 0\nend\n",
     ""},
    {"objects in a define are placed by their groups, not in the world",
     "define far\n  box\n    position 5000 0 0\n  end\nenddef\n", ""},
    {"names that must be unique",
     "physics\nname belt\nend\nphysics\nname belt\nend\ndefine post\nenddef\ndefine post\nenddef\n"
     "box\nname crate\nend\nbox\nname crate\nend\n",
     "5: physics name 'belt' given twice (first at line 2)\n"
     "9: define name 'post' given twice (first at line 7)\n"},
    {"problems of the text and of the objects, in line order, one a line",
     "world\nsize 10\nend\nlink\nfrom 9\nend\nbox\nposition 50 0 0\nfoo\nend\n",
     "5: link from 9: no teleporter face 9 (the map has no teleporter)\n"
     "8: box at 50 0 0 lies outside the world (size 10)\n"
     "9: unknown property 'foo' in box\n"},
};

class CheckCases : public testing::TestWithParam<check_case> {};

TEST_P(CheckCases, GivesTheProblemsOfTheMap)
{
    EXPECT_EQ(problems_of(GetParam().map), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(Check, CheckCases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<check_case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; p++)
                                 name += isalnum((unsigned char)*p) ? *p : '_';
                             return name;
                         });

TEST(Check, EachMapStartsFromTheProgramsStartValues)
{
    EXPECT_EQ(problems_of("world\nsize 10\nend\n"), "");
    // Without a world block of its own the next map has the world of 800.
    EXPECT_EQ(problems_of("box\nposition 500 0 0\nend\n"), "");
}

TEST(Check, PrintsNothingButTheProblems)
{
    std::string path = write_temp_file("box\nname b\nposition 1 2\nend\n");
    int status = -1;
    std::string out = capture_stdout([&] { status = check_maps({path}); });
    EXPECT_EQ(out, path + ":3: position takes 3 numbers, not 2\n");
    EXPECT_EQ(status, 1);
}

} // namespace
