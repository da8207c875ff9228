// The map check's finer cases: what valid maps may hold without a problem
// being reported, and how the problems are counted, placed and worded. The
// command-line tests run one map per kind of problem (tests/fixtures/check).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "test_support.h"
#include "world/world.h"

namespace {

// The problems of the map file at path as "line: severity: message" lines.
std::string problems_of_file(const std::string &path)
{
    // The vector starts empty for the call, so what the returned text holds comes from this one
    // check.
    std::vector<map_problem> problems;
    // A file that can't be checked gives a text that no table row expects. Without it such a file
    // would leave the list empty and pass as a map without problems.
    if (!check_map_file(path, problems))
        return "(not read)";
    // The problems are written in the order in which check_map_file lists them. Nothing is sorted
    // here, so the expected texts pin the order as well as the wording.
    std::string out;
    // A name in p.file without a slash is kept whole: rfind then gives npos, and npos + 1 wraps
    // round to 0.
    for (const map_problem &p : problems) {
        // A problem of an included file names it (its name, the folder left out).
        if (!p.file.empty())
            out += p.file.substr(p.file.rfind('/') + 1) + ":";
        out += std::to_string(p.line) + (p.severity == PROBLEM_ERROR ? ": error: " : ": warning: ") +
               p.message + "\n";
    }
    return out;
}

// Checks a map given as text by way of a real file. The file is written in binary mode, so the
// rows with CR LF or lone CR line ends reach the check byte for byte. It stands in a new folder
// with nothing beside it, which is why the row that includes parts/a.wsm finds no such file there.
std::string problems_of(const std::string &text)
{
    return problems_of_file(write_temp_file(text));
}

// One map text and the exact report it must give. The members are plain pointers to string
// literals, which live as long as the program, so copying a case into a test parameter is cheap
// and leaves nothing to free.
struct check_case {
    // Says what the row shows and also becomes the test's name through test_name_of. Names must
    // still differ once their punctuation is replaced: "a-b" and "a b" would both become "a_b",
    // and GoogleTest refuses duplicate names.
    const char *name;
    // Turned into a std::string when the test runs, so it ends at its first NUL. A text that holds
    // NUL bytes needs a std::string with a given length, as in the table of the last test.
    const char *map;
    // The whole report, each problem ended with a line feed. An empty string demands that nothing
    // at all is reported, not even a warning.
    const char *problems;
};

const check_case cases[] = {
    {"numbers with exponents and signs",
     "box\nposition 1e2 4.0E+01 -2.5e-1\nsize +3 .5 5.\nend\n", ""},
    {"keywords in any letter case",
     "BOX\nPosition 1 2 3\nSIZE 1 1 1\nDriveThrough\nEND\nWaterLevel\nHeight 2\nEnd\n", ""},
    {"comments after values and on lines of their own",
     "box # a box\nposition 1 2 3 # here\n  # a note\nend # done\n", ""},
    {"options lines are not read", "options\n-mp 2,2,x\n+r\nend\n", ""},
    {"a mesh with faces and draw information",
     "material\nname stone\nend\n"
     "mesh\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n  face\n    vertices 0 1 2\n"
     "    matref stone\n  endface\n  drawinfo\n    sphere 0 0 0 2\n    lod\n      dlist\n"
     "    end\n    lod\n    end\n  end\nend\n",
     ""},
    {"a define of blocks, placed by groups",
     "define post\n  box\n    size 1 1 6\n  end\n  mesh\n    vertex 0 0 0\n    face\n"
     "      vertices 0 0 0\n    endface\n  end\nenddef\ngroup post\n  shift 4 0 0\n"
     "  spin 90 0 0 1\nend\n",
     ""},
    {"draw information with levels of detail in a define",
     "define post\n  mesh\n    vertex 0 0 0\n    drawInfo\n      lod\n        lengthPerPixel 0\n"
     "      end\n      LOD\n      end\n    end\n  end\nenddef\n",
     ""},
    {"the world's switches", "world\nsize 400\nnoWalls\nfreeCtfSpawns\nend\n", ""},
    {"short words for position and rotation",
     "zone\npos 1 2 3\nrot 45\nsize 1 1 1\nend\nbox\nPos 1 2 3\nROT 10\nend\n", ""},
    {"blocks whose words are not all known hold any word",
     "material\nshader glow\nend\ndynamicColor\nred sinusoid 2 0 1\nend\n"
     "textureMatrix\nwobble 1\nend\nweapon\nsway 4\nend\nmesh\nwobble\nend\n"
     "arc\nwobble\nend\ncone\nwobble\nend\nsphere\nwobble\nend\ntetra\nwobble\nend\n"
     "mesh\nface\nwobble\nendface\ndrawinfo\nwobble\nlod\nwobble\nend\nend\nend\n"
     "group post\nwobble\nend\nwaterLevel\nwobble\nend\ndefine post\nenddef\n",
     ""},
    {"a define may hold blocks the table does not know",
     "define post\n  spiral\n    turns 3\n  end\nenddef\n", ""},
    {"a block keyword where a property should be",
     "box\nposition 0 0 0\npyramid\nsize 1 1 1\nend\n", "1: error: box not closed by end\n"},
    {"a block keyword in a define where a property should be",
     "define post\n  box\n    size 1 1 1\n  pyramid\n  end\nenddef\n",
     "2: error: box not closed by end\n"},
    {"an unknown block ends where a known one starts",
     "boxes\nposition 1 2 3\nbox\nposition 1 2 3\nend\n",
     "1: warning: unknown block 'boxes'; the game reads its lines as blocks of their own\n"},
    {"the end of an unknown block refuses the map",
     "box\nend\nzone2\nposition 1 2 3\nend\n",
     "3: warning: unknown block 'zone2'; the game reads its lines as blocks of their own\n"
     "5: error: 'end' closes no block: the game reads the lines of the unknown block 'zone2' (line 3) "
     "as blocks of their own and refuses the map here (a server plugin may define such a block)\n"},
    {"a group naming a define found nowhere",
     "group arch\nshift 1 0 0\nend\ngroup post\nend\ndefine post\nenddef\n",
     "1: warning: group 'arch' names no define: the game places nothing\n"},
    {"drawinfo and its lod and matref blocks in any case, in a define",
     "define d\nmesh\nvertex 0 0 0\ndrawInfo\nLod\nmatref stone\nend\nend\nend\nend\nenddef\n"
     "group d\nend\n",
     ""},
    {"a named transform is a block of the top level",
     "transform t1\nshift 1 2 3\nend\nbox\nend\n", ""},
    {"lines end with a carriage return and a line feed", "box\r\nposition 1 2\r\nend\r\n",
     "2: warning: position takes 3 numbers, not 2\n"},
    {"lines end with a carriage return", "box\rposition 1 2\rend\r",
     "2: warning: position takes 3 numbers, not 2\n"},
    {"the last line without a line end", "box\nend\nend", "3: error: 'end' closes no block\n"},
    // Past the values a property takes the game reads no further.
    {"a flag followed by text", "box\ndrivethrough 1\nend\n", ""},
    {"more numbers than a property takes", "box\nposition 5 6 7 8\nend\nmeshbox\ntexsize 1 2 3 4 5\nend\n",
     ""},
    {"numbers as a stream reads them", "box\nposition 1.5.2 0\nsize 2e1 +3 4.\nrotation 0x10\nend\n",
     ""},
    {"values that do not read",
     "box\nposition 1,2,3\nend\nbox\nposition nan 2 3\nend\nbox\nposition 10 abc 30\n"
     "size 4 5\nend\nbox\nposition 10abc 2 3\nsize 1e 2 3\nend\n",
     "2: warning: position: ',2,3' is not a number\n"
     "5: warning: position: 'nan' is not a number\n"
     "8: warning: position: 'abc' is not a number\n"
     "9: warning: size takes 3 numbers, not 2\n"
     "12: warning: position: 'abc' is not a number\n"
     "13: warning: size: '1e' is not a number\n"},
    {"at least a number of numbers",
     "mesh\nvertex 0 0 0\nface\nvertices 0 1\nendface\nend\n",
     "4: warning: vertices takes at least 3 numbers, not 2\n"},
    {"team and safety take any count of numbers",
     "zone\nteam\nsafety 1 2 3 4\nteam 0 1 2 3 4\nend\n", ""},
    {"a kept block may hold more than the table knows, but its numbers are checked",
     "weapon\nposition 1 x 3\nsway 4\nend\nmaterial\nshader glow\nend\n",
     "2: warning: position: 'x' is not a number\n"},
    {"words read only in lower case",
     "base\nColor 1\nend\nteleporter\nBorder 1.30\nend\nzone\nTeam 1\nFLAG GM\nSafety 1\nend\n"
     "link\nFrom 0\nTO 1\nend\n",
     "2: warning: 'Color' is read only in lower case\n"
     "5: warning: 'Border' is read only in lower case\n"
     "8: warning: 'Team' is read only in lower case\n"
     "9: warning: 'FLAG' is read only in lower case\n"
     "10: warning: 'Safety' is read only in lower case\n"
     "13: warning: 'From' is read only in lower case\n"
     "14: warning: 'TO' is read only in lower case\n"},
    {"words that only begin with a keyword",
     "box\ndrivethroughs\nPositions 1 2 3\nend\nlink\ntop 1\nend\nmeshbox\nendside\nend\n",
     "2: warning: 'drivethroughs' is not a keyword (only begins with 'drivethrough')\n"
     "3: warning: 'Positions' is not a keyword (only begins with 'position')\n"
     "6: warning: 'top' is not a keyword (only begins with 'to')\n"
     "9: warning: 'endside' is not a keyword (only begins with 'end')\n"},
    {"a word beginning with a short word is another word misspelt", "box\npositon 1 2 3\nend\n",
     "2: warning: unknown property 'positon' in box\n"},
    {"a word that begins with end closes no mesh", "mesh\nendside\nvertex 0 0 0\nend\n", ""},
    {"a comment starts only where a word starts",
     "box\ndrivethrough#note\nposition 1 2 3#x\nend\n",
     "2: warning: 'drivethrough#note' is not a keyword (only begins with 'drivethrough')\n"},
    {"matref and phydrv naming what is defined above them",
     "material\nname stone\nend\nphysics\nname belt\nend\n"
     "box\nmatref stone\nphydrv belt\nend\n",
     ""},
    {"matref and phydrv naming what is defined below them or nowhere",
     "box\nmatref stone\nphydrv belt\nend\nmaterial\nname stone\nend\nphysics\nname belt\nend\n"
     "mesh\nface\nMatRef rock\nendface\nend\n",
     "2: warning: matref 'stone' names no material defined above it (it is defined at line 6)\n"
     "3: warning: phydrv 'belt' names no physics driver defined above it (it is defined at line 9)\n"
     "13: warning: MatRef 'rock' names no material defined above it\n"},
    {"a material named on its block line is not named",
     "material stone\nend\nbox\nmatref stone\nend\n",
     "4: warning: matref 'stone' names no material defined above it\n"},
    {"groups find their define and their names wherever they stand",
     "group post\nmatref stone\nphydrv belt\nend\ndefine post\nenddef\nmaterial\nname stone\nend\n"
     "physics\nname belt\nend\n",
     ""},
    {"an include whose file cannot be found", "include parts/a.wsm\ninclude\n",
     "1: error: include 'parts/a.wsm': no such file in the map's folder or the current folder\n"
     "2: error: include names no file\n"},
    {"links by number: the last face and the one beyond",
     "teleporter\nsize 1 1 1\nend\nlink\nfrom 1\nto 0\nend\nlink\nfrom 2\nto -1\nend\n",
     "9: warning: link from 2: no teleporter face 2 (the map has 1 teleporter: faces 0 and 1)\n"
     "10: warning: link to -1: no teleporter face -1 (the map has 1 teleporter: faces 0 and 1)\n"},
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
     "5: warning: physics name 'belt' given twice (first at line 2)\n"
     "9: warning: define name 'post' given twice (first at line 7)\n"},
    {"problems of the text and of the objects, in line order, one a line",
     "world\nsize 10\nend\nlink\nfrom 9\nend\nbox\nposition 50 0 0\nfoo\nend\n",
     "5: warning: link from 9: no teleporter face 9 (the map has no teleporter)\n"
     "8: warning: box at 50 0 0 lies outside the world (size 10)\n"
     "9: warning: unknown property 'foo' in box\n"},
};

