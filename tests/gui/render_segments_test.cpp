// What each drawing routine draws, segment by segment, as the recorder sees
// it: the outlines, the colour rules and the links with their labels.
#include <gtest/gtest.h>

#include <cstdint>

#include "render_support.h"

namespace {

// Each test starts with the main window open and a fresh map, so the drawing area and its colours
// exist before a redraw is recorded and no objects carry over from the test before.
class Segments : public testing::Test {
protected:
    void SetUp() override
    {
        open_main_window();
        fresh_map();
    }
};

using vec = std::array<float, 3>;

// Builds the record expected for a label: its gc, its text and the window pixel of p, with the
// last two coordinates left at 0 because a label has one point. It projects p as it stands,
// without camera.xform, so it fits only tests that leave the view unturned. A point that does not
// project fails the check here.
drawn label_at(GdkGC *gc, const char *text, vec p)
{
    drawn d = {true, gc, text, {0, 0, 0, 0}};
    EXPECT_TRUE(view_project_point(p.data(), &d.at[0], &d.at[1]));
    return d;
}

} // namespace

// Nothing is drawn, and nothing breaks, while there is no window to draw in
// or before the first expose has made the colours.
TEST(RedrawWithoutWindow, DrawsNothing)
{
    // The open main window and its gcs are reached through these two globals, so they are copied
    // out and put back at the end for the tests that follow. The document is not kept; a later
    // test has to make its own map.
    app_state saved = g;
    view_state saved_view = view;
    for (auto &slot : doc.objs)
        slot.reset();
    g = app_state();
    view = view_state();
    doc = map_document();
    // -1 marks an empty map, since the last used slot is inclusive; the box placed next therefore
    // lands in slot 0, which the direct calls below read.
    doc.last = -1;
    place_object(OBJ_BOX);
    g.state = ST_LOADED;
    EXPECT_TRUE(record_redraw().empty());

    // A drawing area that is never realized has no GdkWindow, which gives the state between making
    // the widget and showing it. Sinking the floating reference makes this test its owner, so the
    // unref below releases it.
    GtkWidget *area = gtk_drawing_area_new();
    g_object_ref_sink(area);
    view.drawing_area = area;
    EXPECT_TRUE(record_redraw().empty());
    // Claims that the colours are made while every gc is still null, so the absent window alone
    // has to stop the drawing.
    view.gcs_ready = 1;
    EXPECT_TRUE(record_redraw().empty());
    EXPECT_EQ(camera.eye[2], 800);

    // The routines on their own, with no colours yet: no line reaches a
    // window, a label's text is still taken over.
    const float p[3] = {0, 0, 0};
    draw_box_outline(0, doc.objs[0]->size, doc.objs[0]->pos, camera.xform);
    // Slot 7 lies beyond doc.last, which is 0 here, so the call has to cope with a link that is
    // not there.
    draw_link(7, camera.xform);
    draw_view_label(g_strdup("1"), p);
    // view.drawing_area still points to the released widget until view is restored below, so
    // nothing may draw in between.
    g_object_unref(area);
    g = saved;
    view = saved_view;
}

TEST_F(Segments, WorldSquareIsAllThereIsBeforeAMapIsLoaded)
{
    doc.world_size = 100;
    // The box is in view, so it would show up in the list if one of the states without a map let
    // objects through.
    place_object(OBJ_BOX, {10, 10, 10}, {20, 20, 0});
    // world_size is half the side: 100 gives corners at plus and minus 100. The edges run a to b
    // to c to d and back to a.
    const vec a = {100, 100, 0}, b = {-100, 100, 0}, c = {-100, -100, 0}, d = {100, -100, 0};
    const std::vector<drawn> square = {
        window_segment(view.gc_fg, a, b), window_segment(view.gc_fg, b, c),
        window_segment(view.gc_fg, c, d), window_segment(view.gc_fg, d, a)};
    for (int state : {ST_LOAD, ST_LOADING, ST_FILE_WAIT, ST_FILE_ASK}) {
        SCOPED_TRACE(state);
        g.state = state;
        expect_same_drawing(record_redraw(), square);
    }
    for (int state : {ST_LOADED, ST_NEW_MAP}) {
        g.state = state;
        // The world square stays in view at this size, so its 4 segments are counted along with
        // the 12 edges of the box.
        EXPECT_EQ(record_redraw().size(), 4u + 12u);
    }
}

