// What the editor does not model survives a load and a save, byte for byte:
// blocks of other types, property lines the reader does not handle,
// comments, top-level lines, link ends by name and the fields the block
// formats leave out; and an edit changes only the lines of what it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdarg>
#include <functional>

#include "map_support.h"
#include "world/map_text.h"

namespace {

// The map as a save writes it now.
std::string saved_text()
{
    std::string path = temp_dir() + "/saved.wsm";
    bool ok = false;
    std::string log = capture_stdout([&] { ok = write_map(path); });
    EXPECT_TRUE(ok) << log;
    return read_file(path);
}

bool load_file(const std::string &path)
{
    reset_world();
    bool ok = false;
    capture_stdout([&] { ok = read_map_file(path); });
    return ok;
}

std::string load_and_save(const std::string &text)
{
    load_text(text);
    return saved_text();
}

std::string format(const char *fmt, ...)
{
    char buf[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// One object as far as a save writes it, its lines and all.
std::string describe(const map_object &o)
{
    std::string d = format("type %d ", o.type);
    if (o.name_from_map)
        d += "name [" + o.name + "] ";
    d += "before [" + std::string(o.before.view()) + "] lines [" + std::string(o.lines.view()) + "]";
    d += " from [" + o.from_text + "] to [" + o.to_text + "]";
    d += format(" spin %.9g %.9g %.9g %.9g", o.spin[0], o.spin[1], o.spin[2], o.spin_angle);
    d += format(" shift %.9g %.9g %.9g", o.shift[0], o.shift[1], o.shift[2]);
    d += format(" scale %.9g %.9g %.9g", o.scale[0], o.scale[1], o.scale[2]);
    d += format(" world %.9g height %.9g", o.world_size, o.flagheight);
    d += format(" div %d ratio %d angle %d", o.divisions, o.ratio, o.angle);
    d += format(" flags %d%d%d%d%d%d", o.drivethrough, o.shootthrough, o.passable, o.flipz,
                o.smoothbounce, o.flatshading);
    if (o.has_oncap)
        d += " oncap [" + o.oncap + "]";
    return d;
}

// Every written object in the order a save writes them, then the lines after
// the last.
std::vector<std::string> describe_map()
{
    std::vector<std::string> out;
    for (int i = 0; i <= doc.last; i++)
        if (doc.objs[i] && !doc.objs[i]->deleted)
            out.push_back(describe(*doc.objs[i]));
    out.push_back("tail [" + std::string(doc.tail.view()) + "]");
    return out;
}

// Gives o's edit its lines, as the commands do.
template <typename F> void edit(map_object &o, F change)
{
    map_object before = o;
    change(o);
    note_edits(before, o);
}

struct cycle {
    std::string first, second;
    std::vector<std::string> loaded, reloaded;
};

// Loads path, saves, loads the saved file and saves again.
cycle save_twice(const std::string &path)
{
    cycle c;
    EXPECT_TRUE(load_file(path));
    c.loaded = describe_map();
    c.first = saved_text();
    std::string first_path = write_temp_file(c.first);
    EXPECT_TRUE(load_file(first_path));
    c.reloaded = describe_map();
    c.second = saved_text();
    return c;
}

std::vector<std::string> text_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

}  // namespace

// ---------------------------------------------------------------- whole maps

TEST(SaveTwice, FixturesComeBackWhole)
{
    for (const char *name : {"blocks", "comments", "links", "top_level", "crlf"}) {
        SCOPED_TRACE(name);
        cycle c = save_twice(fixture(std::string("kept/") + name + ".wsm"));
        EXPECT_EQ(c.first, read_file(fixture(std::string("kept/") + name + ".wsm")));
        EXPECT_EQ(c.second, c.first);
        EXPECT_EQ(c.reloaded, c.loaded);
    }
}

TEST(SaveTwice, EveryFixtureAndExample)
{
    for (const std::string &path :
         {fixture("all_blocks.wsm"), fixture("e2e-road.wsm"), fixture("e2e-view.wsm"),
          fixture("../../examples/harbour.wsm"), fixture("../../examples/showcase.wsm")}) {
        SCOPED_TRACE(path);
        cycle c = save_twice(path);
        EXPECT_EQ(c.first, read_file(path));
        EXPECT_EQ(c.second, c.first);
        EXPECT_EQ(c.reloaded, c.loaded);
    }
}

TEST(SaveTwice, ShowcaseKeepsEveryLineItDoesNotModel)
{
    const std::string source = read_file(fixture("../../examples/showcase.wsm"));
    cycle c = save_twice(fixture("../../examples/showcase.wsm"));
    ASSERT_EQ(c.second, c.first);
    const std::string &saved = c.first;

    // Every comment, once.
    for (const std::string &line : text_lines(source)) {
        size_t hash = line.find('#');
        if (hash == std::string::npos)
            continue;
        std::string comment = line.substr(hash);
        SCOPED_TRACE(comment);
        size_t at = saved.find(comment);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(saved.find(comment, at + 1), std::string::npos);
    }

    // Every block of a type the editor does not model, whole and as written.
    const std::vector<std::string> source_lines = text_lines(source);
    const char *kept_words[] = {"material", "dynamicColor", "textureMatrix", "define", "group",
                                "weapon", "waterLevel", "mesh", "arc", "cone", "sphere", "tetra"};
    int blocks = 0;
    for (size_t k = 0; k < source_lines.size(); k++) {
        std::string word = source_lines[k].substr(0, source_lines[k].find(' '));
        if (std::find(std::begin(kept_words), std::end(kept_words), word) == std::end(kept_words))
            continue;
        std::string block;
        const std::string end = word == "define" ? "enddef" : "end";
        for (; k < source_lines.size(); k++) {
            block += source_lines[k] + "\n";
            if (source_lines[k] == end)
                break;
        }
        SCOPED_TRACE(block);
        EXPECT_NE(saved.find(block), std::string::npos);
        blocks++;
    }
    EXPECT_EQ(blocks, 15);

    // Lines inside blocks the editor reads, and values it cannot hold.
    for (const char *line :
         {"texture quay_stone\nend\n", "notexture\nshootthrough\nnoradar\n",
          "teleporter portal_east\n", "from portal_east:f\nto portal_west:b\n",
          "from portal_west:f\nto portal_east:b\n", "size 600\nflagheight 12.5\n",
          "shift 1 1 0\nshear 0.5 0 0\nscale 1 1 2\n", "smoothbounce\nflatshading\n",
          "oncap the red lantern is out\ndrivethrough\n", "flagheight 2\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(saved.find(line), std::string::npos);
    }
}

// ---------------------------------------------------------------- reading

TEST(KeptBlocks, TypeByTheirWordAndNoBox)
{
    const struct {
        const char *keyword;
        int type;
    } table[] = {
        {"weapon", OBJ_WEAPON}, {"MESH", OBJ_MESH}, {"material", OBJ_MATERIAL},
        {"define", OBJ_DEFINE}, {"group", OBJ_GROUP}, {"arc", OBJ_ARC}, {"cone", OBJ_CONE},
        {"sphere", OBJ_SPHERE}, {"dynamicColor", OBJ_DYNAMICCOLOR},
        {"textureMatrix", OBJ_TEXTUREMATRIX}, {"waterLevel", OBJ_WATERLEVEL}, {"tetra", OBJ_TETRA},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.keyword);
        const std::string end = std::string(row.keyword) == "define" ? "enddef" : "end";
        loaded_map m = load_text(std::string(row.keyword) + " thing\n  position 1 2 3\n" + end +
                                 "\nbox\nname after\nend\n");
        EXPECT_EQ(m.output.find("missing, parse error"), std::string::npos);
        EXPECT_EQ(doc.n_boxes, 1);
        const std::vector<std::string> lines{std::string(row.keyword) + " thing",
                                             "  position 1 2 3", end};
        ASSERT_EQ(doc.last, 1);
        EXPECT_EQ(doc.objs[0]->type, row.type);
        EXPECT_EQ(lines_of(*doc.objs[0]), lines);
        // Only the round shapes stand on a position line of their own.
        bool placed_by_it = row.type == OBJ_ARC || row.type == OBJ_CONE || row.type == OBJ_SPHERE;
        EXPECT_EQ(doc.objs[0]->pos[0], placed_by_it ? 1 : 0);
        EXPECT_EQ(doc.objs[doc.last]->name, "after");
    }
}

TEST(KeptBlocks, OnlyTheirOwnEndLineEndsThem)
{
    // endface, an inner end of a define, "ending" or "end" later on a line
    // do not end the block; "END" and "  end # done" do.
    const struct {
        const char *text;
        std::vector<std::string> lines;
    } table[] = {
        {"mesh\nface\nendface\nending 1\nx end\n  END # done\nbox\nend\n",
         {"mesh", "face", "endface", "ending 1", "x end", "  END # done"}},
        {"define d\nbox\nend\nenddefine\nenddef\nbox\nend\n",
         {"define d", "box", "end", "enddefine", "enddef"}},
        // A mesh's drawinfo and its lod blocks end with an end of their own.
        {"mesh\nvertex 0 0 0\ndrawinfo\n  lod\n    lengthPerPixel 0\n  end\n  LOD\n  end\nend\n"
         "face\nendface\nend\nbox\nend\n",
         {"mesh", "vertex 0 0 0", "drawinfo", "  lod", "    lengthPerPixel 0", "  end", "  LOD",
          "  end", "end", "face", "endface", "end"}},
        // Outside a mesh, lod is no block.
        {"weapon\nlod\nend\nbox\nend\n", {"weapon", "lod", "end"}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        load_text(row.text);
        ASSERT_EQ(doc.last, 1);
        EXPECT_EQ(lines_of(*doc.objs[0]), row.lines);
        EXPECT_EQ(doc.objs[1]->type, OBJ_BOX);
    }
}

TEST(KeptBlocks, CutOffByTheEndOfTheFileGetTheirEndLine)
{
    // Without it, whatever a save writes after the block would end up inside
    // it. The end goes after the block's last line, before the blank lines
    // after it.
    const struct {
        const char *text;
        const char *saved;
    } table[] = {
        {"weapon\n  type KX\n", "weapon\n  type KX\nend\n"},
        {"weapon\n  type KX", "weapon\n  type KX\nend\n"},
        {"weapon\n  type KX\n\n  \n", "weapon\n  type KX\nend\n\n  \n"},
        {"define d\nbox\nend", "define d\nbox\nend\nenddef\n"},
        {"weapon\nend", "weapon\nend"},
        // A drawinfo and a lod left open are closed before the mesh.
        {"mesh\ndrawinfo", "mesh\ndrawinfo\nend\nend\n"},
        {"mesh\ndrawinfo\n  lod\n", "mesh\ndrawinfo\n  lod\nend\nend\nend\n"},
        {"mesh\ndrawinfo\nend\n", "mesh\ndrawinfo\nend\nend\n"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        load_text(std::string("box\nend\n") + row.text);
        ASSERT_EQ(doc.last, 1);
        std::string first = saved_text();
        EXPECT_EQ(first, std::string("box\nend\n") + row.saved);
        load_text(first);
        EXPECT_EQ(saved_text(), first);
        EXPECT_EQ(doc.n_boxes, 1);
    }
}

TEST(KeptLines, PropertyLinesTheReaderDoesNotHandle)
{
    const struct {
        const char *block;               // the lines between the block keyword and end
        std::vector<std::string> kept;   // what the object keeps, in order
        const char *name;                // the name read after them
    } table[] = {
        // A keyword alone on its line keeps the next line for itself.
        {"notexture\nname b1\n", {"notexture"}, "b1"},
        {"texture foo.png\nname b1\n", {"texture foo.png"}, "b1"},
        {"  Texture  Foo.PNG  \nname b1\n", {"  Texture  Foo.PNG  "}, "b1"},
        // An unknown word or a number at the start of a line is not one more
        // value of the keyword before it.
        {"name b1\nnoradar\n", {"noradar"}, "b1"},
        {"name b1\nnoradar 3 4\n", {"noradar 3 4"}, "b1"},
        {"rotation 4\n12 13\nname b1\n", {"12 13"}, "b1"},
        {"color 3\nname b1\n", {"color 3"}, "b1"},
        // What follows a property's values on its line is not read.
        {"size 1 2 3 texture t # c\nname b1\n", {}, "b1"},
        {"name b1\nbox\n", {"box"}, "b1"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.block);
        loaded_map m = load_text(std::string("box\n") + row.block + "end\nbox\nend\n");
        ASSERT_EQ(doc.last, 1);
        std::vector<std::string> lines = lines_of(*doc.objs[0]);
        for (const std::string &line : row.kept)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        EXPECT_EQ(doc.objs[0]->name, row.name);
        int logged = 0;
        for (size_t at = m.output.find("\nmissing, parse error\n"); at != std::string::npos;
             at = m.output.find("\nmissing, parse error\n", at + 1))
            logged++;
        EXPECT_EQ(logged, int(row.kept.size()));
    }
}

TEST(KeptLines, TextKeywordAloneOnItsLineHasAnEmptyText)
{
    load_text("zone\nflag\nteam 1\nend\n");
    ASSERT_EQ(doc.last, 0);
    EXPECT_EQ(doc.objs[0]->has_flag, 1);
    EXPECT_EQ(doc.objs[0]->flag, "");
    EXPECT_EQ(doc.objs[0]->team[1], 1);
}

TEST(KeptLines, ConsoleOfAKeywordAloneOnItsLine)
{
    loaded_map m = load_text("box\nnotexture\nname b1\nend\n");
    EXPECT_EQ(m.output, "symble Number 5\nsymble Number 50\n\nmissing, parse error\n"
                        "symble Number 10\nb1\n\nobject name: b1\nsymble Number 7\n" +
                            summary(m.path, 1, 1, 0, 0, 0, 0, 0, 0));
}

TEST(Comments, GoWithTheirBlockOrStandApart)
{
    load_text("# head\n\n# lead 1\n# lead 2\nbox # on the keyword line\n"
              "position 1 2 3 # after a value\n# inside\nend # on the end line\n"
              "# lead of the link\nlink\nend\n# last\n#");
    ASSERT_EQ(doc.last, 1);
    EXPECT_EQ(doc.objs[0]->before.view(), "# head\n\n# lead 1\n# lead 2\n");
    // Comments after something else stay on their lines.
    EXPECT_EQ(lines_of(*doc.objs[0]),
              (std::vector<std::string>{"box # on the keyword line", "position 1 2 3 # after a value",
                                        "# inside", "end # on the end line"}));
    EXPECT_EQ(doc.objs[0]->pos[2], 3);
    EXPECT_EQ(doc.objs[1]->before.view(), "# lead of the link\n");
    EXPECT_EQ(doc.tail.view(), "# last\n#");
    // A copy takes the comments right before a block with it.
    EXPECT_EQ(objects_as_text({0}), "# lead 1\n# lead 2\nbox # on the keyword line\n"
                                    "position 1 2 3 # after a value\n# inside\nend # on the end line\n\n");
}

TEST(Comments, CannotBreakTheBlocksWhenWritten)
{
    // A zero byte in a comment is part of it, the comment running on to its
    // line end; a lone carriage return ends the comment's line.
    const std::string text("box\n#end\0name b1\n# a\rend\n", 24);
    load_text(text);
    ASSERT_EQ(doc.last, 0);
    EXPECT_EQ(doc.objs[0]->name, "");
    std::string first = saved_text();
    EXPECT_EQ(first, text);
    load_text(first);
    EXPECT_EQ(doc.last, 0);
    EXPECT_EQ(saved_text(), first);
}

TEST(BlockLine, WhatFollowsTheKeyword)
{
    const struct {
        const char *text;
        const char *name;  // the name, "" when none is from the map
        const char *closed = "";  // what a save adds to close a block the file left open
    } table[] = {
        {"teleporter portal\nend\n", "portal"},
        {"teleporter  two  blanks\nend\n", "two"},
        {"Teleporter top\nend\n", "top"},  // not the keyword "to"
        // The word after the keyword is the name, even a "#".
        {"teleporter # a note\nend\n", "#"},
        {"teleporter portal\nname other\nend\n", "other"},
        {"box something else\nend\n", ""},
        {"box 5\nend\n", ""},
        {"box position 1 2 3 end\n", "", "end\n"},
        {"zone\tflagged\nend\n", ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        load_text(row.text);
        ASSERT_EQ(doc.last, 0);
        const map_object &o = *doc.objs[0];
        EXPECT_EQ(o.name_from_map ? o.name : "", row.name);
        EXPECT_EQ(saved_text(), std::string(row.text) + row.closed);
    }
    // Nothing on the block line is read as a property.
    load_text("box position 1 2 3 end\n");
    EXPECT_EQ(doc.objs[0]->pos[2], 0);
}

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
