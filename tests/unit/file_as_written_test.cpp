// A map as its author wrote it: saved without an edit it comes back byte for
// byte, in every form real maps are written in; an edit changes only the
// lines of what it changed, and a moved value is written as a person would
// write the sum.
#include <gtest/gtest.h>

#include <functional>

#include "map_support.h"
#include "world/format.h"
#include "world/map_text.h"

namespace {

map_object &obj(int i)
{
    return *doc.objs[i];
}

// Gives o's edit its lines, as the commands do.
void edit(map_object &o, const std::function<void(map_object &)> &change)
{
    map_object before = o;
    change(o);
    note_edits(before, o);
}

} // namespace

TEST(AsWritten, EveryFormMapsAreWrittenInComesBackByteForByte)
{
    const struct {
        const char *what;
        std::string text;
    } table[] = {
        {"tabs and mixed indentation", "box\n\tposition 1 2 3\n  \t size 4 5 6\n    rotation 7\nend\n"},
        {"numbers in every form", "box\nposition .125 0 1.0e1\nsize +5 5. 0.00001\nrotation 23.000001\nend\n"},
        {"blanks at the ends of lines", "box  \nname trailing   \nposition 1 2 3 \t\nend \n"},
        {"blank lines before, between and after", "\n\n\nbox\nend\n\n\n\npyramid\n\nend\n\n\n"},
        {"no line end after the last line", "box\nposition 1 2 3\nend"},
        {"CR LF", with_crlf("# a map\nbox\nposition 1 2 3\nend\n\nteleporter gate\nborder 1\nend\n")},
        {"short words and upper case", "BOX\n  POS 1 2 3\n  Rot 45\nEND\nZone\n  Position 1 2 3\nEnd\n"},
        {"three zoneflag lines", "zone\nzoneflag GM 2\nzoneflag SW 1\nzoneflag R* 1\nend\n"},
        {"a transform block last, without a line end", "box\nend\ntransform t1\nshift 1 2 3\nend"},
        {"a comment after the values", "box\nposition 1 2 3 # the pier\nsize 4 5 6#tight\nend # box\n"},
        {"an end line ending otherwise than the first line",
         "box\r\nposition 1 2 3\nend\r\nbox\nend\n"},
        {"a lone CR", "box\rposition 1 2 3\rend\r"},
        {"lines the game passes over", "box\nposition 1 2 3 size 4 5 6\nsize 4 5\nposition - 1\nend\n"},
        {"zero bytes", std::string("box\n# a\0b\nname x\0y\nend\n", 24)},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        load_text(row.text);
        EXPECT_EQ(format_map(), row.text);
    }
}

