// What the editor does not model survives a load and a save, byte for byte:
// whole maps saved twice, blocks of other types, property lines the reader
// does not handle, comments and what follows a block's keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "kept_support.h"
#include "map_support.h"
#include "world/map_text.h"

namespace {

bool load_file(const std::string &path)
{
    reset_world();
    bool ok = false;
    capture_stdout([&] { ok = read_map_file(path); });
    return ok;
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
