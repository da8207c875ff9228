// The Object Edit window's groups of widgets: which each type shows, the zone
// and physics rows their flags show, and the enable buttons' handlers.
#include <gtest/gtest.h>

#include <vector>

#include "editor_support.h"
#include "object_edit_fixture.h"
#include "editor/editor.h"

// ---------------------------------------------------------------- visibility by type

// The widget groups that the type rules show and hide.
enum group {
    TRANSFORM, PHYS_ENABLES, PHYS_ROWS, BORDER_ROW, FROM_TO_ROW, BASE_COLOR_ROW, SOLID, MESH,
    EXTRAS, ZONE_ENABLES, ZONE_ROWS, SPAWN, SAFETY, GROUP_COUNT
};

static std::vector<GtkWidget *> members(group gr)
{
    auto checks = [](std::initializer_list<int> slots) {
        std::vector<GtkWidget *> out;
        for (int k : slots)
            out.push_back(entrybox.checkbutton[k]);
        return out;
    };
    switch (gr) {
    case TRANSFORM:
        return {entrybox.frame[4], entrybox.frame[5], entrybox.frame[6], entrybox.frame[7]};
    case PHYS_ENABLES:
        return checks({21, 22, 23, 24});
    case PHYS_ROWS:
        return {entrybox.hbox[15], entrybox.hbox[16], entrybox.hbox[17], entrybox.hbox[18]};
    case BORDER_ROW:
        return {entrybox.hbox[8]};
    case FROM_TO_ROW:
        return {entrybox.hbox[9]};
    case BASE_COLOR_ROW:
        return {entrybox.hbox[10]};
    case SOLID:
        return checks({1, 2, 20, 25});
    case MESH:
        return checks({3, 4});
    case EXTRAS:
        return {entrybox.frame[10]};
    case ZONE_ENABLES:
        return checks({5, 6, 7, 13});
    case ZONE_ROWS:
        return {entrybox.hbox[11], entrybox.hbox[12]};
    case SPAWN:
        return checks({8, 9, 10, 11, 12});
    case SAFETY:
        return checks({14, 15, 16, 17});
    default:
        return {};
    }
}

// Which groups are shown: one bit a group, and a failure when a group is half shown.
static unsigned shown_groups()
{
    unsigned bits = 0;
    for (int gr = 0; gr < GROUP_COUNT; gr++) {
        std::vector<GtkWidget *> ws = members(group(gr));
        int n = 0;
        for (GtkWidget *w : ws)
            n += shown(w);
        EXPECT_TRUE(n == 0 || n == int(ws.size())) << "group " << gr << " half shown";
        if (n)
            bits |= 1u << gr;
    }
    return bits;
}

static bool always_shown_frames_are_shown()
{
    for (int f : {0, 1, 2, 3, 8, 9, 11, 19})
        if (!shown(entrybox.frame[f]))
            return false;
    return true;
}

#define BIT(gr) (1u << (gr))

// Every type code, filled with every flag of the zone and physics sub-groups off.
TEST_F(ObjectEdit, EachTypeShowsOnlyItsGroups)
{
    const unsigned expected[OBJ_TYPE_COUNT] = {
        BIT(TRANSFORM),               // arc
        BIT(BASE_COLOR_ROW),          // base
        BIT(SOLID),                   // box
        0, 0, 0, 0, 0,                // color, cone, define, dynamic color, group
        BIT(FROM_TO_ROW),             // link
        0, 0,                         // material, mesh
        BIT(SOLID) | BIT(EXTRAS),     // mesh box
        BIT(SOLID) | BIT(EXTRAS),     // mesh pyr
        0,                            // options
        BIT(PHYS_ENABLES),            // physics
        BIT(SOLID),                   // pyramid
        0,                            // sphere
        BIT(BORDER_ROW),              // teleporter
        0, 0, 0, 0,                   // texture matrix, water level, weapon, world
        BIT(ZONE_ENABLES),            // zone
    };
    // Fill them one after another, so each fill also has to undo the last.
    for (int t = 0; t < OBJ_TYPE_COUNT; t++)
        add_object(t);
    for (int t = 0; t < OBJ_TYPE_COUNT; t++) {
        edit_fill(t);
        EXPECT_EQ(shown_groups(), expected[t]) << type_word(t);
        EXPECT_TRUE(always_shown_frames_are_shown()) << type_word(t);
    }
    // And backwards, so a zone or physics object comes before simpler types.
    for (int t = OBJ_TYPE_COUNT - 1; t >= 0; t--) {
        edit_fill(t);
        EXPECT_EQ(shown_groups(), expected[t]) << type_word(t);
    }
}