// rot turns a box counter-clockwise, seen from above, about its position, as
// it turns a pyramid.
TEST_F(Segments, BoxOutlineTurnsByRot)
{
    place_object(OBJ_BOX, {10, 20, 30}, {100, 200, 5}, 45);
    // The x and y sizes are half-widths. The corner offset (10, 20) turned by 45 degrees becomes
    // (-7.07, 21.21), which added to (100, 200) gives the first entry; the others follow
    // counter-clockwise.
    const float corners[4][2] = {{92.928932f, 221.213203f},
                                 {78.786797f, 207.071068f},
                                 {107.071068f, 178.786797f},
                                 {121.213203f, 192.928932f}};
    vec bottom[4], top[4];
    for (int k = 0; k < 4; k++) {
        // The position's z is the bottom of the box and the z size its full height, so the box
        // spans 5 to 5 + 30 = 35.
        bottom[k] = {corners[k][0], corners[k][1], 5};
        top[k] = {corners[k][0], corners[k][1], 35};
    }
    // The expected edges are built inside the loop because they are projected with the camera
    // setting in force at that moment.
    for (int perspective = 0; perspective < 2; perspective++) {
        camera.perspective = flag_t(perspective);
        // The world square of 800 lies wholly outside the clip rectangle.
        expect_same_drawing(record_redraw(), box_edges(view.gc_fg, bottom, top));
    }
}

// Through the view transform: the same box after a turn and a zoom.
TEST_F(Segments, OutlinesPassThroughTheViewTransform)
{
    place_object(OBJ_BOX, {10, 20, 30}, {100, 200, 5});
    view_rotate_left();
    view_zoom_in();
    view_rotate_up();
    vec bottom[4], top[4];
    const float corners[4][2] = {{110, 220}, {90, 220}, {90, 180}, {110, 180}};
    for (int k = 0; k < 4; k++) {
        const float b[3] = {corners[k][0], corners[k][1], 5}, t[3] = {b[0], b[1], 35};
        // The expected corners go through the same camera.xform that the view calls have just
        // changed. The test thus shows that the outline is carried through that transform, not
        // that a turn or zoom has a particular size.
        transform_apply(camera.xform, b, bottom[k].data());
        transform_apply(camera.xform, t, top[k].data());
    }
    expect_same_drawing(record_redraw(), box_edges(view.gc_fg, bottom, top));
}

// rot turns a pyramid counter-clockwise, seen from above, about its position.
TEST_F(Segments, PyramidTurnsByRot)
{
    // Each row follows the same four corners, starting from the one at (+10, +20) before the turn.
    // At 90 degrees that offset becomes (-20, 10), so the first corner is (80, 210); the order of
    // the corners turns with the pyramid.
    struct {
        float rot;
        vec base[4];
    } cases[] = {
        {0, {{110, 220, 5}, {90, 220, 5}, {90, 180, 5}, {110, 180, 5}}},
        {90, {{80, 210, 5}, {80, 190, 5}, {120, 190, 5}, {120, 210, 5}}},
        {-90, {{120, 190, 5}, {120, 210, 5}, {80, 210, 5}, {80, 190, 5}}},
        {180, {{90, 180, 5}, {110, 180, 5}, {110, 220, 5}, {90, 220, 5}}},
    };
    // The turn is about the vertical line through the position, so the apex stays above (100, 200)
    // at 5 + 30 = 35 in every case.
    const vec apex = {100, 200, 35};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rot);
        fresh_map();
        place_object(OBJ_PYRAMID, {10, 20, 30}, {100, 200, 5}, c.rot);
        std::vector<drawn> want;
        // The four base edges come first, closed by the wrap to corner 0, and then the four edges
        // that rise to the apex.
        for (int k = 0; k < 4; k++)
            want.push_back(window_segment(view.gc_fg, c.base[k], c.base[(k + 1) % 4]));
        for (int k = 0; k < 4; k++)
            want.push_back(window_segment(view.gc_fg, c.base[k], apex));
        expect_same_drawing(record_redraw(), want);
    }
}

