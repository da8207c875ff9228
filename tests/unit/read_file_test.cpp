// The reader over a whole file: however the file ends, its line ends, the
// console of a read, the limits of lines and of the table, and opening a path.
#include <gtest/gtest.h>

#include <string>

#include "map_support.h"
#include "read_support.h"
#include "world/world.h"

namespace {

// Joins the copies without a separator, so the text must bring its own line end or blank.
std::string repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; i++)
        out += text;
    return out;
}

}  // namespace

TEST(FileEnds, LastBlockIsKeptHoweverTheFileEnds)
{
    // The objects column counts the blocks that must be in the table after the load. Blank lines
    // and notes add none, and a block that is cut off still counts as one.
    const struct {
        const char *text;
        int objects;
    } table[] = {
        {"box\nend", 1},
        {"box\nend\n", 1},
        {"box\nend\n\n\n", 1},
        {"box\nend ", 1},
        {"box\nend\n# a note\n", 1},
        {"box\nend\n# a note", 1},
        {"box\nend\nbox\nend", 2},
        {"box\nname b1\nend", 1},
        {"box\nsize 1 2 3", 1},   // a block cut off keeps what was read
        {"box", 1},               // the keyword itself: a block left open, which a save closes
        {"", 0},
        {"\n\n  \n", 0},
        {"# only a note\n", 0},
        {"# only a note", 0},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        loaded_map m = load_text(row.text);
        EXPECT_TRUE(m.ok);
        // doc.last is the index of the last object, not a count: one block gives 0 and an empty
        // map gives -1.
        EXPECT_EQ(doc.last, row.objects - 1);
        for (int i = 0; i < row.objects; i++)
            EXPECT_TRUE(doc.objs[i]);
        EXPECT_FALSE(doc.objs[row.objects]);  // the final empty pass left nothing behind
        EXPECT_NE(m.output.find(std::to_string(row.objects) + " objects\n"), std::string::npos);
    }
}