// A case's name as a test's name: letters and digits, the rest '_'.
std::string test_name_of(const char *words)
{
    // GoogleTest takes only letters, digits and underscores in the name of a parameter. "the
    // world's switches" becomes "the_world_s_switches".
    std::string name;
    // The cast matters where char is signed: isalnum is undefined for a negative value other than
    // EOF, which a byte above 127 would become. Each byte gives one character, so a name keeps its
    // length.
    for (const char *p = words; *p; p++)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

// Empty, as it serves to tie the parameter type to the suite. It has a name other than Check
// because GoogleTest doesn't let one suite mix plain TESTs with tests of a fixture class.
class CheckCases : public testing::TestWithParam<check_case> {};

TEST_P(CheckCases, GivesTheProblemsOfTheMap)
{
    // The report is compared as one text, so a missing, additional, reordered or reworded problem
    // fails the case.
    EXPECT_EQ(problems_of(GetParam().map), GetParam().problems);
}

// Makes a test of each row, named for example
// Check/CheckCases.GivesTheProblemsOfTheMap/numbers_with_exponents_and_signs, which a test filter
// can pick out. A new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(Check, CheckCases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<check_case> &info) {
                             // Without this function the tests would be named by their index, and
                             // a row put in the middle would rename those after it.
                             return test_name_of(info.param.name);
                         });

