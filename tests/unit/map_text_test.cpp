// Copy and paste as map text: the blocks a copy writes and the links that go
// with its teleporters, and what a paste reads, renumbers, leaves out and
// refuses, with the map's own state left as a map needs it.
#include <gtest/gtest.h>

#include <functional>

#include "map_support.h"
#include "object_dump.h"
#include "world/map_text.h"
#include "world/world.h"

namespace {

// Teleporters west (1, faces 0 and 1), east (2: faces 2 and 3) and far (3:
// faces 4 and 5), a link by number from west's back to east's front, one by
// names, and one from far's back to west's front.
const char *const SOURCE =
    "world\nsize 400\nend\n\n"
    "options\n-j\nend\n\n"
    "# the pier\nbox\nname pier\nposition 10 20 0\nsize 30 5 4\nend\n\n"  // 2
    "teleporter west\nposition -100 0 0\nsize 2 10 20\nborder 1\nend\n\n"  // 3
    "teleporter\nname east\nposition 100 0 0\nsize 2 10 20\nborder 1\nend\n\n"  // 4
    "teleporter far\nposition 0 300 0\nborder 1.5\nend\n\n"  // 5
    "link\nfrom 1\nto 2\nend\n\n"  // 6
    "link\nname by names\nfrom west:f\nto east:*\nend\n\n"  // 7
    "link\nfrom 5 # far back\nto 0\nend\n\n"  // 8
    "pyramid\nposition 0 -50 0\nsize 8 8 12\nend\n\n"  // 9
    "mesh\nvertex 0 0 0\nend\n";  // 10

const char *const WEST = "teleporter west\nposition -100 0 0\nsize 2 10 20\nborder 1\nend\n\n";
const char *const FAR = "teleporter far\nposition 0 300 0\nborder 1.5\nend\n\n";

std::vector<std::string> dumps(const std::vector<int> &slots)
{
    std::vector<std::string> out;
    for (int i : slots)
        out.push_back(dump_object(*doc.objs[i]));
    return out;
}

// The object as a dump shows it, without the top-level lines before it: a
// paste brings the text between the copied blocks instead.
std::string dump_without_before(map_object o)
{
    o.before = text_piece();
    return dump_object(o);
}

// What a paste must leave of the map's own reading state, as one text: the
// load's counts, its text and the lines after its last block, warnings.
std::string reader_state()
{
    std::string s = "last " + std::to_string(doc.last) + " file " + std::to_string(doc.file_last);
    for (int n : {doc.n_boxes, doc.n_pyramids, doc.n_bases, doc.n_zones, doc.n_teleporters, doc.n_links,
                  doc.n_options})
        s += " " + std::to_string(n);
    for (const std::string &w : doc.load_warnings)
        s += "\nwarning [" + w + "]";
    return s + "\ntext [" + (doc.text ? *doc.text : "") + "]\ntail [" + std::string(doc.tail.view()) + "]";
}

std::vector<int> all_slots()
{
    std::vector<int> slots;
    for (int i = 0; i <= doc.last; i++)
        slots.push_back(i);
    return slots;
}

} // namespace

// ---------------------------------------------------------------- copy

TEST(MapText, ACopyTakesTheLinksBothOfWhoseTeleportersGo)
{
    const struct {
        const char *what;
        std::vector<int> selected;
        std::vector<int> copied;
    } cases[] = {
        {"pier, west and east: both links between them", {2, 3, 4}, {2, 3, 4, 6, 7}},
        {"the selection's order does not count", {4, 3, 2}, {2, 3, 4, 6, 7}},
        {"west and far: the link from far to west", {5, 3}, {3, 5, 8}},
        {"a selected link with an end elsewhere stays behind", {3, 5, 6}, {3, 5, 8}},
        {"east alone: no link", {4}, {4}},
        {"links alone: nothing", {6, 7, 8}, {}},
        {"kept blocks and the world go as they are", {0, 10, 9}, {0, 9, 10}},
        {"slots outside the table are passed over", {-1, 11, 99999}, {}},
    };
    load_text(SOURCE);
    ASSERT_EQ(doc.last, 10);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copied_slots(c.selected), c.copied);
    }
    // A deleted object is not copied, and takes its links with it.
    doc.objs[4]->deleted = 1;
    EXPECT_EQ(copied_slots({2, 3, 4}), (std::vector<int>{2, 3}));
}

