// Links whose ends name a teleporter face by the teleporter's name ("gate:f")
// end at the teleporter they name, labelled with its number as an end that
// gives that number is: front and back are at the teleporter's one position.
#include <gtest/gtest.h>

#include "render_support.h"

namespace {

class LinkNames : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
        view.show_links = 1;
        // Numbers 1 to 5 in slots 0 to 4, then a second 2 and a second 3 and
        // one numbered 0, each in a place of its own. Read as the numbers of
        // faces (face 2k the front of number k + 1), the names would end
        // elsewhere: "a:f" at the 2s, the last in slot 5, "b:b" at the 5.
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
            {0, "made", true},    // made here: no number, so no end to draw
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

// The labels and the red segments of a drawing: what the links draw.
std::vector<drawn> link_items(const std::vector<drawn> &items)
{
    std::vector<drawn> out;
    for (const drawn &d : items)
        if (d.label || d.gc == view.gc_red)
            out.push_back(d);
    return out;
}

// What a link draws whose ends are at the teleporters in slots from and to
// (-1: nothing there), with its labels in label_gc.
std::vector<drawn> link_between(int from, int to, GdkGC *label_gc)
{
    std::vector<drawn> out;
    std::array<float, 3> at[2];
    int slots[2] = {from, to};
    for (int e = 0; e < 2; e++) {
        if (slots[e] < 0)
            continue;
        const map_object &tele = *doc.objs[slots[e]];
        transform_apply(camera.xform, tele.pos, at[e].data());
        drawn label = {true, label_gc, std::to_string(tele.tele_num), {0, 0, 0, 0}};
        EXPECT_TRUE(view_project_point(at[e].data(), &label.at[0], &label.at[1]));
        out.push_back(label);
    }
    if (from >= 0 && to >= 0)
        out.push_back(window_segment(view.gc_red, at[0], at[1]));
    return out;
}

} // namespace

TEST_F(LinkNames, EndAtTheTeleportersTheyName)
{
    struct {
        const char *what;
        const char *from_text;
        int from;  // the link's from field; not 0: changed since the load
        const char *to_text;
        int want_from, want_to;  // the slots of the teleporters, -1 for none
    } cases[] = {
        {"front to back", "a:f", 0, "b:b", 1, 2},
        {"back to front", "a:b", 0, "first:b", 1, 0},
        {"the first teleporter's front", "first:f", 0, "c:f", 0, 4},
        {"either face", "a:*", 0, "b:*", 1, 2},
        {"no face: either", "c", 0, "a:f", 4, 1},
        {"upper-case faces", "a:B", 0, "b:F", 1, 2},
        {"the last number", "c:b", 0, "b:b", 4, 2},
        {"comments and blanks around", " a : b  # north", 0, "b:f#x", 1, 2},
        {"a number end of the same teleporter is drawn alike", "", 5, "c:f", 4, 4},
        {"a name no teleporter has", "nobody:f", 0, "a:f", -1, 1},
        {"a name the map did not give", "hidden:b", 0, "a:f", -1, 1},
        {"any teleporter: no end", "*:f", 0, "a:b", -1, 1},
        {"a name with wildcards: no end", "?:b", 0, "fir*", -1, -1},
        {"no such face", "a:x", 0, "a:", -1, -1},
        {"an empty name", ":f", 0, "a:b", -1, 1},
        {"a teleporter without a number", "a:f", 0, "made:f", 1, -1},
        {"a number changed since the load wins", "a:f", 5, "b:b", 4, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        doc.last = 7;
        add_link(c.from_text, c.from, c.to_text, 0);
        // The labels are in the colour the teleporter before the link left.
        expect_same_drawing(link_items(record_redraw()),
                            link_between(c.want_from, c.want_to, view.gc_yellow));
    }
}

// The names are read again at every redraw, and by a link drawn on its own.
TEST_F(LinkNames, FollowRenamedTeleporters)
{
    add_link("a:f", 0, "b:b", 0);
    int link = doc.last;
    record_redraw();
    doc.objs[1]->name = "b";
    doc.objs[2]->name = "a";
    std::vector<drawn> alone = record_drawing([link] { draw_link(link, camera.xform); });
    expect_same_drawing(link_items(record_redraw()), link_between(2, 1, view.gc_yellow));
    // On its own the link's labels are in the red its line left.
    expect_same_drawing(alone, link_between(2, 1, view.gc_red));
}