TEST_F(ObjectEdit, ZoneSubGroupsFollowTheirFlags)
{
    struct {
        flag_t zoneflag, flag, team, safety;
        bool zf_row, flags_row;
        unsigned groups;
    } cases[] = {
        {0, 0, 1, 0, false, false, BIT(ZONE_ENABLES) | BIT(SPAWN)},
        {1, 0, 0, 0, true, false, BIT(ZONE_ENABLES) | BIT(ZONE_ROWS)},
        {0, 1, 0, 1, false, true, BIT(ZONE_ENABLES) | BIT(ZONE_ROWS) | BIT(SAFETY)},
        {1, 1, 1, 1, true, true,
         BIT(ZONE_ENABLES) | BIT(ZONE_ROWS) | BIT(SPAWN) | BIT(SAFETY)},
    };
    for (auto &c : cases) {
        map_object &o = add_object(OBJ_ZONE);
        o.has_zoneflag = c.zoneflag;
        o.has_flag = c.flag;
        o.has_team = c.team;
        o.has_safety = c.safety;
    }
    add_object(OBJ_BOX);
    for (int k = 0; k < 4; k++) {
        edit_fill(k);
        // The two zone rows are one group for the type rules but follow
        // separate buttons: look at them one by one.
        EXPECT_EQ(shown(entrybox.hbox[11]), cases[k].zf_row) << "zone " << k;
        EXPECT_EQ(shown(entrybox.hbox[12]), cases[k].flags_row) << "zone " << k;
        unsigned groups = 0;
        for (int gr : {ZONE_ENABLES, SPAWN, SAFETY})
            if (shown(members(group(gr))[0]))
                groups |= BIT(gr);
        if (cases[k].zf_row || cases[k].flags_row)
            groups |= BIT(ZONE_ROWS);
        EXPECT_EQ(groups, cases[k].groups) << "zone " << k;
        // A box after the zone hides every zone widget again.
        edit_fill(4);
        EXPECT_EQ(shown_groups(), BIT(SOLID)) << "box after zone " << k;
    }
}

TEST_F(ObjectEdit, PhysicsRowsFollowTheirFlags)
{
    struct {
        flag_t linear, angular, slide, death;
    } cases[] = {
        {0, 1, 0, 0},
        {1, 0, 1, 0},
        {0, 0, 0, 1},
        {1, 1, 1, 1},
    };
    for (auto &c : cases) {
        map_object &o = add_object(OBJ_PHYSICS);
        o.has_linear = c.linear;
        o.has_angular = c.angular;
        o.has_slide = c.slide;
        o.has_death = c.death;
    }
    for (int k = 0; k < 4; k++) {
        edit_fill(k);
        const flag_t want[4] = {cases[k].linear, cases[k].angular, cases[k].slide,
                                cases[k].death};
        for (int r = 0; r < 4; r++)
            EXPECT_EQ(shown(entrybox.hbox[15 + r]), want[r] != 0) << "physics " << k << " row " << r;
        for (int c = 21; c <= 24; c++)
            EXPECT_TRUE(shown(entrybox.checkbutton[c]));
        EXPECT_FALSE(shown(entrybox.frame[10]));
    }
}

// Each enable button shows its group when turned on and hides it when turned
// off; the object is not touched.
TEST_F(ObjectEdit, EnableButtonsShowAndHideTheirGroups)
{
    struct {
        int type, button;
        std::vector<GtkWidget *> group;
    } cases[] = {
        {OBJ_ZONE, 5, {entrybox.hbox[11]}},
        {OBJ_ZONE, 6, {entrybox.hbox[12]}},
        {OBJ_ZONE, 7, members(SPAWN)},
        {OBJ_ZONE, 13, members(SAFETY)},
        {OBJ_PHYSICS, 21, {entrybox.hbox[15]}},
        {OBJ_PHYSICS, 22, {entrybox.hbox[16]}},
        {OBJ_PHYSICS, 23, {entrybox.hbox[17]}},
        {OBJ_PHYSICS, 24, {entrybox.hbox[18]}},
    };
    for (auto &c : cases) {
        map_object &o = add_object(c.type);
        edit_fill(doc.last);
        for (GtkWidget *w : c.group)
            EXPECT_FALSE(shown(w)) << "button " << c.button;
        gtk_button_clicked(GTK_BUTTON(entrybox.checkbutton[c.button]));
        for (GtkWidget *w : c.group)
            EXPECT_TRUE(shown(w)) << "button " << c.button;
        gtk_button_clicked(GTK_BUTTON(entrybox.checkbutton[c.button]));
        for (GtkWidget *w : c.group)
            EXPECT_FALSE(shown(w)) << "button " << c.button;
        EXPECT_EQ(o.has_zoneflag + o.has_flag + o.has_team + o.has_safety + o.has_linear +
                      o.has_angular + o.has_slide + o.has_death,
                  0)
            << "button " << c.button;
    }
}

TEST_F(ObjectEdit, HidingTheSpawnColoursKeepsTheirStates)
{
    map_object &o = add_object(OBJ_ZONE);
    o.has_team = 1;
    o.team[1] = o.team[4] = 1;
    edit_fill(0);
    ASSERT_TRUE(shown(entrybox.checkbutton[9]));
    set_check_on(7, false);
    EXPECT_FALSE(shown(entrybox.checkbutton[9]));
    const bool want[5] = {false, true, false, false, true};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(check_on(8 + k), want[k]) << k;
}