// Which gc an object is drawn in, if it is drawn at all.
TEST_F(Segments, ColourRules)
{
    // The table names members of view rather than gc pointers, so a gc is looked up only when a
    // result is compared. A null member pointer stands for an object that is not drawn.
    GdkGC *view_state::*const none = nullptr;
    // Read together, the rows give the precedence. A base takes its team colour whatever else is
    // set, and a team outside 1 to 3 is purple. tele_color rules zones as well as teleporters.
    // Where neither applies, map_color beats selection: a selected pyramid is blue, not red.
    // Selection comes next, and the foreground colour is what remains.
    struct {
        const char *what;
        int type;
        int base_color;
        bool selected;
        int tele_color, show_zones, map_color;
        bool deleted;
        GdkGC *view_state::*gc;
    } cases[] = {
        {"box", OBJ_BOX, 0, false, 1, 1, 0, false, &view_state::gc_fg},
        {"selected box", OBJ_BOX, 0, true, 1, 1, 0, false, &view_state::gc_red},
        {"box, map colours", OBJ_BOX, 0, false, 1, 1, 1, false, &view_state::gc_red},
        {"mesh box", OBJ_MESHBOX, 0, false, 1, 1, 0, false, &view_state::gc_fg},
        {"mesh box, map colours", OBJ_MESHBOX, 0, false, 1, 1, 1, false, &view_state::gc_red},
        {"deleted box", OBJ_BOX, 0, true, 1, 1, 0, true, none},
        {"base of team 1", OBJ_BASE, 1, false, 1, 1, 0, false, &view_state::gc_red},
        {"base of team 2", OBJ_BASE, 2, false, 1, 1, 0, false, &view_state::gc_green},
        {"base of team 3", OBJ_BASE, 3, false, 1, 1, 0, false, &view_state::gc_blue},
        {"base of team 0", OBJ_BASE, 0, false, 1, 1, 0, false, &view_state::gc_purple},
        {"base of team 4", OBJ_BASE, 4, false, 1, 1, 0, false, &view_state::gc_purple},
        {"base of team -1", OBJ_BASE, -1, false, 1, 1, 0, false, &view_state::gc_purple},
        {"selected base", OBJ_BASE, 2, true, 1, 1, 0, false, &view_state::gc_green},
        {"base, map colours", OBJ_BASE, 3, true, 1, 1, 1, false, &view_state::gc_blue},
        {"teleporter", OBJ_TELEPORTER, 0, false, 1, 1, 0, false, &view_state::gc_yellow},
        {"selected teleporter", OBJ_TELEPORTER, 0, true, 1, 1, 0, false, &view_state::gc_yellow},
        {"teleporter, map colours", OBJ_TELEPORTER, 0, false, 1, 1, 1, false,
         &view_state::gc_yellow},
        {"plain teleporter", OBJ_TELEPORTER, 0, false, 0, 1, 0, false, &view_state::gc_fg},
        {"plain selected teleporter", OBJ_TELEPORTER, 0, true, 0, 1, 0, false,
         &view_state::gc_red},
        {"plain teleporter, map colours", OBJ_TELEPORTER, 0, false, 0, 1, 1, false,
         &view_state::gc_red},
        {"zone", OBJ_ZONE, 0, false, 1, 1, 0, false, &view_state::gc_orange},
        {"selected zone", OBJ_ZONE, 0, true, 1, 1, 0, false, &view_state::gc_orange},
        {"hidden zone", OBJ_ZONE, 0, true, 1, 0, 0, false, none},
        {"hidden plain zone", OBJ_ZONE, 0, false, 0, 0, 1, false, none},
        {"plain zone", OBJ_ZONE, 0, false, 0, 1, 0, false, &view_state::gc_fg},
        {"plain selected zone", OBJ_ZONE, 0, true, 0, 1, 0, false, &view_state::gc_red},
        {"plain zone, map colours", OBJ_ZONE, 0, false, 0, 1, 1, false, &view_state::gc_red},
        {"pyramid", OBJ_PYRAMID, 0, false, 1, 1, 0, false, &view_state::gc_fg},
        {"selected pyramid", OBJ_PYRAMID, 0, true, 1, 1, 0, false, &view_state::gc_red},
        {"pyramid, map colours", OBJ_PYRAMID, 0, true, 1, 1, 1, false, &view_state::gc_blue},
        {"mesh pyramid", OBJ_MESHPYR, 0, false, 1, 1, 0, false, &view_state::gc_fg},
        {"selected mesh pyramid", OBJ_MESHPYR, 0, true, 1, 1, 0, false, &view_state::gc_red},
        {"mesh pyramid, map colours", OBJ_MESHPYR, 0, false, 1, 1, 1, false,
         &view_state::gc_blue},
        {"deleted pyramid", OBJ_PYRAMID, 0, false, 1, 1, 0, true, none},
        {"world", OBJ_WORLD, 0, true, 1, 1, 0, false, none},
        {"options", OBJ_OPTIONS, 0, true, 1, 1, 0, false, none},
        {"physics", OBJ_PHYSICS, 0, true, 1, 1, 1, false, none},
        {"a disabled type", OBJ_CONE, 0, true, 1, 1, 0, false, none},
        {"a link while links are hidden", OBJ_LINK, 0, true, 1, 1, 0, false, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_map();
        map_object &o = place_object(c.type, {10, 20, 30}, {0, 0, 0});
        o.base_color = c.base_color;
        o.deleted = c.deleted;
        // The object is alone on a fresh map, so it is in slot 0; -1 selects nothing.
        picked.primary = c.selected ? 0 : -1;
        view.tele_color = flag_t(c.tele_color);
        view.show_zones = flag_t(c.show_zones);
        view.map_color = flag_t(c.map_color);
        std::vector<drawn> got = record_redraw();
        if (c.gc == none) {
            // The list can be wholly empty because the fresh map's world square lies outside the
            // clip rectangle and adds no segments.
            EXPECT_TRUE(got.empty());
            continue;
        }
        bool pyramid = c.type == OBJ_PYRAMID || c.type == OBJ_MESHPYR;
        // Without the exact count, a drawing with no segments at all would pass the colour loop
        // below.
        ASSERT_EQ(got.size(), pyramid ? 8u : 12u);
        for (const drawn &d : got)
            EXPECT_EQ(d.gc, view.*c.gc);
    }
}

// Teleporters 3 and 5 and a shown link from 3 to 5: a label at each, drawn
// in the colour left by the object before the link, then a red line.
TEST_F(Segments, LinkLabelsItsEndsThenDrawsARedLine)
{
    map_object &t3 = place_object(OBJ_TELEPORTER, {1, 1, 1}, {10, 20, 30});
    t3.tele_num = 3;
    map_object &t5 = place_object(OBJ_TELEPORTER, {1, 1, 1}, {-40, -50, 60});
    t5.tele_num = 5;
    // The base stands between the teleporters and the link so that the labels have a colour of
    // their own to inherit: green from team 2, where yellow would mean that the teleporters'
    // colour was used.
    place_object(OBJ_BASE, {1, 1, 1}, {0, 0, 0}).base_color = 2;
    map_object &link = place_object(OBJ_LINK);
    link.from = 3;
    link.to = 5;
    view.show_links = 1;

    std::vector<drawn> got = record_redraw();
    ASSERT_EQ(got.size(), 3 * 12u + 3u);
    // The link is the last object, so its two labels and its line are the last three items, after
    // 3 * 12 edges.
    std::vector<drawn> tail(got.end() - 3, got.end());
    expect_same_drawing(tail, {label_at(view.gc_green, "3", {10, 20, 30}),
                       label_at(view.gc_green, "5", {-40, -50, 60}),
                       window_segment(view.gc_red, {10, 20, 30}, {-40, -50, 60})});

    view.show_links = 0;
    EXPECT_EQ(record_redraw().size(), 3 * 12u);
}

// The ends of links as the plain scan of every object finds them.
TEST_F(Segments, LinkEnds)
{
    view.show_links = 1;
    // With plain teleporters the last object drawn before the link leaves the foreground colour,
    // which is why the labels below are expected in fg.
    view.tele_color = 0;
    // Slot 0: a pyramid (number 0); slots 1-4 teleporters 1, 2, 2 and a
    // deleted 4; slot 5 the world (number 0); links from slot 6 on.
    place_object(OBJ_PYRAMID, {1, 1, 1}, {-200, 0, 0});
    const vec at[4] = {{10, 10, 0}, {20, 20, 0}, {30, 30, 0}, {40, 40, 0}};
    const int numbers[4] = {1, 2, 2, 4};
    for (int k = 0; k < 4; k++)
        place_object(OBJ_TELEPORTER, {1, 1, 1}, at[k]).tele_num = numbers[k];
    // A deleted teleporter is not drawn but still serves as the end of a link: the cases with
    // number 4 expect its label and a line to its position.
    doc.objs[4]->deleted = 1;
    place_object(OBJ_WORLD, {1, 1, 1}, {-100, -100, 0});
    GdkGC *fg = view.gc_fg, *red = view.gc_red;
    struct {
        const char *what;
        int from, to;
        std::vector<drawn> want;
    } cases[] = {
        {"one to one", 1, 4, {label_at(fg, "1", at[0]), label_at(fg, "4", at[3]),
                              window_segment(red, at[0], at[3])}},
        {"two matches: both labelled, the last one is the end", 1, 2,
         {label_at(fg, "1", at[0]), label_at(fg, "2", at[1]), label_at(fg, "2", at[2]),
          window_segment(red, at[0], at[2])}},
        // The last object numbered 0 is the link itself.
        {"from 0: no label, from the last object numbered 0", 0, 1,
         {label_at(fg, "1", at[0]), window_segment(red, {-60, 70, 0}, at[0])}},
        {"a number no object has: labels only", 9, 1, {label_at(fg, "1", at[0])}},
        {"nothing at either end", 9, -3, {}},
        {"to itself", 4, 4, {label_at(fg, "4", at[3]), label_at(fg, "4", at[3]),
                             window_segment(red, at[3], at[3])}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the link of the previous case, so each new one takes slot 6 and is the only link
        // on the map.
        doc.last = 5;
        map_object &link = place_object(OBJ_LINK, {1, 1, 1}, {-60, 70, 0});
        link.from = c.from;
        link.to = c.to;
        std::vector<drawn> got = record_redraw();
        // 4 teleporters drawn (one deleted) and the pyramid: 8 + 3 * 12.
        ASSERT_GE(got.size(), 44u);
        // What follows the 44 outline segments is the work of the link alone.
        expect_same_drawing(std::vector<drawn>(got.begin() + 44, got.end()), c.want);
    }
}

// Labels of points outside the clip rectangle or behind the near plane are
// not drawn; the line is cut as any other.
TEST_F(Segments, LabelsOnlyForVisibleEnds)
{
    view.show_links = 1;
    place_object(OBJ_TELEPORTER, {1, 1, 1}, {900, 0, 0}).tele_num = 1;
    // The eye is at height 800, so a point at 850 is behind it and cannot be projected, while
    // teleporter 1 fails by lying too far to the side.
    place_object(OBJ_TELEPORTER, {1, 1, 1}, {0, 0, 850}).tele_num = 2;
    place_object(OBJ_TELEPORTER, {1, 1, 1}, {0, 0, 0}).tele_num = 3;
    map_object &a = place_object(OBJ_LINK);
    a.from = 1;
    a.to = 3;
    map_object &b = place_object(OBJ_LINK);
    b.from = 2;
    b.to = 3;
    std::vector<drawn> links;
    // Nothing is selected and the teleporters are yellow, so a red segment can only be the line of
    // a link.
    for (const drawn &d : record_redraw())
        if (d.label || d.gc == view.gc_red)
            links.push_back(d);
    GdkGC *red = view.gc_red;
    // The first link labels its end in the yellow left by the teleporters. Its line then leaves
    // red behind, so the second link's label is red.
    expect_same_drawing(links, {label_at(view.gc_yellow, "3", {0, 0, 0}),
                        window_segment(red, {900, 0, 0}, {0, 0, 0}),
                        label_at(red, "3", {0, 0, 0}),
                        window_segment(red, {0, 0, 850}, {0, 0, 0})});
}

namespace {

// The plain scan: every link end compared with every object, the labels
// drawn in the gc the previous object left.
std::vector<drawn> scanned_links()
{
    // Built for maps that hold only teleporters, pyramids and links: whatever is neither of the
    // first two is treated as a link. The variable current follows the colour that each object
    // leaves for the labels after it.
    std::vector<drawn> out;
    GdkGC *current = view.gc_fg;
    for (int i = 0; i <= doc.last; i++) {
        const map_object &o = *doc.objs[i];
        // A deleted object leaves the colour as it was, and a deleted link gives no items. The
        // inner scan has no such test, because deleted teleporters still count as ends.
        if (o.deleted)
            continue;
        if (o.type == OBJ_TELEPORTER) {
            // The colour changes even if the teleporter is out of view and none of its lines is
            // drawn.
            current = view.gc_yellow;
            continue;
        }
        if (o.type == OBJ_PYRAMID) {
            current = view.gc_fg;
            continue;
        }
        vec ends[2];
        bool found[2] = {false, false};
        for (int e = 0; e < 2; e++) {
            int n = e == 0 ? o.from : o.to;
            // The scan does not stop at a match: each object with the number gets a label, and the
            // last one stays in ends[e] as the end of the line.
            for (int j = 0; j <= doc.last; j++) {
                if (doc.objs[j]->tele_num != n)
                    continue;
                transform_apply(camera.xform, doc.objs[j]->pos, ends[e].data());
                found[e] = true;
                int x, y;
                // Numbers of 0 and below get no label but can still give an end; 0 is also the
                // number of pyramids and of the links themselves.
                if (n > 0 && view_project_point(ends[e].data(), &x, &y))
                    out.push_back({true, current, std::to_string(n), {x, y, 0, 0}});
            }
        }
        // Red is left behind even when an end was not found and no line is drawn, so the next
        // link's labels are red either way.
        current = view.gc_red;
        if (found[0] && found[1]) {
            drawn d = window_segment(view.gc_red, ends[0], ends[1]);
            // A null gc marks a segment with nothing left after clipping, which the recorder would
            // not see either.
            if (d.gc)
                out.push_back(d);
        }
    }
    return out;
}

} // namespace

// A mixed map: numbers that repeat, are missing, are 0 or negative, deleted
// teleporters and links, under a tilted view. The index finds what the scan
// finds, and is rebuilt when the numbers change between redraws.
TEST_F(Segments, LinksMatchThePlainScan)
{
    view.show_links = 1;
    uint32_t seed = 12345;
    // A small generator with a fixed seed gives the same map on every run. It returns 0 to n - 1
    // from the upper bits, since the low bits of such a generator repeat after a short cycle.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    for (int i = 0; i < 120; i++) {
        int kind = next(4);
        vec pos = {float(next(800) - 400), float(next(800) - 400), float(next(120))};
        if (kind == 0) {
            map_object &l = place_object(OBJ_LINK);
            // Link ends range from -2 to 7 and teleporter numbers from -1 to 6, so some ends match
            // nothing, some match several objects, and -1 and 0 occur on both sides.
            l.from = next(10) - 2;
            l.to = next(10) - 2;
            l.deleted = next(8) == 0;
        } else if (kind == 3) {
            place_object(OBJ_PYRAMID, {5, 5, 5}, pos);
        } else {
            map_object &t = place_object(OBJ_TELEPORTER, {3, 3, 3}, pos);
            t.tele_num = next(8) - 1;
            t.deleted = next(10) == 0;
        }
    }
    for (int k = 0; k < 5; k++) {
        view_rotate_left();
        view_rotate_up();
    }
    auto link_items = [] {
        std::vector<drawn> out;
        for (const drawn &d : record_redraw())
            if (d.label || d.gc == view.gc_red)
                out.push_back(d);
        return out;
    };
    std::vector<drawn> first = link_items();
    // Guards against a comparison of two nearly empty lists, which would prove little.
    EXPECT_GT(first.size(), 50u);
    expect_same_drawing(first, scanned_links());

    // Every number from -1 to 6 moves to a different one, for example -1 to 2 and 4 to 0, so an
    // index kept from the first redraw would give wrong ends.
    for (int i = 0; i <= doc.last; i++)
        if (doc.objs[i]->type == OBJ_TELEPORTER)
            doc.objs[i]->tele_num = (doc.objs[i]->tele_num + 3) % 7;
    expect_same_drawing(link_items(), scanned_links());
}

// Called on its own, outside a redraw, a link sees the current numbers too.
TEST_F(Segments, LinkOutsideARedrawUsesTheCurrentNumbers)
{
    view.show_links = 1;
    place_object(OBJ_TELEPORTER, {1, 1, 1}, {10, 0, 0}).tele_num = 1;
    place_object(OBJ_TELEPORTER, {1, 1, 1}, {20, 0, 0}).tele_num = 2;
    map_object &l = place_object(OBJ_LINK);
    l.from = 1;
    l.to = 2;
    // This redraw works with the old numbers; the change after it would be missed by a link that
    // relied on what the redraw had gathered.
    record_redraw();
    doc.objs[1]->tele_num = 1;
    // Both teleporters are numbered 1 now and none 2: two labels, no line.
    std::vector<drawn> got = record_drawing([] { draw_link(2, camera.xform); });
    int x, y;
    // The position can be projected directly because the view has not been turned or zoomed. The
    // second label belongs to slot 1, at x 20, which tells it from the one at x 10.
    view_project_point(doc.objs[1]->pos, &x, &y);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].text, "1");
    EXPECT_EQ(got[1].at[0], x);
}