// A map that includes parts/inc.wsm, a file of the map's own folder.
struct include_case {
    // Becomes the test's name as in check_case, with the same need to be unique.
    const char *name;
    // Written as map.wsm, beside the folder parts.
    const char *map;
    // Written as parts/inc.wsm for every row, which is why the expected reports name inc.wsm.
    const char *included;
    // The problems of both files in one list. Those of the included file begin with "inc.wsm:" and
    // count its own lines; those of the map have no file name.
    const char *problems;
};

const include_case include_cases[] = {
    {"what an included file defines counts from its include line on",
     "box\nmatref stone\nend\ninclude parts/inc.wsm\nbox\nmatref stone\nphydrv belt\nend\n",
     "material\nname stone\nend\nphysics\nname belt\nend\n",
     "2: warning: matref 'stone' names no material defined above it (it is defined at line 4)\n"},
    {"an included file that includes itself",
     "include parts/inc.wsm\nbox\nmatref stone\nend\n",
     "include parts/inc.wsm\nmaterial\nname stone\nend\n", ""},
    {"the errors of an included file refuse the map", "box\nend\ninclude parts/inc.wsm\n",
     "box\nend\nend\n",
     "3: error: include 'parts/inc.wsm': line 3: 'end' closes no block\n"
     "inc.wsm:3: error: 'end' closes no block\n"},
    {"an include in an included file is looked for from the map's folder",
     "include parts/inc.wsm\n", "include gone.wsm\n",
     "1: error: include 'parts/inc.wsm': line 1: include 'gone.wsm': no such file in the map's "
     "folder or the current folder\n"
     "inc.wsm:1: error: include 'gone.wsm': no such file in the map's folder or the current folder\n"},
    {"the warnings of an included file at its own lines, where its include line stands",
     "box\nfoo 2\nend\ninclude parts/inc.wsm\nbox\nfoo 3\nend\n", "box\nfoo 1\nend\n",
     "2: warning: unknown property 'foo' in box\ninc.wsm:2: warning: unknown property 'foo' in box\n"
     "6: warning: unknown property 'foo' in box\n"},
    {"a group in an included file finds a define of the map", "define d\nenddef\ninclude parts/inc.wsm\n",
     "group d\nend\ngroup e\nend\n",
     "inc.wsm:3: warning: group 'e' names no define: the game places nothing\n"},
};