TEST(MapText, CopiedTextIsTheSavedBlocksWithTheLinksNumberedInTheText)
{
    load_text(SOURCE);
    std::string saved = format_map();
    // West is the text's teleporter 0 and far its teleporter 1: far's back
    // (face 5 of the map) is face 3 of the text; the comment stays on its line.
    EXPECT_EQ(objects_as_text({3, 5}),
              std::string(WEST) + FAR + "link\nfrom 3 # far back\nto 0\nend\n\n");
    // The comment before a block goes with it; links by name keep their text.
    EXPECT_EQ(objects_as_text({2, 3, 4}),
              "# the pier\nbox\nname pier\nposition 10 20 0\nsize 30 5 4\nend\n\n" + std::string(WEST) +
                  "teleporter\nname east\nposition 100 0 0\nsize 2 10 20\nborder 1\nend\n\n"
                  "link\nfrom 1\nto 2\nend\n\n"
                  "link\nname by names\nfrom west:f\nto east:*\nend\n\n");
    EXPECT_EQ(objects_as_text({6}), "");
    // The map itself is as it was, and saves as it did.
    EXPECT_EQ(doc.last, 10);
    EXPECT_EQ(format_map(), saved);
}

// ---------------------------------------------------------------- paste

TEST(MapText, ARoundTripKeepsEveryValueAndJoinsThePastedTeleporters)
{
    load_text(read_file(fixture("all_blocks.wsm")));
    std::vector<int> slots = copied_slots(all_slots());
    std::string text = objects_as_text(slots);
    // What the paste keeps: all but the world and options blocks, the link
    // numbers moved on past the target's two teleporters.
    std::vector<std::string> expected;
    for (int i : slots) {
        map_object o = *doc.objs[i];
        if (o.type == OBJ_WORLD || o.type == OBJ_OPTIONS)
            continue;
        if (o.type == OBJ_LINK) {
            map_object before = o;
            o.from += 4, o.to += 4;
            note_edits(before, o);
        }
        expected.push_back(dump_without_before(o));
    }

    load_text("teleporter a\nend\n\nteleporter b\nend\n");
    paste_result r = paste_objects(text);
    EXPECT_EQ(r.message, "Pasted 15 objects; the options block left out: the map keeps its own; "
                         "the world block left out: the map keeps its own; "
                         "the options block left out: the map keeps its own");
    std::vector<int> at;
    for (int i = 2; i < 17; i++)
        at.push_back(i);
    ASSERT_EQ(r.slots, at);
    std::vector<std::string> pasted;
    for (int i : r.slots)
        pasted.push_back(dump_without_before(*doc.objs[i]));
    EXPECT_EQ(pasted, expected);
    std::vector<int> numbers;
    for (int i : r.slots)
        if (doc.objs[i]->type == OBJ_TELEPORTER)
            numbers.push_back(doc.objs[i]->tele_num);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5}));
    // Saved, the links join the pasted teleporters, the third to fifth of the file.
    std::string saved = format_map();
    EXPECT_NE(saved.find("link\nfrom 4\nto 7\nend\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("link\nname back\nfrom 6\nto 5\nend\n"), std::string::npos) << saved;
}

TEST(MapText, LinksByNumberJoinThePastedTeleportersLinksByNameKeepTheirText)
{
    // The map's teleporters are numbered 1 and 2; a link of the map names
    // face 9, teleporter 5, that it lacks: the pasted ones come after that.
    const struct {
        const char *what;
        const char *map;
        int base;
    } maps[] = {
        {"a map without teleporters", "box\nend\n", 0},
        {"a map with two", "teleporter\nend\nteleporter\nend\n", 2},
        {"a link naming a fifth", "teleporter\nend\nteleporter\nend\nlink\nfrom 0\nto 9\nend\n", 5},
    };
    const char *text = "teleporter one\nend\nteleporter two\nend\n"
                       "link\nfrom 1\nto 2\nend\nlink\nfrom one:b\nto 3 # two's back\nend\n";
    for (const auto &m : maps) {
        SCOPED_TRACE(m.what);
        load_text(m.map);
        int first = doc.last + 1;
        paste_result r = paste_objects(text);
        ASSERT_EQ(r.slots.size(), 4u);
        EXPECT_EQ(r.slots[0], first);
        const map_object &one = *doc.objs[r.slots[0]], &two = *doc.objs[r.slots[1]];
        const map_object &by_number = *doc.objs[r.slots[2]], &by_name = *doc.objs[r.slots[3]];
        EXPECT_EQ(one.tele_num, m.base + 1);
        EXPECT_EQ(two.tele_num, m.base + 2);
        EXPECT_EQ(by_number.from, 2 * m.base + 1);
        EXPECT_EQ(by_number.to, 2 * m.base + 2);
        EXPECT_TRUE(link_uses_teleporter(by_number, one));
        EXPECT_TRUE(link_uses_teleporter(by_number, two));
        EXPECT_EQ(by_name.from_text.str(), "one:b");
        EXPECT_EQ(by_name.to, 2 * m.base + 3);
        // The saved file names the faces by the teleporters' places in it.
        int place = m.base > 0 ? 2 : 0;
        std::string saved = format_map();
        EXPECT_NE(saved.find("link\nfrom " + std::to_string(2 * place + 1) + "\nto " +
                             std::to_string(2 * place + 2) + "\nend\n"),
                  std::string::npos)
            << saved;
        EXPECT_NE(saved.find("from one:b\nto " + std::to_string(2 * place + 3) + " # two's back\n"),
                  std::string::npos)
            << saved;
    }
}

TEST(MapText, TextThatIsNoMapPastesNothingAndSaysWhy)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"", "Nothing to paste: the text holds no map block"},
        {"hello world\n", "Nothing to paste: the text holds no map block"},
        {"# only a comment\n\n", "Nothing to paste: the text holds no map block"},
        {"box\nposition 1 2 3\n", "Nothing pasted: line 1 of the text: box not closed by end"},
        {"box\nend\nend\n", "Nothing pasted: line 3 of the text: 'end' closes no block"},
        {"box\nend\ninclude nowhere.wsm\n",
         "Nothing pasted: line 3 of the text: include 'nowhere.wsm': no such file"},
        {"world\nsize 10\nend\n", "Nothing pasted: the world block left out: the map keeps its own"},
        {"options\n-a\nend\n", "Nothing pasted: the options block left out: the map keeps its own"},
    };
    load_text(SOURCE);
    std::string saved = format_map();
    doc.load_warnings.push_back("a warning of the load");
    std::string before = reader_state();
    std::vector<std::string> objects = dumps(all_slots());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        paste_result r = paste_objects(c.text);
        EXPECT_EQ(r.message.substr(0, std::string(c.message).size()), c.message) << r.message;
        EXPECT_TRUE(r.slots.empty());
        EXPECT_FALSE(r.table_full);
        EXPECT_EQ(reader_state(), before);
        EXPECT_EQ(dumps(all_slots()), objects);
    }
    EXPECT_EQ(format_map(), saved);
}

