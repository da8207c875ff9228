#include <gtest/gtest.h>

#include "test_support.h"

TEST(NewObject, IsADefaultBoxInSlotLast)
{
    reset_world();
    g.last = 3;
    new_object();
    ASSERT_TRUE(objs[3]);
    const map_object &o = *objs[3];
    EXPECT_EQ(o.type, OBJ_BOX);
    EXPECT_EQ(o.size[0], 10);
    EXPECT_EQ(o.size[1], 10);
    EXPECT_EQ(o.size[2], 10);
    EXPECT_EQ(o.pos[0], 0);
    EXPECT_EQ(o.rot, 0);
    EXPECT_EQ(o.scale[0], 0);
    EXPECT_EQ(o.name_from_map, 0);
    EXPECT_TRUE(o.name.empty());
    EXPECT_EQ(o.tele_num, 0);
    EXPECT_EQ(o.deleted, 0);
    for (int n = 0; n < 300; n++)
        EXPECT_FALSE(option_used(o, n));
    EXPECT_FALSE(objs[2]);
}

TEST(NewObject, CopyKeepsTextsApart)
{
    reset_world();
    new_object();
    objs[0]->name = "b1";
    set_option(*objs[0], 4, "-a 1");
    map_object copy = *objs[0];
    objs[0]->name = "changed";
    objs[0]->option[4] = "changed";
    EXPECT_EQ(copy.name, "b1");
    EXPECT_EQ(copy.option[4], "-a 1");
    EXPECT_EQ(copy.has_option[4], 1);
}

TEST(TypeNames, FollowTheTypeCodes)
{
    EXPECT_STREQ(type_word(OBJ_BOX), "Box");
    EXPECT_STREQ(type_word(OBJ_MESHPYR), "Mesh Pyr");
    EXPECT_STREQ(type_word(OBJ_CONE), "Cone");
    EXPECT_STREQ(type_word(OBJ_ZONE), "Zone");
    EXPECT_STREQ(type_word(OBJ_TETRA), "Tetra");
    EXPECT_STREQ(type_word(OBJ_TYPE_COUNT), "");
    EXPECT_STREQ(type_list_text(OBJ_LINK), "LINK");
    EXPECT_STREQ(type_list_text(OBJ_ARC), "(Disabled)ARC");
    EXPECT_STREQ(type_list_text(OBJ_ZONE), "ZONE");
}