TEST(Output, ExactConsoleOfShortFiles)
{
    // Types without a counter of their own, such as world, options, meshbox and physics, raise
    // only the objects number. The options number counts option lines: the block with -a 1 and -b
    // gives one object and two options. An unknown keyword logs a parse error, yet its box is
    // still counted.
    const struct {
        const char *text;
        const char *log;  // everything before the summary
        std::vector<int> counts;  // objects, boxes, pyramids, bases, teleports, links, options, zones
        const char *after;  // after the summary
    } table[] = {
        {"box\nname b1\nposition 1 2 3\nsize 4 5 6\nrotation 45\ndrivethrough\nend\n",
         "symble Number 5\nsymble Number 10\nb1\n\nobject name: b1\nsymble Number 11\n  \n"
         "symble Number 15\n  \nsymble Number 13\n5\nsymble Number 6\nsymble Number 7\n",
         {1, 1, 0, 0, 0, 0, 0, 0}, ""},
        {"zone\nteam 0 3\nsafety 2\nend\n",
         "symble Number 41\nsymble Number 62\n team color 0 \n\nteam color 3 \n"
         "symble Number 63\n\nsafety zone 2 \nsymble Number 7\n",
         {1, 0, 0, 0, 0, 0, 0, 1}, ""},
        {"options\n-a 1\n-b\nend\n",
         "symble Number 72\n-a 1\n\noption: -a 1-b\n\noption: -bend\n",
         {1, 0, 0, 0, 0, 0, 2, 0}, ""},
        {"box\ntexture foo.png\nend\n",
         "symble Number 5\nsymble Number 48\nfoo.png\n\nmissing, parse error\nsymble Number 7\n",
         {1, 1, 0, 0, 0, 0, 0, 0}, ""},
        {"# a map\nworld\nsize 400.7\nend\n",
         " a map\nsymble Number 3\nsymble Number 15\n00.7\nsymble Number 7\n",
         {1, 0, 0, 0, 0, 0, 0, 0}, "Got World Tag; World Size 400.000000\n"},
        {"meshbox\nphydrv pd\nend\nphysics\ndeath boom\nend\n",
         "symble Number 37\nsymble Number 42\npd\n\nobject name: pdsymble Number 7\n"
         "symble Number 40\nsymble Number 47\nboom\n\ndeath: boomsymble Number 7\n",
         {2, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"", "", {0, 0, 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        loaded_map m = load_text(row.text);
        const std::vector<int> &c = row.counts;
        // The whole console is compared, byte for byte and in order, so any added, lost or moved
        // log line fails here. The world line comes after the summary and shows the truncated
        // size: 400.7 is printed as 400.000000.
        EXPECT_EQ(m.output, row.log + summary(m.path, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]) +
                                row.after);
    }
}

TEST(Output, SummaryCounts)
{
    loaded_map m = load_text(
        "box\nend\nteleporter\nend\nbox\nend\nlink\nfrom 1\nto 2\nend\nteleporter\nend\n"
        "base\ncolor 1\nend\nbox\nend\nzone\nend\n");
    // Eight blocks in all: three boxes, one base, two teleporters, one link and one zone.
    EXPECT_NE(m.output.find(summary(m.path, 8, 3, 0, 1, 2, 1, 0, 1)), std::string::npos);
    EXPECT_EQ(m.output.find("Got World Tag"), std::string::npos);
}

TEST(LineEnds, MapSavedOnWindowsReadsLikeAnyOther)
{
    // The carriage return must not become part of a name or flag, and it must not hide the end of
    // the options block: were end with a carriage return taken as an option, n_options would be
    // more than 1.
    load_text("box\r\nname b1\r\nposition 1 2 3\r\nend\r\n"
              "zone\r\nflag f1\r\nteam 1\r\nend\r\n"
              "options\r\n-a 1\r\nend\r\n");
    ASSERT_EQ(doc.last, 2);
    EXPECT_EQ(obj(0).name, "b1");
    EXPECT_EQ(obj(0).pos[2], 3);
    EXPECT_EQ(obj(1).flag, "f1");
    EXPECT_EQ(obj(1).team[1], 1);
    EXPECT_EQ(obj(2).option[0], "-a 1\r");  // written back as read
    EXPECT_EQ(doc.n_options, 1);
}

TEST(Limits, LongLinesAreReadWhole)
{
    const std::string name(40000, 'n'), face = "vertices" + repeat(" 12345", 5000);
    load_text("box\nname " + name + "\nsize 1 2 3\nend\nmesh\nface\n" + face + "\nendface\nend\n" +
              "box\n" + face + "\nend\n");
    ASSERT_EQ(doc.last, 2);
    EXPECT_EQ(obj(0).name, name);
    EXPECT_EQ(obj(0).size[2], 3);
    EXPECT_EQ(lines_of(obj(1))[2], face);
    EXPECT_EQ(lines_of(obj(2))[1], face);
}

TEST(Limits, BlocksPastTheTableAreKeptAsWrittenWithAWarning)
{
    const std::string rest = "box\nname past\nend\n\n# after\nlink from 0 to 1 end\n";
    loaded_map m = load_text(repeat("box\nend\n", MAX_READ_OBJECTS) + rest);
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(doc.last, MAX_READ_OBJECTS - 1);
    // The box named past is not counted: it stays text in the tail and never becomes an object.
    EXPECT_EQ(doc.n_boxes, MAX_READ_OBJECTS);
    // One warning for the whole rest, although two more blocks follow the full table.
    EXPECT_EQ(count_of(m.output, "more than 50000 objects: the rest of the map is kept as written\n"), 1);
    EXPECT_NE(m.output.find("50000 objects\n50000 boxes\n"), std::string::npos);
    EXPECT_EQ(doc.tail.view(), rest);
    ASSERT_EQ(doc.load_warnings.size(), 1u);
    EXPECT_NE(doc.load_warnings[0].find("after line 100001"), std::string::npos);
    // The rest must close the saved text unchanged, including its blank line, its note and the
    // link written on a single line.
    const std::string saved = format_map();
    EXPECT_EQ(saved.substr(saved.size() - rest.size()), rest);

    // A full table with only blanks and a note after it is no overflow.
    m = load_text(repeat("box\nend\n", MAX_READ_OBJECTS) + "\n# the end\n");
    EXPECT_EQ(doc.last, MAX_READ_OBJECTS - 1);
    EXPECT_EQ(m.output.find("more than"), std::string::npos);
    EXPECT_TRUE(doc.load_warnings.empty());
    EXPECT_NE(format_map().find("# the end\n"), std::string::npos);

    // Saved and read again, either map is saved as before: the blank lines
    // after the last block in the table are the writer's, not kept twice.
    for (const std::string &after : {rest, std::string("\n# the end\n"), std::string("\n\n")}) {
        SCOPED_TRACE(after);
        load_text(repeat("box\nend\n", MAX_READ_OBJECTS) + after);
        // The first save is the reference, not the text that was loaded, because the writer lays
        // out blank lines its own way. From then on, loading and saving must change nothing.
        const std::string first = format_map();
        load_text(first);
        EXPECT_EQ(format_map(), first);
    }
}

TEST(Opening, UnreadablePathsFailWithOneLine)
{
    reset_world();
    const std::string dir = temp_dir();
    // The second path is the directory itself. It exists but is no map, and it must give the same
    // single line as a missing file.
    for (const std::string &path : {dir + "/missing.wsm", dir}) {
        SCOPED_TRACE(path);
        // Starts as true, so the false checked below can only come from the call.
        bool ok = true;
        std::string out = capture_stdout([&] { ok = read_map_file(path); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(out, "failed to open file " + path + "\n");
    }
}

TEST(Opening, LoadResetsTheCountersOfAnEarlierLoad)
{
    load_text("box\nend\noptions\n-a\nend\n");
    std::string path = write_temp_file("pyramid\nend\n");
    // Calls the reader directly, with no reset in the test between the two loads. Counters carried
    // over would leave n_boxes and n_options at 1 from the first map. The capture only keeps the
    // log off the console.
    capture_stdout([&] { read_map_file(path); });
    EXPECT_EQ(doc.last, 0);
    EXPECT_EQ(doc.n_boxes, 0);
    EXPECT_EQ(doc.n_pyramids, 1);
    EXPECT_EQ(doc.n_options, 0);
}
