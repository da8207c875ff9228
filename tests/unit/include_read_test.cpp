// Include lines followed on open: which files are read (found, missing, the
// map itself, a cycle, too deep), where their objects land in the table, and
// that a save still writes the map as read, byte for byte.
#include <gtest/gtest.h>

#include "world/format.h"

#include <fstream>

#include "map_support.h"
#include "world/map_text.h"

namespace {

struct map_file {
    const char *name;
    std::string text;
};

// The files in a new folder (a name with a slash in a folder of it); the
// path of the first, the map.
std::string write_files(const std::vector<map_file> &files)
{
    std::string dir = temp_dir();
    for (const map_file &f : files) {
        std::string path = dir + "/" + f.name;
        mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
        std::ofstream(path, std::ios::binary) << f.text;
    }
    return dir + "/" + files[0].name;
}

struct opened {
    std::string log;
    bool ok = false;
};

// Opens the map as the program opens one: the map, then its includes.
opened open_map(const std::string &path)
{
    reset_world();
    opened o;
    o.log = capture_stdout([&] {
        o.ok = read_map_file(path);
        if (o.ok)
            read_included_files(path);
    });
    return o;
}

// The table in slot order, "box" for one of the map's own objects,
// "pyramid@walls.map" for one read from walls.map; the first word of a kept
// block's first line stands for its type.
std::string table_signature()
{
    std::string out;
    for (int i = 0; i <= doc.last; i++) {
        const map_object &o = *doc.objs[i];
        std::string type = !type_kept_as_text(o.type) ? type_word(o.type)
                                                      : lines_of(o)[0].substr(0, lines_of(o)[0].find(' '));
        out += (out.empty() ? "" : " ") + type;
        if (read_only(o))
            out += "@" + included_from(o);
    }
    return out;
}

std::string warnings()
{
    std::string out;
    for (const std::string &w : doc.load_warnings)
        out += w + "\n";
    return out;
}

const std::string BOX = "box\nposition 1 2 3\nsize 4 5 6\nend\n";
const std::string PYR = "pyramid\nposition 0 0 0\nsize 1 1 1\nend\n";
const std::string BASE = "base\ncolor 1\nposition 0 0 0\nsize 5 5 1\nend\n";

} // namespace

