// Links whose ends name a teleporter face by the teleporter's name ("gate:f")
// are drawn as the same link written with the numbers of those faces: face
// 2k is the front and 2k + 1 the back of the teleporter numbered k + 1.
#include <gtest/gtest.h>

#include "render_support.h"

namespace {

// No object has this number: a name end that names nothing draws as it does.
constexpr int NOTHING = -99;

class LinkNames : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
        g.show_links = 1;
        // Numbers 1 to 5 in slots 0 to 4, then a second 2 and a second 3, so
        // that each of the faces 0 to 5 ends somewhere of its own; slot 7
        // is numbered 0.
        struct {
            int number;
            const char *name;
            bool from_map;
        } teles[] = {
            {1, "first", true},
            {2, "a", true},
            {3, "b # the east gate", true},
            {4, "b", true},       // the same name further on: not the one used
            {5, "c", true},
            {2, "hidden", false}, // a name the map did not give: links ignore it
            {3, " # none", true}, // a name line of a comment alone names nothing
            {0, "made", true},    // made here: no number, so no face to draw
        };
        float x = -150;
        for (const auto &t : teles) {
            map_object &o = place_object(OBJ_TELEPORTER, {2, 2, 2}, {x, x / 3, 0});
            o.tele_num = t.number;
            o.name = t.name;
            o.name_from_map = flag_t(t.from_map);
            x += 60;
        }
    }

    // The link in the next slot, an end with text as the load leaves it: the
    // number beside the name is the one that was there before, 0.
    map_object &add_link(const char *from_text, int from, const char *to_text, int to)
    {
        map_object &link = place_object(OBJ_LINK, {1, 1, 1}, {-60, 70, 0});
        link.from_text = from_text;
        link.to_text = to_text;
        link.from = from;
        link.to = to;
        return link;
    }
};

size_t red_segments(const std::vector<drawn> &items)
{
    size_t n = 0;
    for (const drawn &d : items)
        n += !d.label && d.gc == g.gc_red;
    return n;
}

} // namespace

TEST_F(LinkNames, DrawAsTheNumbersOfTheirFaces)
{
    struct {
        const char *what;
        const char *from_text;
        int from;  // the link's from field; not 0: changed since the load
        const char *to_text;
        int want_from, want_to;  // the numbered link drawn the same
        bool joined;
    } cases[] = {
        {"front to back", "a:f", 0, "b:b", 2, 5, true},
        {"back to front", "a:b", 0, "first:b", 3, 1, true},
        {"a face past the last number", "c:f", 0, "a:f", 8, 2, false},
        {"either face: the front", "a:*", 0, "b:*", 2, 4, true},
        {"no face: the front", "b", 0, "a:f", 4, 2, true},
        {"upper-case faces", "a:B", 0, "b:F", 3, 4, true},
        {"face 0: from the last object numbered 0", "first:f", 0, "first:b", 0, 1, true},
        {"comments and blanks around", " a : b  # north", 0, "b:f#x", 3, 4, true},
        {"a name no teleporter has", "nobody:f", 0, "a:f", NOTHING, 2, false},
        {"a name the map did not give", "hidden:b", 0, "a:f", NOTHING, 2, false},
        {"no such face", "a:x", 0, "a:", NOTHING, NOTHING, false},
        {"an empty name", ":f", 0, "a:b", NOTHING, 3, false},
        {"a teleporter without a number", "a:f", 0, "made:f", 2, NOTHING, false},
        {"a number changed since the load wins", "a:f", 5, "b:b", 5, 5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g.last = 7;
        add_link(c.from_text, c.from, c.to_text, 0);
        std::vector<drawn> got = record_redraw();
        // A link of numbers only, with nothing of the names left.
        g.last = 7;
        add_link("", c.want_from, "", c.want_to);
        std::vector<drawn> want = record_redraw();
        EXPECT_EQ(red_segments(want), c.joined ? 1u : 0u);
        expect_same_drawing(got, want);
    }
}

// The names are read again at every redraw, and by a link drawn on its own.
TEST_F(LinkNames, FollowRenamedTeleporters)
{
    add_link("a:f", 0, "b:b", 0);
    int link = g.last;
    record_redraw();
    objs[1]->name = "b";
    objs[2]->name = "a";
    std::vector<drawn> alone = record_drawing([link] { draw_link(link, g.xform); });
    std::vector<drawn> got = record_redraw();

    objs[link]->from_text = "";
    objs[link]->to_text = "";
    objs[link]->from = 4;
    objs[link]->to = 3;
    expect_same_drawing(got, record_redraw());
    expect_same_drawing(alone, record_drawing([link] { draw_link(link, g.xform); }));
    EXPECT_EQ(red_segments(alone), 1u);
}