// A fixture class of its own, since its parameter type differs from that of CheckCases.
class CheckIncludes : public testing::TestWithParam<include_case> {};

TEST_P(CheckIncludes, ReadsTheIncludedFileWhereItsLineStands)
{
    // A new folder for each case, so that no parts folder is left there from the case before and
    // mkdir can succeed.
    std::string folder = temp_dir();
    // Stops the case here on failure. An ofstream doesn't report a missing folder by itself, so
    // the case would go on and fail later with a misleading report of an include not found.
    ASSERT_EQ(mkdir((folder + "/parts").c_str(), 0700), 0);
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before the check opens it.
    std::ofstream(folder + "/parts/inc.wsm", std::ios::binary) << GetParam().included;
    // The map must lie in the folder that holds parts, because include paths are looked up from
    // the map's folder.
    std::string map = folder + "/map.wsm";
    std::ofstream(map, std::ios::binary) << GetParam().map;
    // Checked by its path rather than with problems_of, which would write the map to another new
    // folder, away from parts/inc.wsm.
    EXPECT_EQ(problems_of_file(map), GetParam().problems);
}

// The prefix Check may be used again, because the suite's name is part of the full test name and
// differs.
INSTANTIATE_TEST_SUITE_P(Check, CheckIncludes, testing::ValuesIn(include_cases),
                         [](const testing::TestParamInfo<include_case> &info) {
                             return test_name_of(info.param.name);
                         });

