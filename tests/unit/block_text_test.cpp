// The Map Text in the core: the blocks of objects as the next save writes
// them, a text of blocks read back, checked for the place it takes in the
// map, and put where its objects stood in the file.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/block_text.h"
#include "world/writer.h"

namespace {

// A material, a mesh that uses it, a box with a comment before it, a define
// and a teleporter, a box and a link from the teleporter's back to its front.
const char *const MAP =
    "world\nsize 400\nend\n\n"                                             // 0
    "material stone\nname stone\ndiffuse 0.5 0.5 0.5 1\nend\n\n"           // 1
    "mesh\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
    "face\nvertices 0 1 2\nmatref stone\nendface\nend\n\n"                 // 2
    "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n\n"             // 3
    "define arch\nbox\nsize 1 1 1\nend\nenddef\n\n"                        // 4
    "teleporter gate\nposition 50 0 0\nsize 1 5 10\nborder 1\nend\n\n"     // 5
    "box\nposition -40 0 0\nend\n\n"                                       // 6
    "link\nfrom 1\nto 0\nend\n";                                           // 7

// The text of slots read back into their place, as Apply takes it; the
// slots of the new objects, or the refusal.
struct applied {
    std::vector<int> slots;
    std::string refusal;
};

applied apply_text(const std::string &text, const std::vector<int> &slots)
{
    block_text_read r = read_block_text(text, slots, ".");
    if (!r.refusal.empty())
        return {{}, r.refusal};
    return {carry_out_splice(doc, splice_in_place_of(slots), std::move(r.records)), ""};
}

}  // namespace

TEST(BlockText, TheTextOfObjectsIsTheirLinesAsTheFileHoldsThem)
{
    const struct {
        const char *what;
        std::vector<int> slots;
        std::string text;
    } cases[] = {
        {"a box, with the comment before it", {3},
         "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n"},
        {"a mesh and its faces", {2},
         "mesh\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nface\nvertices 0 1 2\nmatref stone\nendface\nend\n"},
        {"a material", {1}, "material stone\nname stone\ndiffuse 0.5 0.5 0.5 1\nend\n"},
        {"a define with its contents", {4}, "define arch\nbox\nsize 1 1 1\nend\nenddef\n"},
        {"the world block", {0}, "world\nsize 400\nend\n"},
        {"several in file order, a blank line between", {6, 0},
         "world\nsize 400\nend\n\nbox\nposition -40 0 0\nend\n"},
    };
    load_text(MAP);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(blocks_text(in_file_order(c.slots)), c.text);
    }
}

TEST(BlockText, TheTextAsShownTakenBackChangesNothing)
{
    load_text(MAP);
    std::string saved = format_map();
    for (std::vector<int> slots : {std::vector<int>{3}, {1, 2, 3, 4, 5, 6, 7}, {0, 6}}) {
        applied a = apply_text(blocks_text(slots), slots);
        EXPECT_EQ(a.refusal, "");
        EXPECT_EQ(a.slots, slots);
        EXPECT_EQ(format_map(), saved);
    }
}

TEST(BlockText, AnEditedBlockTakesItsPlaceWithTheLinesBeforeIt)
{
    load_text(MAP);
    applied a = apply_text("# the long pier\nbox\nposition 10 20 0\nsize 60 5 4\nend\n", {3});
    ASSERT_EQ(a.refusal, "");
    EXPECT_EQ(doc.objs[3]->size[0], 60);
    // The comment shown before the block is the text's now; the blank line
    // before it stays the file's.
    EXPECT_EQ(format_map(), replaced(MAP, "# the pier\nbox\nposition 10 20 0\nsize 30",
                                     "# the long pier\nbox\nposition 10 20 0\nsize 60"));
    EXPECT_EQ(doc.objs[3]->line, 21);
}

TEST(BlockText, MoreBlocksStandAfterTheLastAndFewerAreDeleted)
{
    const char *two_boxes = "box\nposition 10 20 0\nend\n\n# its twin\nbox\nposition 10 40 0\nend\n";
    load_text(MAP);
    applied a = apply_text(two_boxes, {3});
    ASSERT_EQ(a.refusal, "");
    EXPECT_EQ(a.slots, (std::vector<int>{3, 4}));
    EXPECT_EQ(doc.last, 8);
    EXPECT_EQ(doc.file_last, 8);
    EXPECT_EQ(doc.objs[5]->type, OBJ_DEFINE) << "the slots after it moved up";
    EXPECT_EQ(format_map(),
              replaced(MAP, "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n", two_boxes));

    // Back to one: the second is deleted, and the lines before it stay.
    a = apply_text("box\nposition 10 20 0\nend\n", {3, 4});
    ASSERT_EQ(a.refusal, "");
    EXPECT_TRUE(doc.objs[4]->deleted);
    EXPECT_EQ(format_map(), replaced(MAP, "# the pier\nbox\nposition 10 20 0\nsize 30 5 4\nend\n",
                                     "box\nposition 10 20 0\nend\n\n# its twin\n"));
}

