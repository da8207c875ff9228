// The lines of a map as a save writes them back: each keeps its own line
// end, lines written anew take the block's line end, and an edit rewrites
// only the values it changed, in the lines of the fields it changed.
#include <gtest/gtest.h>

#include "map_support.h"

namespace {

// Comments, kept blocks and classic objects between each other, as real maps
// hold them.
const std::string interleaved_map =
    "# Quay, by the tests\n"
    "options\n-set _gravity -9.8\nend\n\n"
    "# Bases Begin\n"
    "base\n  color 1\n  position 10 0 0 # the red one\n  size 5 5 1\nend\n\n"
    "material\n  name stone\n  diffuse 0.5 0.5 0.5 1\nend\n\n"
    "meshbox\nmatref stone\npos 1 2 3\nshift 1 0 0\nshift 0 1 0\nend\n\n"
    "  # teleporters\n"
    "teleporter gate\nposition 0 50 0\nborder 1\nend\n"
    "physics\nname belt\nlinear 1 0 0\ndeath carried away\nend\n"
    "link\nfrom gate:f\nto gate:b\nend\n"
    "# Bases End\n";

std::string saved_after_load(const std::string &text)
{
    load_text(text);
    return format_map();
}

const map_object &obj(int i)
{
    return *doc.objs[i];
}

}  // namespace

TEST(LineEnds, ACrLfMapIsSavedAsItsLfTwinWithCrLf)
{
    const std::string lf = saved_after_load(interleaved_map);
    const std::string crlf = saved_after_load(with_crlf(interleaved_map));
    EXPECT_EQ(crlf, with_crlf(lf));
    // Read the same: the CR is no part of any value.
    EXPECT_EQ(obj(5).death, "carried away");
    EXPECT_EQ(obj(3).matref, "stone");
    EXPECT_EQ(obj(6).from_text, "gate:f");
}

TEST(LineEnds, EachLineKeepsItsOwnAndNewLinesTakeTheFirstOnes)
{
    // The first line ends in CR LF; one line of the box in LF only.
    load_text("box\r\nname b\nsize 1 2 3\r\nend\r\n");
    map_object before = obj(0);
    doc.objs[0]->pos[0] = 5;  // a field the block had no line for
    note_edits(before, *doc.objs[0]);
    map_object &made = append_object(OBJ_PYRAMID);
    made.name = "p";
    made.name_from_map = 1;
    const std::string saved = format_map();
    EXPECT_EQ(saved.substr(0, saved.find("pyramid")),
              "box\r\nname b\nsize 1 2 3\r\nposition 5 0 0\r\nend\r\n\r\n");
    EXPECT_NE(saved.find("pyramid\r\nname p\r\nposition 0.00 0.00 0.00\r\n"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("\r\r"), std::string::npos);
}

TEST(EditedLines, AChangedValueIsRewrittenInItsOwnLine)
{
    const struct {
        const char *block;  // the lines between the keyword line and end
        std::function<void(map_object &)> edit;
        const char *saved;  // the same lines after the edit
    } table[] = {
        // The word as written, the values left alone and the comment stay.
        {"pos 174 332 0 # by the pier\nrot 45\n", [](map_object &o) { o.pos[0] = 175; },
         "pos 175 332 0 # by the pier\nrot 45\n"},
        // Two lines of one field: one line, where the last stood.
        {"position 1 2 3\nname z\nposition 4 5 6\n", [](map_object &o) { o.pos[2] = 7; },
         "name z\nposition 4 5 7\n"},
        // A line the game only partly read gets the value it lacked; what
        // the game passes over after the values stays.
        {"size 4 5\n", [](map_object &o) { o.size[2] = 2; }, "size 4 5 2\n"},
        {"size 1 2 3 size 4 5 6\n", [](map_object &o) { o.size[0] = 8; }, "size 8 2 3 size 4 5 6\n"},
        // An edit of another field leaves those lines as they were.
        {"size 4 5\nrot 10\n", [](map_object &o) { o.rot = 20; }, "size 4 5\nrot 20\n"},
        // A line in a case the game does not read stays, and the edit adds its own.
        {"Flag old\n", [](map_object &o) { o.flag = "new"; o.has_flag = 1; },
         "Flag old\nflag new\n"},
        // The first of a zone's flag lines is the field; the others stay.
        {"flag a\nflag b\n", [](map_object &o) { o.flag = "c"; }, "flag c\nflag b\n"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.block);
        load_text(std::string("zone\n") + row.block + "end\n");
        ASSERT_EQ(doc.last, 0);
        map_object before = obj(0);
        row.edit(*doc.objs[0]);
        note_edits(before, *doc.objs[0]);
        const std::string saved = format_map();
        EXPECT_EQ(saved, std::string("zone\n") + row.saved + "end\n");
        // What the edit wrote reads back as the edited object.
        map_object edited = obj(0);
        load_text(saved);
        EXPECT_EQ(format_map(), saved);
        EXPECT_EQ(obj(0).pos[0], edited.pos[0]);
        EXPECT_EQ(obj(0).size[2], edited.size[2]);
        EXPECT_EQ(obj(0).flag, edited.flag);
    }
}

TEST(EditedLines, TransformsKeptAsWrittenStayThroughAnEdit)
{
    load_text("meshbox\nscale 2 2 2\nspin 0 0 1 90\nposition 1 2 3\nend\n");
    ASSERT_TRUE(transforms_kept_as_written(obj(0)));
    map_object before = obj(0);
    doc.objs[0]->pos[0] = -1;
    note_edits(before, *doc.objs[0]);
    EXPECT_EQ(format_map(), "meshbox\nscale 2 2 2\nspin 0 0 1 90\nposition -1 2 3\nend\n");
}
