// What a save writes of what the editor does not model: the fields the block
// formats leave out, numbers that read back exactly, and an edit that changes
// only the lines of what it changed.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "kept_support.h"
#include "map_support.h"

namespace {

std::string load_and_save(const std::string &text)
{
    load_text(text);
    return saved_text();
}

// Gives o's edit its lines, as the commands do.
template <typename F> void edit(map_object &o, F change)
{
    map_object before = o;
    change(o);
    note_edits(before, o);
}

}  // namespace

// ---------------------------------------------------------------- writing

TEST(ExtraFields, StayAsTheMapWroteThem)
{
    // The placement lines of a geometric block at its start values, fields
    // the block formats leave out, and every word in a block that does not
    // take it: the game reads them, so a save keeps them.
    for (const char *text : {
             "box\nspin 1 2 3 45\nshift 0.5 0 -1\nshear 1 1 1\nscale 2 2 0.25\nend\n",
             "box\nscale 0 0 0\nspin 0 0 0 0\nend\n",
             "pyramid\nflagheight 3.5\nborder 0.75\nfrom 3\nto 4\nend\n",
             "meshbox\ndivisions 8\nratio 3\nangle 90\nsmoothbounce\nflatshading\nend\n",
             "base\ncolor 2\ndrivethrough\nshootthrough\npassable\nflipz\noncap taken\nend\n",
             "box\nphydrv belt\nmatref wood\nend\n",
             "teleporter\nlinear 1 2 3\nangular 0 0 1\nslide 2\ndeath boom\nend\n",
             "box\nzoneflag z 1\nflag f\nteam 1 3\nsafety 2\nend\n",
             "world\nsize 400.7\nposition 1 2 3\nrotation 5\nend\n",
             "physics\nsize 1 2 3\nend\n",
             "link\nborder 2\nend\n",
             "box\noptions\n-a\n-b\nend\n",
         }) {
        SCOPED_TRACE(text);
        std::string first = load_and_save(text);
        EXPECT_EQ(first, text);
        load_text(first);
        EXPECT_EQ(saved_text(), first);
    }
}

TEST(ExtraFields, NumbersReadBackExactly)
{
    const float values[] = {0.1f, -0.0f, 1e-7f, 123456.789f, 16777217.0f, FLT_MAX, -FLT_MAX,
                            FLT_MIN, 1e-40f, 2.5e9f, -3.14159265f, 1.0f / 3};
    for (float v : values) {
        SCOPED_TRACE(v);
        reset_world();
        new_object();
        map_object &o = *doc.objs[0];
        o.spin[0] = o.shift[1] = o.scale[2] = o.flagheight = v;
        o.spin_angle = -v;
        std::string first = saved_text();
        // Each value is one number: digits, a point, signs and an exponent.
        for (const std::string &line : text_lines(first)) {
            std::string word = line.substr(0, line.find(' '));
            if (word == "spin" || word == "shift" || word == "scale" || word == "flagheight") {
                EXPECT_EQ(line.find_first_not_of("0123456789.-+e ", word.size()), std::string::npos)
                    << line;
            }
        }
        load_text(first);
        ASSERT_EQ(doc.last, 0);
        EXPECT_EQ(doc.objs[0]->spin[0], v);
        EXPECT_EQ(doc.objs[0]->shift[1], v);
        EXPECT_EQ(doc.objs[0]->scale[2], v);
        EXPECT_EQ(doc.objs[0]->flagheight, v);
        EXPECT_EQ(doc.objs[0]->spin_angle, -v);
        EXPECT_EQ(saved_text(), first);
    }
}

// ---------------------------------------------------------------- edits

TEST(Edits, LinkEndsByNameUntilTheNumberChanges)
{
    load_text("link\nfrom east:f\nto west:b\nend\n");
    ASSERT_EQ(doc.last, 0);
    map_object &link = *doc.objs[0];
    EXPECT_EQ(link.from_text, "east:f");
    EXPECT_EQ(link.to_text, "west:b");
    EXPECT_EQ(link.from, 0);
    EXPECT_EQ(saved_text(), "link\nfrom east:f\nto west:b\nend\n");
    edit(link, [](map_object &o) { o.from = 2; });
    EXPECT_EQ(saved_text(), "link\nfrom 2\nto west:b\nend\n");

    // A number later in the block wins over a name before it; an edit
    // leaves the one line the game reads.
    load_text("link\nfrom east:f\nfrom 3\nto 1\nend\n");
    EXPECT_EQ(doc.objs[0]->from, 3);
    EXPECT_EQ(saved_text(), "link\nfrom east:f\nfrom 3\nto 1\nend\n");
    edit(*doc.objs[0], [](map_object &o) { o.from = 4; });
    EXPECT_EQ(saved_text(), "link\nfrom 4\nto 1\nend\n");
}

TEST(Edits, TeleporterNamedOnItsBlockLine)
{
    load_text("teleporter east # the gate\nborder 1\nend\n");
    ASSERT_EQ(doc.last, 0);
    map_object &t = *doc.objs[0];
    const std::string rest = "\nborder 1\nend\n";
    EXPECT_EQ(saved_text(), "teleporter east # the gate" + rest);
    edit(t, [](map_object &o) { o.name = "north"; });
    EXPECT_EQ(saved_text(), "teleporter north # the gate" + rest);
    edit(t, [](map_object &o) { o.name_from_map = 0; });
    EXPECT_EQ(saved_text(), "teleporter # the gate" + rest);
}

TEST(Edits, ADeletedObjectRemovesItsOwnLinesAlone)
{
    load_text("include parts.wsm\n# the shed\nbox\nname shed\ntexture planks\n# inside\nend\n"
              "weapon\n  type KX\nend\nbox\nname kept\nend\n");
    ASSERT_EQ(doc.last, 2);
    doc.objs[0]->deleted = 1;
    doc.objs[1]->deleted = 1;
    // The include line and the comment before the shed belong to no block and stay.
    EXPECT_EQ(saved_text(), "include parts.wsm\n# the shed\nbox\nname kept\nend\n");
}

TEST(Edits, EditedObjectKeepsItsOtherLines)
{
    load_text("# the shed\nbox\nname shed\ntexture planks\nspin 1 0 0 5\nend\n");
    ASSERT_EQ(doc.last, 0);
    edit(*doc.objs[0], [](map_object &o) {
        o.pos[0] = 42.5f;
        o.spin_angle = 0;
        o.shift[2] = 1;
    });
    // Every line stays where it stood; only the changed position joins the
    // block, before its end (size and rotation stay out), and the new shift
    // after the spin that the game applies first.
    EXPECT_EQ(saved_text(), "# the shed\nbox\nname shed\ntexture planks\nspin 1 0 0 0\n"
                            "position 42.5 0 0\nshift 0 0 1\nend\n");

    // A transform an edit adds goes before a line of one the game applies later.
    load_text("box\nscale 2 2 2\nname b\nend\n");
    edit(*doc.objs[0], [](map_object &o) {
        o.shift[0] = 3;
        o.spin_angle = 90;
        o.spin[2] = 1;
    });
    EXPECT_EQ(saved_text(), "box\nspin 0 0 1 90\nshift 3 0 0\nscale 2 2 2\nname b\nend\n");
}