// Both maps are checked in one process, one after the other, so a world size kept from the first
// would show in the report of the second.
TEST(Check, EachMapStartsFromTheProgramsStartValues)
{
    // Has to come first, as it sets the small world. Were its size of 10 still in force, the box
    // at 500 below would be reported as lying outside the world.
    EXPECT_EQ(problems_of("world\nsize 10\nend\n"), "");
    // Without a world block of its own the next map has the world of 800.
    EXPECT_EQ(problems_of("box\nposition 500 0 0\nend\n"), "");
}

// Goes through check_maps, which prints its report, where the tests above read the list of
// problems.
TEST(Check, PrintsNothingButTheProblems)
{
    std::string path = write_temp_file("box\nname b\nposition 1 2\nend\n");
    // Starts at a value other than the expected 1, so the last comparison can't pass on the
    // initial value.
    int status = -1;
    // capture_stdout redirects file descriptor 1, so text printed by any part of the check is
    // caught, whichever way it writes to standard output. What goes to standard error isn't
    // captured.
    std::string out = capture_stdout([&] { status = check_maps({path}); });
    // The printed line begins with the path as it was given, folder included, unlike the lines
    // that problems_of_file builds.
    EXPECT_EQ(out, path + ":3: warning: position takes 3 numbers, not 2\n");
    // One warning, with no error, is enough for a status of 1.
    EXPECT_EQ(status, 1);
}

} // namespace

// What is no map is said so, at its first line, and nothing of it is read
// as a map; an empty map or one of comments alone is a map.
TEST(Check, WhatIsNoMapFileIsAnError)
{
    const struct {
        // A std::string, because the first row holds NUL bytes: its explicit length carries the
        // text past them, where a plain literal would stop after six bytes. That row's literal is
        // split after \x7f since the E that follows is a hex digit and would be read as part of
        // the escape.
        std::string text;
        const char *problems;
    } table[] = {
        {std::string("\x7f" "ELF\x02\x01\0\0box\nend\n", 13),
         "1: error: this is no map file: it holds NUL bytes, as no map's text does\n"},
        {"Dear map maker,\nthis is a letter.\n",
         "1: error: this is no map file: not one line of it begins with a word of the map format\n"},
        {"", ""},
        {"# nothing here yet\n\n", ""},
        {"# one box\nbox\nend\n", ""},
    };
    for (const auto &row : table) {
        // The rows share one test, so a failure has to show which text it belongs to.
        SCOPED_TRACE(row.text);
        // EXPECT rather than ASSERT, so that a failing row doesn't keep the later ones from being
        // checked.
        EXPECT_EQ(problems_of(row.text), row.problems);
    }
}