TEST(IncludeRead, FilesAreFollowedAsTheCheckFindsThem)
{
    const struct {
        const char *what;
        std::vector<map_file> files;
        std::string table;
        std::string warning;  // a part of the only warning, "" for none
    } cases[] = {
        {"found beside the map",
         {{"map.wsm", BOX + "include walls.map\n" + BOX}, {"walls.map", PYR + PYR}},
         "Box Pyramid@walls.map Pyramid@walls.map Box", ""},
        {"in a folder, with a comment and CR LF",
         {{"map.wsm", with_crlf(BOX + "include parts/w.map # the walls\n")},
          {"parts/w.map", with_crlf(PYR)}},
         "Box Pyramid@parts/w.map", ""},
        {"missing",
         {{"map.wsm", "include gone.map\n" + BOX}},
         "Box", "map.wsm: include 'gone.map': no such file in the map's folder"},
        {"a line that names no file", {{"map.wsm", BOX + "include\n"}}, "Box", "names no file"},
        {"the map itself",
         {{"map.wsm", BOX + "INCLUDE map.wsm\n"}},
         "Box", "include 'map.wsm': the file is already being read"},
        {"a cycle: the second file is not read again",
         {{"map.wsm", "include a.map\n" + BOX}, {"a.map", BASE + "include b.map\n"},
          {"b.map", PYR + "include a.map\n"}},
         "Base@a.map Pyramid@b.map Box", "b.map: include 'a.map': the file is already being read"},
        {"nested, each object marked with its own file",
         {{"map.wsm", BOX + "include a.map\n" + BOX}, {"a.map", BASE + "include b.map\n" + BASE},
          {"b.map", PYR}},
         "Box Base@a.map Pyramid@b.map Base@a.map Box", ""},
        {"two at one place, in their order",
         {{"map.wsm", BOX + "include a.map\n# between\ninclude b.map\n" + BOX}, {"a.map", BASE},
          {"b.map", PYR}},
         "Box Base@a.map Pyramid@b.map Box", ""},
        {"kept blocks too, after the last block",
         {{"map.wsm", BOX + "include m.map\n"}, {"m.map", "mesh\nvertex 0 0 0\nend\n"}},
         "Box mesh@m.map", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = write_files(c.files);
        opened o = open_map(path);
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(table_signature(), c.table);
        if (c.warning.empty()) {
            EXPECT_EQ(warnings(), "");
        } else {
            ASSERT_EQ(doc.load_warnings.size(), 1u) << warnings();
            EXPECT_NE(doc.load_warnings[0].find(c.warning), std::string::npos) << warnings();
            EXPECT_NE(o.log.find(c.warning), std::string::npos) << o.log;
        }
    }
}

TEST(IncludeRead, AFileInTheCurrentFolderIsFound)
{
    std::string path = write_files({{"map.wsm", "include here.map\n" + BOX}});
    std::string elsewhere = temp_dir();
    std::ofstream(elsewhere + "/here.map") << PYR;
    char was[4096];
    ASSERT_NE(getcwd(was, sizeof was), nullptr);
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    open_map(path);
    ASSERT_EQ(chdir(was), 0);
    EXPECT_EQ(table_signature(), "Pyramid@here.map Box");
}

TEST(IncludeRead, ChainsStopAtTheDepthLimit)
{
    std::vector<map_file> files;
    static std::vector<std::string> names;
    names.clear();
    for (int k = 0; k < 20; k++)
        names.push_back("f" + std::to_string(k) + ".map");
    for (int k = 0; k < 20; k++)
        files.push_back({names[size_t(k)].c_str(), PYR + "include " + names[(k + 1) % 20] + "\n"});
    open_map(write_files(files));
    // The map and 15 files below it are open when the 16th would be read.
    int included = 0;
    for (int i = 0; i <= doc.last; i++)
        included += read_only(*doc.objs[i]);
    EXPECT_EQ(doc.last, 15);
    EXPECT_EQ(included, 15);
    ASSERT_EQ(doc.load_warnings.size(), 1u);
    EXPECT_NE(warnings().find("f15.map: include 'f16.map': more than 16 files deep"), std::string::npos)
        << warnings();
}

TEST(IncludeRead, AMapWithoutIncludesLogsAsBefore)
{
    std::string path = write_files({{"map.wsm", BOX + PYR}});
    reset_world();
    std::string plain = capture_stdout([&] { read_map_file(path); });
    EXPECT_EQ(open_map(path).log, plain);
    EXPECT_NE(plain.find(summary(path, 2, 1, 1, 0, 0, 0, 0, 0)), std::string::npos) << plain;
}

// A save writes the map's own blocks and its include lines where they stood,
// nothing of the included files: byte for byte what was read, with LF or CR
// LF line ends, and with links numbering teleporters on both sides.
TEST(IncludeRead, ASaveWritesTheMapAsRead)
{
    // Blocks as a save writes them, so that the map is what a save gives back.
    const std::string box = "box\nposition 1.00 2.00 3.00\nsize 4.00 5.00 6.00\nend\n\n\n";
    const std::string pyr = "pyramid\nposition 0.00 0.00 0.00\nsize 1.00 1.00 1.00\nend\n\n\n";
    const std::string tele = "teleporter gate\nposition 0.00 0.00 0.00\nsize 1.00 5.00 5.00\nend\n\n\n";
    const std::string link = "link\nfrom 0\nto 3\nend\n\n\n";
    const struct {
        const char *what;
        std::string map;
        std::string included;
    } cases[] = {
        {"between blocks", box + "include inc.map\n\n" + pyr, box + BASE},
        {"first and last, with comments", "# top\ninclude inc.map\n\n" + box + "include inc2.map\n# end\n", pyr},
        {"teleporters on both sides, links by number", tele + "include inc.map\n\n" + tele + link,
         tele + tele + "link\nfrom 1\nto 2\nend\n"},
        {"nested", box + "include inc.map\n\n" + box, "include inc2.map\n" + PYR},
    };
    for (const auto &c : cases)
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (crlf ? ", CR LF" : ", LF"));
            std::string map = crlf ? with_crlf(c.map) : c.map;
            std::string inc = crlf ? with_crlf(c.included) : c.included;
            std::string path = write_files({{"map.wsm", map}, {"inc.map", inc}, {"inc2.map", inc}});
            open_map(path);
            ASSERT_GT(doc.included_files.size(), 0u);
            EXPECT_EQ(format_map(), map);
            for (int i : written_slots())
                EXPECT_FALSE(read_only(*doc.objs[i])) << i;
        }
}

// The teleporters of an included file are numbered apart from the map's, so
// that each file's links join its own teleporters and nothing else.
TEST(IncludeRead, LinksJoinTheTeleportersOfTheirOwnFile)
{
    const std::string tele = "teleporter\nposition 0 0 0\nsize 1 5 5\nend\n";
    std::string path = write_files({{"map.wsm", tele + "include inc.map\nlink\nfrom 0\nto 1\nend\n"},
                                    {"inc.map", tele + "link\nfrom 0\nto 1\nend\n"}});
    open_map(path);
    ASSERT_EQ(table_signature(), "Teleporter Teleporter@inc.map Link@inc.map Link");
    const map_object &own = *doc.objs[0], &theirs = *doc.objs[1];
    EXPECT_TRUE(link_uses_teleporter(*doc.objs[3], own));
    EXPECT_FALSE(link_uses_teleporter(*doc.objs[3], theirs));
    EXPECT_TRUE(link_uses_teleporter(*doc.objs[2], theirs));
    EXPECT_FALSE(link_uses_teleporter(*doc.objs[2], own));
    // A copy takes an included teleporter and its link, numbered as a map of their own.
    EXPECT_EQ(objects_as_text({1}), "teleporter\nposition 0 0 0\nsize 1 5 5\nend\n\n"
                                    "link\nfrom 0\nto 1\nend\n\n");
}

// The example map and the file of walls it includes.
TEST(IncludeRead, TheExampleMapOpensWithItsWallsAndSavesAsRead)
{
    std::string path = fixture("../../examples/quay.wsm");
    opened o = open_map(path);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(table_signature(), "World Base Base Box@quay-walls.wsm Box@quay-walls.wsm "
                                 "Box@quay-walls.wsm Box@quay-walls.wsm Pyramid@quay-walls.wsm "
                                 "Pyramid@quay-walls.wsm Box Teleporter Teleporter Link Link");
    EXPECT_EQ(warnings(), "");
    EXPECT_EQ(format_map(), read_file(path));
}