TEST(MapText, WorldAndOptionsBlocksAreLeftOutWithANote)
{
    load_text("world\nsize 800\nend\nbox\nend\n");
    paste_result r = paste_objects("options\n-c\nend\nworld\nsize 20\nend\nbox\nname b\nend\n");
    EXPECT_EQ(r.message, "Pasted 1 object; the options block left out: the map keeps its own; "
                         "the world block left out: the map keeps its own");
    ASSERT_EQ(r.slots, std::vector<int>{2});
    EXPECT_EQ(doc.objs[2]->name, "b");
    EXPECT_EQ(doc.world_size, 800) << "the map's world is its own";
}

TEST(MapText, MoreThanTheTableHoldsIsRefusedWhole)
{
    reset_world();
    // Slots in use up to there (their objects do not matter): room for one.
    doc.last = MAX_OBJECTS - 2;
    paste_result r = paste_objects("box\nend\npyramid\nend\n");
    EXPECT_TRUE(r.table_full);
    EXPECT_TRUE(r.slots.empty());
    EXPECT_EQ(r.message, "Nothing pasted: the map has room for 1 more objects of the 1000000 it can "
                         "hold, and the text holds 2");
    EXPECT_EQ(doc.last, MAX_OBJECTS - 2);
    EXPECT_FALSE(doc.objs[MAX_OBJECTS - 1]);

    // What fits is pasted.
    r = paste_objects("pyramid\nend\n");
    EXPECT_FALSE(r.table_full);
    EXPECT_EQ(r.slots, std::vector<int>{MAX_OBJECTS - 1});
    EXPECT_EQ(doc.objs[MAX_OBJECTS - 1]->type, OBJ_PYRAMID);
    r = paste_objects("box\nend\n");
    EXPECT_TRUE(r.table_full);
    EXPECT_EQ(doc.last, MAX_OBJECTS - 1);
}

