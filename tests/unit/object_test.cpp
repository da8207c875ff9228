/*
 * Checks map objects without reading a map: the defaults a new one starts with, the words for type
 * codes, and how a link's end is matched to a teleporter. The tests that call new_object work on
 * the shared doc and so call reset_world first; the others need no shared state. A link end is
 * tested twice, first as text split into name and face, then through a whole link whose text or
 * number picks the teleporter.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "world/world.h"

TEST(NewObject, IsADefaultBoxInSlotLast)
{
    reset_world();
    // With last at 3 the object must land in slot 3 while slot 2 stays empty: the slot comes from
    // last, not from the first gap.
    doc.last = 3;
    new_object();
    ASSERT_TRUE(doc.objs[3]);
    const map_object &o = *doc.objs[3];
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
    EXPECT_FALSE(doc.objs[2]);
}

TEST(NewObject, CopyKeepsTextsApart)
{
    reset_world();
    new_object();
    doc.objs[0]->name = "b1";
    set_option(*doc.objs[0], 4, "-a 1");
    map_object copy = *doc.objs[0];
    doc.objs[0]->name = "changed";
    doc.objs[0]->option[4] = "changed";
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

// The one reading of a link end that names a teleporter, which the link
// check, the drawing of links and the commands that follow teleporters share.
TEST(LinkEndName, NameAndFace)
{
    const struct {
        const char *text, *name, *face;
        bool known;
    } rows[] = {
        {"gate:f", "gate", "f", true},     {"gate:B", "gate", "B", true},
        {"gate:*", "gate", "*", true},     {"gate", "gate", "*", true},
        {" gate : b # east", "gate", "b", true}, {"a:b:f", "a:b", "f", true},
        {"gate:x", "gate", "x", false},    {"gate:", "gate", "", false},
        {"g?te*:f", "g?te*", "f", true},
    };
    // The last colon splits, so a:b:f names a:b; without a colon the face is *.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        link_end_name end = read_link_end_name(r.text);
        EXPECT_EQ(end.name, r.name);
        EXPECT_EQ(end.face, r.face);
        EXPECT_EQ(end.face_known, r.known);
    }
}

TEST(LinkEndName, ALinkUsesTheTeleporterItNames)
{
    map_object gate, link;
    gate.type = OBJ_TELEPORTER;
    gate.name = "gate";
    gate.name_from_map = 1;
    gate.tele_num = 3;
    link.type = OBJ_LINK;
    // 99 is no face of this teleporter, so only the text can match below.
    link.from = link.to = 99;
    for (const char *text : {"gate:f", "gate :b", "gate"}) {
        SCOPED_TRACE(text);
        link.from_text = text;
        EXPECT_TRUE(link_uses_teleporter(link, gate));
    }
    link.from_text = "other:f";
    EXPECT_FALSE(link_uses_teleporter(link, gate));
    // With the text empty the number decides: at two faces each, counted from 0, teleporter 3 has
    // 4 and 5.
    link.from_text = "";
    link.from = 5;  // the back of the third teleporter
    EXPECT_TRUE(link_uses_teleporter(link, gate));
}
