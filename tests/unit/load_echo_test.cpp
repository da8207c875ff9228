// The console echo of a load: what the console has always shown of a map
// while it is read, pinned for the lines of every kind the reader meets.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/world.h"

using namespace std::string_literals;

// Reads each text of a table with the echo on and compares all the console output with the
// expected string, byte for byte, then reads it again with the echo off and expects silence.
// Spelling, spaces and missing line ends all count, so a reworded message in the reader fails
// every row that shows it. The objects read are not looked at here.
TEST(LoadEcho, EachKindOfLineIsEchoedAsItAlwaysWas)
{
    // Rows do not depend on each other, so one can be added anywhere. Several differ only in how
    // the input stops: a closing "end" with a line end after it gives "symble Number 7", while the
    // same word as the last bytes of the file gives nothing.
    const struct {
        // Names the row in a failure message; it plays no part in the comparison.
        const char *what;
        // A std::string, not a char pointer, because one row holds a zero byte: the s suffix keeps
        // the literal's full length, where a pointer would stop at "#z". Text and echo have the
        // same type, so a swapped pair still compiles and shows up only as a failing row.
        std::string text;
        // The pieces are split for reading and do not match the input line by line. Numbers lose
        // their first character: "position 10 20 30" gives "symble Number 11", then "0 0 0", and
        // -2.5e-1 shows as 2.5e-1. Some messages end without a line end, so the next output runs
        // on, as in "zoneflag: xsymble Number 60". Kept blocks and options show their closing end
        // as plain text instead of "symble Number 7".
        std::string echo;
    } table[] = {
        {"numbers after their first character",
         "box\n"s
         + "position 10 20 30\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + "symble Number 11\n"s
         + "0 0 0\n"s
         + "symble Number 7\n"s},
        {"words in any case, and words that are no keyword",
         "box\n"s
         + "Boxes 1\n"s
         + "ZONEFLAG x\n"s
         + "foo 2\n"s
         + "Position 1 2 3\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + "symble Number 5\n"s
         + "1\n"s
         + "\n"s
         + "missing, parse error\n"s
         + "symble Number 60\n"s
         + "x\n"s
         + "\n"s
         + "zoneflag: xsymble Number 60\n"s
         + "2\n"s
         + "\n"s
         + "missing, parse error\n"s
         + "symble Number 11\n"s
         + "  \n"s
         + "symble Number 7\n"s},
        {"comments after their hash",
         "# hello\n"s
         + "box # the box\n"s
         + "  # inside\n"s
         + "end # done\n"s,
         " hello\n"s
         + "symble Number 5\n"s
         + " the box\n"s
         + " inside\n"s
         + "symble Number 7\n"s
         + " done\n"s},
        {"a zero byte inside a comment",
         "#z\0box\n"s
         + "box\n"s
         + "end\n"s,
         "z\0box\n"s
         + "symble Number 5\n"s
         + "symble Number 7\n"s},
        {"a word glued to a number",
         "box\n"s
         + "size10 rotation\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + "symble Number 15\n"s
         + "0 rotation\n"s
         + "\n"s
         + "missing, parse error\n"s
         + "symble Number 7\n"s},
        {"exponents",
         "box\n"s
         + "position 4.0e+01 1e2 -2.5e-1\n"s
         + "rotation 3e+x\n"s
         + "shift 1e5e5 2end 7E\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + "symble Number 11\n"s
         + ".0e+01 e2 2.5e-1\n"s
         + "symble Number 13\n"s
         + "esymble Number 13\n"s
         + "symble Number 13\n"s
         + "symble Number 31\n"s
         + "e5esymble Number 31\n"s
         + " esymble Number 7\n"s
         + "Esymble Number 7\n"s
         + "symble Number 7\n"s},
        {"CR LF line ends",
         "zone\r\n"s
         + "name z1\r\n"s
         + "team 1 2\r\n"s
         + "safety 3\r\n"s
         + "end\r\n"s,
         "symble Number 41\n"s
         + "symble Number 10\n"s
         + "z1\n"s
         + "\n"s
         + "object name: z1\n"s
         + "symble Number 62\n"s
         + " team color 1 \n"s
         + "\n"s
         + "team color 2 \n"s
         + "symble Number 63\n"s
         + "\n"s
         + "safety zone 3 \n"s
         + "symble Number 7\n"s},
        {"a lone CR ends a line",
         "box\rname a\rend\r"s,
         "symble Number 5\n"s
         + "symble Number 10\n"s
         + "a\r\n"s
         + "object name: a\n"s
         + "symble Number 7\n"s},
        {"a teleporter named on its block line",
         "teleporter gate\n"s
         + "border 1\n"s
         + "end\n"s
         + "box b1 # named\n"s
         + "end\n"s,
         "symble Number 16\n"s
         + "ate\n"s
         + "\n"s
         + "object name: gate\n"s
         + "symble Number 4\n"s
         + "\n"s
         + "symble Number 7\n"s
         + "symble Number 5\n"s
         + "symble Number 5\n"s
         + " # named\n"s
         + "symble Number 7\n"s},
        {"option lines",
         "options\n"s
         + "-a 1\n"s
         + "  -b\n"s
         + "end\n"s
         + "options -c\n"s
         + "end # last\n"s,
         "symble Number 72\n"s
         + "-a 1\n"s
         + "\n"s
         + "option: -a 1  -b\n"s
         + "\n"s
         + "option:   -bend\n"s
         + "symble Number 72\n"s
         + "-c\n"s
         + "\n"s
         + "option: -cend # last\n"s},
        {"cut off by the end of the file",
         "box\n"s
         + "position 1 2 3"s,
         "symble Number 5\n"s
         + "symble Number 11\n"s
         + "  "s},
        {"an end cut off by the end of the file",
         "box\n"s
         + "end"s,
         "symble Number 5\n"s},
        {"characters that start no token",
         "box +,;\"'\n"s
         + "position 1,2\n"s
         + "+5 x\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + ",;\"'\n"s
         + "symble Number 11\n"s
         + ",\n"s
         + " x\n"s
         + "\n"s
         + "missing, parse error\n"s
         + "symble Number 7\n"s},
        {"a kept block",
         "mesh\n"s
         + "  vertex 0 0 0 # v\n"s
         + "  drawinfo\n"s
         + "  end\n"s
         + "end\n"s,
         "symble Number 0\n"s
         + "  vertex 0 0 0 # v\n"s
         + "  drawinfo\n"s
         + "  end\n"s
         + "end\n"s},
        {"a line the reader does not handle",
         "box\n"s
         + "texture foo.png\n"s
         + ", ,\n"s
         + "end\n"s,
         "symble Number 5\n"s
         + "symble Number 48\n"s
         + "foo.png\n"s
         + "\n"s
         + "missing, parse error\n"s
         + "symble Number 7\n"s},
        {"top-level lines between blocks",
         "include walls.map\n"s
         + "123 abc\n"s
         + "box\n"s
         + "end\n"s,
         "symble Number 0\n"s
         + "walls.map\n"s
         + "23 abc\n"s
         + "symble Number 5\n"s
         + "symble Number 7\n"s},
        {"texts and flags",
         "physics\n"s
         + "name belt\n"s
         + "linear 1 0 0\n"s
         + "death  carried away\n"s
         + "end\n"s
         + "box\n"s
         + "drivethrough # yes\n"s
         + "end\n"s,
         "symble Number 40\n"s
         + "symble Number 10\n"s
         + "belt\n"s
         + "\n"s
         + "object name: belt\n"s
         + "symble Number 44\n"s
         + "  \n"s
         + "symble Number 47\n"s
         + " carried away\n"s
         + "\n"s
         + "death:  carried awaysymble Number 7\n"s
         + "symble Number 5\n"s
         + "symble Number 6\n"s
         + " yes\n"s
         + "symble Number 7\n"s},
        {"links",
         "link\n"s
         + "from gate:f\n"s
         + "to 3\n"s
         + "end\n"s,
         "symble Number 9\n"s
         + "symble Number 8\n"s
         + "symble Number 8\n"s
         + "symble Number 8\n"s
         + "symble Number 17\n"s
         + "\n"s
         + "symble Number 7\n"s},
    };
    // The checks in the body are EXPECT, not ASSERT, so a failing row does not hide the ones after
    // it.
    for (const auto &row : table) {
        // Holds until the end of the loop body, so a failure of either comparison below carries
        // the row's name.
        SCOPED_TRACE(row.what);
        // A new document for each row, so nothing read from one text can change the echo of the
        // next. Both reads of the row are given this same one.
        map_document d;
        // The last argument turns the echo on. The lambda captures by reference, so the read fills
        // d itself, and what it prints comes back as a string instead of mixing with the test's
        // own output.
        std::string out = capture_stdout([&] { read_map_text(d, row.text, true); });
        // Compares whole strings by length and content, so a zero byte does not end the comparison
        // and trailing blanks matter: "position 1 2 3" cut off by the end of the file must leave
        // just two spaces after its symbol line.
        EXPECT_EQ(out, row.echo);
        // Without the echo nothing reaches the console.
        EXPECT_EQ(capture_stdout([&] { read_map_text(d, row.text, false); }), "");
    }
}