TEST(AsWritten, ABlockLeftOpenAtTheEndIsClosedAndTheSaveSaysSo)
{
    const struct {
        const char *text, *saved;
    } table[] = {
        {"box\nend\noptions\n-a\n", "box\nend\noptions\n-a\nend\n"},
        {"box\nposition 1 2 3", "box\nposition 1 2 3\nend\n"},
        {"mesh\n  drawinfo\n\n", "mesh\n  drawinfo\nend\nend\n\n"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        load_text(row.text);
        map_save s = format_document(doc);
        EXPECT_EQ(joined(s.parts), row.saved);
        EXPECT_EQ(s.closed_lines.size(), 1u);
    }
    load_text("box\nend\n");
    EXPECT_TRUE(format_document(doc).closed_lines.empty());
}

// A small map with an indented zone and a box, each edit against the whole
// text it must give: only the lines of the edit differ.
TEST(AsWritten, AnEditChangesOnlyItsOwnLines)
{
    const std::string zone = "# the north of the map\n"
                             "zone\n"
                             "\tname north\n"
                             "\tpos 1 2 3 # the middle\n"
                             "\tsize 4 5 6\n"
                             "\trot 0\n"
                             "\tzoneflag GM 2\n"
                             "\tzoneflag SW 1\n"
                             "\tflag good\n"
                             "end\n";
    const std::string box = "box\n"
                            "  position .125 0 +5\n"
                            "  size 1.0e1 10 10\n"
                            "  drivethrough\n"
                            "end\n";
    const std::string map = zone + "\n" + box;
    auto with = [&map](const std::string &old, const std::string &now) {
        std::string text = map;
        text.replace(text.find(old), old.size(), now);
        return text;
    };
    const struct {
        const char *what;
        int slot;
        std::function<void(map_object &)> change;
        std::string saved;
    } table[] = {
        {"a position value", 0, [](map_object &o) { o.pos[0] = 7; },
         with("\tpos 1 2 3 # the middle\n", "\tpos 7 2 3 # the middle\n")},
        {"a size", 1, [](map_object &o) { o.size[2] = 12.5f; },
         with("  size 1.0e1 10 10\n", "  size 1.0e1 10 12.5\n")},
        {"a rotation", 0, [](map_object &o) { o.rot = 45; }, with("\trot 0\n", "\trot 45\n")},
        {"a name", 0, [](map_object &o) { o.name = "south"; }, with("\tname north\n", "\tname south\n")},
        {"a flag turned off", 1, [](map_object &o) { o.drivethrough = 0; },
         with("  drivethrough\n", "")},
        {"a flag turned on, before the end with the block's indentation", 1,
         [](map_object &o) { o.shootthrough = 1; },
         with("  drivethrough\n", "  drivethrough\n  shootthrough\n")},
        {"a zone's flag: the first line, the one Object Edit shows", 0,
         [](map_object &o) { o.zoneflag = "GM 3"; }, with("\tzoneflag GM 2\n", "\tzoneflag GM 3\n")},
        {"a zone's flag turned off: its line alone", 0, [](map_object &o) { o.has_zoneflag = 0; },
         with("\tzoneflag GM 2\n", "")},
        {"a field the block did not have", 0, [](map_object &o) { o.shift[1] = 2; },
         with("\tflag good\n", "\tflag good\n\tshift 0 2 0\n")},
        {"a deleted object: its lines alone", 1, [](map_object &o) { o.deleted = 1; },
         with(box, "")},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        load_text(map);
        edit(obj(row.slot), row.change);
        EXPECT_EQ(format_map(), row.saved);
        // An edit undone gives the lines back exactly as read.
        load_text(map);
        map_object read = obj(row.slot);
        edit(obj(row.slot), row.change);
        obj(row.slot) = read;
        EXPECT_EQ(format_map(), map);
    }

    // A duplicate is a copy of its original's lines, after the map's own text.
    load_text(map);
    map_object &copy = append_object(OBJ_BOX);
    copy = obj(1);
    copy.before = text_piece();
    edit(copy, [](map_object &o) { o.pos[1] = -4; });
    EXPECT_EQ(format_map(), map + "\nbox\n  position .125 -4 +5\n  size 1.0e1 10 10\n  drivethrough\nend\n");

    // A paste keeps the pasted text as pasted.
    load_text(map);
    paste_objects("# pasted\npyramid\n   size 2 2 2 # small\nend\n");
    EXPECT_EQ(format_map(), map + "\n# pasted\npyramid\n   size 2 2 2 # small\nend\n");
}

TEST(AsWritten, AFieldReadTwiceLeavesOneLineAndMixedLineEndsStay)
{
    // The first size line only partly read, the second read whole: the
    // edit writes the one the game reads, and the other goes.
    load_text("box\nsize 4 5\nsize 1 2 3\nend\n");
    edit(obj(0), [](map_object &o) { o.size[0] = 9; });
    EXPECT_EQ(format_map(), "box\nsize 9 2 3\nend\n");

    // A CR LF end line in a file of LF stays CR LF; a new line takes the
    // line end of the block's own line.
    const std::string text = "box\r\nposition 1 2 3\nend\r\n";
    load_text(text);
    edit(obj(0), [](map_object &o) { o.rot = 10; o.pos[2] = 4; });
    EXPECT_EQ(format_map(), "box\r\nposition 1 2 4\nrotation 10\r\nend\r\n");
}

TEST(AsWritten, AMovedValueTakesTheDecimalsOfTheValueOrOfTheStep)
{
    const struct {
        const char *was;
        double step;
        const char *written;
    } table[] = {
        {"29.00001", 8, "37.00001"},  // not the float sum, 37.000008
        {"0.2", 0.125, "0.325"},
        {"10", 8, "18"},
        {"10.00", 8, "18.00"},        // the map's own style of numbers stays
        {".5", 0.5, "1.0"},
        {"-3", 0.125, "-2.875"},
        {"23.000001", 8, "31.000001"},
        {"1e1", 8, "18"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.was);
        load_text(std::string("base\nposition 0 0 ") + row.was + "\nend\n");
        map_object before = obj(0);
        map_object &o = obj(0);
        set_moved_value(o, before, TOK_POSITION, 2, o.pos[2], double(before.pos[2]) + row.step, row.step);
        note_edits(before, o);
        EXPECT_EQ(format_map(), std::string("base\nposition 0 0 ") + row.written + "\nend\n");
        // The editor holds the value of that text.
        float read;
        ASSERT_TRUE(read_number_text(row.written, read));
        EXPECT_EQ(o.pos[2], read);
    }
    // A value mirrored keeps its text's decimals.
    load_text("box\nposition 12.50 0 0\nend\n");
    map_object before = obj(0);
    set_moved_value(obj(0), before, TOK_POSITION, 0, obj(0).pos[0], -12.5, 0);
    note_edits(before, obj(0));
    EXPECT_EQ(format_map(), "box\nposition -12.50 0 0\nend\n");
}
