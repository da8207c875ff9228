// The check of the map as it stands in the editor: what a save would write
// now is checked, each problem names its object, and the editor's objects
// come back untouched.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/world.h"

TEST(CheckAside, ProblemsOfTheMapAsItStandsNameTheirObjects)
{
    load_text("box\nname first\nend\n"
              "pyramid\nname odd\nfrobnicate 3\nend\n"
              "teleporter gate\nBorder 2\nend\n"
              "link\nfrom 9\nto 0\nend\n");
    ASSERT_EQ(doc.last, 3);
    doc.objs[0]->deleted = 1;  // the lines move up in what a save writes
    std::vector<map_object> before;
    for (int i = 0; i <= doc.last; i++)
        before.push_back(*doc.objs[i]);
    int last = doc.last;

    std::vector<object_problem> found = check_map_as_it_stands(".");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].slot, 1);
    EXPECT_EQ(found[0].problem.message, "unknown property 'frobnicate' in pyramid");
    EXPECT_EQ(found[0].problem.line, 3);
    EXPECT_EQ(found[1].slot, 2);
    EXPECT_EQ(found[1].problem.message, "'Border' is read only in lower case");
    EXPECT_EQ(found[2].slot, 3);
    EXPECT_EQ(found[2].problem.severity, PROBLEM_WARNING);

    // The editor's table is as it was.
    ASSERT_EQ(doc.last, last);
    for (int i = 0; i <= last; i++)
        EXPECT_TRUE(same_object(*doc.objs[i], before[size_t(i)])) << i;
    EXPECT_EQ(doc.objs[0]->deleted, 1);
}
