// The map's file read again and taken into the map: whatever changed in the
// file, the map then saves as the file reads, and the objects alike at both
// ends keep their slots and their records.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/block_text.h"
#include "world/reload_plan.h"
#include "world/writer.h"

namespace {

const std::string MAP =
    "# harbour\nworld\nsize 400\nend\n\n"
    "box\nname pier\nposition 10 20 0\nend\n\n"
    "pyramid\nposition 0 -50 0\nend\n\n"
    "teleporter gate\nend\n\n"
    "link\nfrom 0\nto 1\nend\n\n"
    "box\nname quay\nposition -40 0 0\nend\n# the end\n";

struct reloaded {
    std::vector<int> written;  // the slots the splice wrote
    std::vector<int> placed;
};

// The map's file now reads text: the plan taken, as the editor takes it.
reloaded reload_with(const std::string &text)
{
    map_document fresh;
    read_map_text(fresh, text, false);
    reload_plan plan = plan_reload(doc, fresh);
    reloaded r;
    r.written = splice_writes(doc, plan.splice, plan.records);
    r.placed = take_reload(doc, plan, fresh);
    return r;
}

}  // namespace

TEST(ReloadPlan, TheMapThenSavesAsItsFileReadsAndOnlyWhatChangedIsWritten)
{
    const struct {
        const char *what;
        std::string text;
        std::vector<int> written;
    } cases[] = {
        {"a value changed", replaced(MAP, "position 0 -50 0", "position 0 -60 0"), {2}},
        {"two far apart", replaced(replaced(MAP, "size 400", "size 500"), "-40 0 0", "-45 0 0"), {0, 5}},
        {"a block more in the middle: those after it move up",
         replaced(MAP, "pyramid\n", "box\nend\n\npyramid\n"), {2, 3, 4, 5, 6}},
        {"a block less: the slot left over is deleted",
         replaced(MAP, "pyramid\nposition 0 -50 0\nend\n\n", ""), {2}},
        {"a comment between two blocks: the block after it is written",
         replaced(MAP, "teleporter gate", "# the gate\nteleporter gate"), {3}},
        {"only the lines after the last block", replaced(MAP, "# the end", "# the very end"), {}},
        {"the same text", MAP, {}},
        {"nothing left", "", {0, 1, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load_text(MAP);
        reloaded r = reload_with(c.text);
        EXPECT_EQ(r.written, c.written);
        EXPECT_EQ(format_map(), c.text);
        EXPECT_EQ(doc.file_last, doc.last);
    }
}

TEST(ReloadPlan, ObjectsThatStayKeepTheirRecordsAndTakeTheirNewLines)
{
    load_text(MAP);
    const map_object *quay = doc.objs[5].get();
    reload_with(replaced(MAP, "box\nname pier\n", "box\n# two lines\n# more\nname pier\n"));
    EXPECT_EQ(doc.objs[5].get(), quay);
    EXPECT_EQ(quay->line, 25);
}

TEST(ReloadPlan, EditsSavedBeforeAreTakenAsTheFileHoldsThem)
{
    // Deleted, made and pasted objects, as a save wrote them: the file read
    // again holds them where the save put them.
    load_text(MAP);
    doc.objs[1]->deleted = 1;
    doc.last++;
    new_object();
    doc.objs[doc.last]->pos[0] = 77;
    std::string saved = format_map();
    std::string edited = replaced(saved, "name quay", "name wharf");
    reloaded r = reload_with(edited);
    EXPECT_EQ(format_map(), edited);
    EXPECT_EQ(doc.file_last, doc.last);
    for (int i : r.placed)
        EXPECT_FALSE(doc.objs[i]->deleted);
}

TEST(ReloadPlan, TheFrameFollowsTheFile)
{
    load_text(MAP);
    reload_with(with_crlf(MAP));
    EXPECT_TRUE(doc.map_crlf);
    EXPECT_EQ(std::string(doc.tail.view()), "# the end\r\n");
    document_frame f = frame_of(doc, {5});
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0], std::make_pair(5, doc.objs[5]->line));
}