TEST(BlockText, ATeleporterKeepsItsNumberAndLinksCountTheTeleportersOfTheFile)
{
    // The first teleporter deleted: the save writes gate's faces as 0 and 1,
    // and the link between them as "from 1", "to 0".
    load_text("teleporter first\nend\n\nteleporter gate\nend\n\nlink\nfrom 3\nto 2\nend\n");
    doc.objs[0]->deleted = 1;
    std::string saved = format_map();
    ASSERT_EQ(blocks_text({1, 2}), "teleporter gate\nend\n\nlink\nfrom 1\nto 0\nend\n");
    ASSERT_EQ(apply_text(blocks_text({1, 2}), {1, 2}).refusal, "");
    EXPECT_EQ(doc.objs[2]->from, 3) << "gate's back, by gate's number";
    EXPECT_EQ(format_map(), saved);

    // A teleporter more, and the link from its back (face 3 of the file the
    // text makes) to gate's front; gate keeps its number, the new one has its own.
    applied a = apply_text("teleporter gate\nend\n\nteleporter second\nend\n\nlink\nfrom 3\nto 0\nend\n",
                           {1, 2});
    ASSERT_EQ(a.refusal, "");
    ASSERT_EQ(a.slots, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc.objs[1]->tele_num, 2);
    EXPECT_EQ(doc.objs[2]->tele_num, 3);
    EXPECT_TRUE(link_uses_teleporter(*doc.objs[3], *doc.objs[2]));
    EXPECT_TRUE(link_uses_teleporter(*doc.objs[3], *doc.objs[1]));
    EXPECT_EQ(format_map(), "\nteleporter gate\nend\n\nteleporter second\nend\n\nlink\nfrom 3\nto 0\nend\n");
}

TEST(BlockText, ProblemsAreTheTextsInTheMapsPlaceAndErrorsRefuseIt)
{
    const struct {
        const char *what;
        int slot;
        std::string text;
        std::string refusal;
        std::vector<std::string> problems;  // "line: message"
    } cases[] = {
        {"a material defined above is known", 2,
         "mesh\nface\nvertices 0 1 2\nmatref stone\nendface\nend\n", "", {}},
        {"one defined below is not", 0, "world\nend\nbox\nmatref brick\nend\n", "",
         {"4: matref 'brick' names no material defined above it"}},
        {"a link may name the map's teleporter", 7, "link\nfrom 0\nto 1\nend\n", "", {}},
        {"but not one it lacks", 7, "link\nfrom 0\nto 7\nend\n", "",
         {"3: link to 7: no teleporter face 7 (the map has 1 teleporter: faces 0 and 1)"}},
        {"a group may place a define anywhere", 6, "group arch\nend\n", "", {}},
        {"an end closing nothing refuses it", 3, "box\nposition 1 2 3\nend\nend\n",
         "line 4 of the text: 'end' closes no block", {"4: 'end' closes no block"}},
        {"a block left open refuses it", 3, "box\nposition 1 2 3\n",
         "line 1 of the text: box not closed by end", {"1: box not closed by end"}},
        {"lines after the last block have no block to keep them", 3, "box\nend\n\n# note\n",
         "line 4 of the text follows the last block's end, where no block keeps it", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load_text(MAP);
        std::string saved = format_map();
        block_text_read r = read_block_text(c.text, {c.slot}, ".");
        EXPECT_EQ(r.refusal, c.refusal);
        std::vector<std::string> problems;
        for (const map_problem &p : r.problems)
            problems.push_back(std::to_string(p.line) + ": " + p.message);
        EXPECT_EQ(problems, c.problems);
        EXPECT_EQ(r.records.empty(), !c.refusal.empty());
        EXPECT_EQ(format_map(), saved) << "reading changes nothing";
    }
}

TEST(BlockText, AnEmptyTextDeletesItsObjects)
{
    load_text(MAP);
    applied a = apply_text("\n", {6, 7});
    ASSERT_EQ(a.refusal, "");
    EXPECT_TRUE(a.slots.empty());
    EXPECT_TRUE(doc.objs[6]->deleted && doc.objs[7]->deleted);
}

TEST(BlockText, TextTakesTheMapsLineEnds)
{
    load_text(with_crlf(MAP));
    applied a = apply_text("box\nposition 1 2 3\nend\n\nbox\nend", {6});
    ASSERT_EQ(a.refusal, "");
    EXPECT_EQ(std::string(doc.objs[7]->lines.view()), "box\r\nend\r\n");
    EXPECT_EQ(std::string(doc.objs[7]->before.view()), "\r\n");
}