TEST(MapText, EachPastedBlockReadsItsFields)
{
    // After a teleporter of the map: the pasted ones are numbered from 2 on.
    const struct {
        const char *text;
        int type;
        std::function<void(const map_object &)> check;
    } cases[] = {
        {"box\nname b # a box\npos 1 2 3\nsize 4 5 6\nrot 30\ndrivethrough\nshootthrough\nend\n",
         OBJ_BOX,
         [](const map_object &o) {
             EXPECT_EQ(o.name, "b # a box");
             EXPECT_EQ(dump_floats("", o.pos, 3) + dump_floats("", o.size, 3), "  1 2 3  4 5 6");
             EXPECT_EQ(o.rot, 30);
             EXPECT_EQ(o.drivethrough + o.shootthrough + o.passable, 2);
             EXPECT_EQ(o.from_file, 1);
             EXPECT_EQ(o.line, 0);
         }},
        {"pyramid\nposition -1 -2 3\nsize 1 1 5\nflipz\npassable\nend\n", OBJ_PYRAMID,
         [](const map_object &o) {
             EXPECT_EQ(o.pos[0], -1);
             EXPECT_EQ(o.size[2], 5);
             EXPECT_EQ(o.flipz, 1);
             EXPECT_EQ(o.passable, 1);
         }},
        {"base\nposition 5 0 0\ncolor 2\noncap capture\nend\n", OBJ_BASE,
         [](const map_object &o) {
             EXPECT_EQ(o.base_color, 2);
             EXPECT_EQ(o.oncap.str(), "capture");
         }},
        {"teleporter gate\nposition 5 6 7\nborder 0.5\nend\n", OBJ_TELEPORTER,
         [](const map_object &o) {
             EXPECT_EQ(o.name, "gate");
             EXPECT_EQ(lines_of(o)[0], "teleporter gate");
             EXPECT_EQ(o.border, 0.5f);
             EXPECT_EQ(o.tele_num, 2);
         }},
        {"teleporter gate\nend\nlink\nname l\nfrom gate:f\nto 1\nend\n", OBJ_LINK,
         [](const map_object &o) {
             EXPECT_EQ(o.from_text.str(), "gate:f");
             EXPECT_EQ(o.to, 3);
             EXPECT_EQ(o.name, "l");
         }},
        {"zone\nposition 1 1 0\nteam 1 3\nsafety 2\nflag GM\nzoneflag XY 1\nend\n", OBJ_ZONE,
         [](const map_object &o) {
             EXPECT_EQ(dump_object(o).find("team 01010 safety 0100") != std::string::npos, true)
                 << dump_object(o);
             EXPECT_EQ(o.flag.str(), "GM");
             EXPECT_EQ(o.zoneflag.str(), "XY 1");
         }},
        {"physics\nname belt\nlinear 1 2 3\nangular 0 0.5 0\nslide 2\ndeath gone\nend\n",
         OBJ_PHYSICS,
         [](const map_object &o) {
             EXPECT_EQ(dump_floats("", o.linear, 3) + dump_floats("", o.angular, 3),
                       "  1 2 3  0 0.5 0");
             EXPECT_EQ(o.slide, 2);
             EXPECT_EQ(o.death.str(), "gone");
         }},
        {"meshbox\nposition 1 1 1\ndivisions 8\nmatref stone\nend\n", OBJ_MESHBOX,
         [](const map_object &o) {
             EXPECT_EQ(o.divisions, 8);
             EXPECT_EQ(o.matref.str(), "stone");
             EXPECT_EQ(o.has_matref, 1);
         }},
        {"meshpyr\nsize 3 3 6\nrotation 45\nend\n", OBJ_MESHPYR,
         [](const map_object &o) {
             EXPECT_EQ(o.size[2], 6);
             EXPECT_EQ(o.rot, 45);
         }},
        {"mesh\n  vertex 0 0 0 # kept\nend\n", OBJ_MESH,
         [](const map_object &o) {
             EXPECT_EQ(lines_of(o), (std::vector<std::string>{"mesh", "  vertex 0 0 0 # kept", "end"}));
         }},
        {"arc\nposition 0 0 0\nsize 10 10 5\nangle 90\nend\n", OBJ_ARC,
         [](const map_object &o) { EXPECT_EQ(lines_of(o).size(), 5u); }},
        {"define d\nbox\nend\nenddef\n", OBJ_DEFINE,
         [](const map_object &o) { EXPECT_EQ(lines_of(o).back(), "enddef"); }},
        {"weapon\ntype SW\nend\n", OBJ_WEAPON,
         [](const map_object &o) { EXPECT_EQ(lines_of(o)[1], "type SW"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        load_text("teleporter\nend\n");
        paste_result r = paste_objects(c.text);
        ASSERT_FALSE(r.slots.empty()) << r.message;
        const map_object &o = *doc.objs[r.slots.back()];
        EXPECT_EQ(o.type, c.type);
        c.check(o);
    }
}

TEST(MapText, NamesRepeatAndDeletedSlotsAreNotReused)
{
    load_text("teleporter gate\nend\nbox\nend\n");
    doc.objs[1]->deleted = 1;
    paste_result r = paste_objects("teleporter gate\nend\n");
    ASSERT_EQ(r.slots, std::vector<int>{2});
    r = paste_objects("teleporter gate\nend\n");
    ASSERT_EQ(r.slots, std::vector<int>{3});
    for (int i : {0, 2, 3})
        EXPECT_EQ(doc.objs[i]->name, "gate");
    EXPECT_EQ(doc.objs[1]->deleted, 1);
    EXPECT_EQ(doc.objs[2]->tele_num, 2);
    EXPECT_EQ(doc.objs[3]->tele_num, 3);
}

// The top-level lines of the text go with the block after them, the map's
// own kept lines and counts stay as they were, and a save writes the pasted
// blocks after the map's with their comments before them.
TEST(MapText, APasteLeavesTheMapsReadingStateAsAMapNeedsIt)
{
    const std::string map = "# the map\n\nbox\nname first\nend\n\n\n# the end\n";
    load_text(map);
    doc.load_warnings.push_back("a warning of the load");
    std::string before = reader_state();
    int last = doc.last;
    paste_result r = paste_objects("# loose\n\n# before the box\nbox\nname second\nend\n"
                                   "transform t\nend\n"
                                   "pyramid\nend\n# after all\n");
    EXPECT_EQ(r.message.substr(0, 16), "Pasted 2 objects");
    EXPECT_NE(r.message.find("; 1 lines after the last block left out"), std::string::npos)
        << r.message;
    doc.last = last;  // the state but for the two objects pasted
    EXPECT_EQ(reader_state(), before);
    doc.last = last + 2;
    EXPECT_EQ(format_map(), map + "\n# loose\n\n# before the box\nbox\nname second\nend\n"
                                  "transform t\nend\npyramid\nend\n");
}

TEST(MapText, PastedLinesTakeTheMapsLineEnds)
{
    const struct {
        const char *what;
        std::string map, text;
        bool crlf;
    } cases[] = {
        {"LF into CR LF", with_crlf("box\nend\n"), "pyramid\nname p\nend\n", true},
        {"CR LF into LF", "box\nend\n", with_crlf("pyramid\nname p\nend\n"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load_text(c.map);
        paste_result r = paste_objects(c.text);
        ASSERT_EQ(r.slots.size(), 1u) << r.message;
        EXPECT_EQ(doc.objs[r.slots[0]]->name, "p");
        std::string saved = format_map();
        EXPECT_EQ(saved, c.crlf ? with_crlf("box\nend\n\npyramid\nname p\nend\n")
                                : "box\nend\n\npyramid\nname p\nend\n");
    }
}
