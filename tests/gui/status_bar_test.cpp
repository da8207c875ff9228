// The status bar under the map: where it stands, what each part says of the
// pointer, the grid and the selection, and how a drag's text and a message
// take their turns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_support.h"
#include "world/kept_place.h"
#include "geom/placing.h"
#include "view/view.h"

namespace {

// Compares the status bar's text as status_bar_text gives it and, in most tests, as the GTK labels
// show it, read by labels_shown, so the two cannot drift apart. The parts come in a fixed order,
// pointer, grid, selection and message, and empty ones are left out. Tests start with fresh_bar
// and then change one input. Calls such as status_pointer and status_message show at once, while
// values written straight into grid, g or an object need redraw_map before the bar follows. The
// bar itself is found as the last child of the main box.
GtkWidget *status_bar()
{
    return children_of(g.main_vbox).back();
}

// What the bar's labels show, the empty ones left out, joined as
// status_bar_text joins its parts.
std::string labels_shown()
{
    // Each label sits in a frame of its own. The separator goes only before the second and later
    // texts, so "grid 8, snap on" and "link" give "grid 8, snap on | link".
    std::string out;
    for (GtkWidget *frame : children_of(status_bar())) {
        std::string text = gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(frame))));
        if (text.empty())
            continue;
        out += (out.empty() ? "" : " | ") + text;
    }
    return out;
}

// A map of its own for each case, with the grid at its start values, no
// pointer over the map, and nothing of an earlier drag or message left.
void fresh_bar()
{
    fresh_app();
    // The grid is a global outside g, and the expected lines count on its start values, spacing 8
    // with snap on.
    grid = grid_state{};
    status_pointer_gone();
    status_drag("");
    status_message("");
}

// An object of type in the next slot, as a load would make it.
map_object &add_object(int type, std::vector<float> pos = {0, 0, 0},
                       std::vector<float> size = {10, 10, 10})
{
    // Built as a box and then given its type, so the other fields keep what add_box set. Both
    // vectors are read by index and need three values each.
    map_object &o = add_box(pos[0], pos[1], pos[2], size[0], size[1], size[2]);
    o.type = type;
    return o;
}

// Sets the name and its flag together; a box given neither is shown without a quoted name.
void named(map_object &o, const std::string &name)
{
    o.name = name;
    o.name_from_map = 1;
}

void select_quietly(int i)
{
    // select_object prints a line of its own, which is kept out of the test's output.
    capture_stdout([i] { select_object(i); });
}

}  // namespace

TEST(StatusBar, StandsUnderTheMapWhichKeepsItsSize)
{
    fresh_bar();
    std::vector<GtkWidget *> parts = children_of(g.main_vbox);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], view.drawing_area);
    EXPECT_FALSE(packing_of(g.main_vbox, status_bar()).expand);
    EXPECT_EQ(view.drawing_area->allocation.width, 700);
    EXPECT_EQ(view.drawing_area->allocation.height, 500);
    GtkAllocation area = view.drawing_area->allocation, bar = status_bar()->allocation;
    EXPECT_GE(bar.y, area.y + area.height);
    EXPECT_GT(bar.height, 0);
    EXPECT_TRUE(lies_inside_window(status_bar()));

    // A name far longer than the bar is cut short: the window, and so the
    // map, does not grow for it.
    named(add_box(0, 0, 0), std::string(400, 'n'));
    finish_load();
    select_quietly(0);
    pump();
    EXPECT_EQ(view.drawing_area->allocation.width, 700);
    EXPECT_EQ(view.drawing_area->allocation.height, 500);
    EXPECT_TRUE(lies_inside_window(status_bar()));
}

TEST(StatusBar, TheMapReportsEveryMoveAndTheLeaving)
{
    fresh_bar();
    int events = gtk_widget_get_events(view.drawing_area);
    EXPECT_TRUE(events & GDK_POINTER_MOTION_MASK);
    EXPECT_TRUE(events & GDK_LEAVE_NOTIFY_MASK);

    status_pointer(12.5, -40);
    EXPECT_EQ(status_bar_text(), "x 12.5 y -40 | grid 8, snap on | nothing selected");
    GdkEvent *ev = gdk_event_new(GDK_LEAVE_NOTIFY);
    ev->crossing.window = GDK_WINDOW(g_object_ref(view.drawing_area->window));
    ev->crossing.send_event = TRUE;
    ev->crossing.time = GDK_CURRENT_TIME;
    ev->crossing.x = 800;
    ev->crossing.y = 10;
    ev->crossing.mode = GDK_CROSSING_NORMAL;
    ev->crossing.detail = GDK_NOTIFY_NONLINEAR;
    deliver(ev);
    EXPECT_EQ(status_bar_text(), "grid 8, snap on | nothing selected");
    EXPECT_EQ(labels_shown(), status_bar_text());
}

TEST(StatusBar, NumbersReadAsAMapMakerTypesThem)
{
    struct number_case {
        float v;
        const char *shown;
    };
    // 0.1 has no exact float value and must still read 0.1, a million must not turn into an
    // exponent, and minus zero loses its sign.
    for (const number_case &c : std::vector<number_case>{
             {12.5f, "12.5"}, {-40, "-40"}, {0.125f, "0.125"}, {-0.0f, "0"}, {0, "0"},
             {0.1f, "0.1"}, {1000000, "1000000"}, {-2.75f, "-2.75"}})
        EXPECT_EQ(status_number(c.v), c.shown) << c.v;

    // The pointer to hundredths: a pixel spans far more.
    struct pointer_case {
        double x, y;
        const char *shown;
    };
    // Rounding comes before the sign and the trailing zeros are settled: -0.004 becomes 0 and not
    // -0, and -7.999 becomes -8. A huge value is written out in full.
    for (const pointer_case &c : std::vector<pointer_case>{
             {12.5, -40, "x 12.5 y -40"},
             {3.14159, 100, "x 3.14 y 100"},
             {-0.004, 0.004, "x 0 y 0"},
             {-0.0, 250.1, "x 0 y 250.1"},
             {1e20, -7.999, "x 100000000000000000000 y -8"}}) {
        fresh_bar();
        status_pointer(c.x, c.y);
        EXPECT_EQ(status_bar_text(), std::string(c.shown) + " | grid 8, snap on | nothing selected");
        EXPECT_EQ(labels_shown(), status_bar_text());
    }
}

TEST(StatusBar, TheGridPartSaysSpacingSnapAndWhetherItIsShown)
{
    struct grid_case {
        double spacing;
        bool snap, shown;
        const char *text;
    };
    // Snap and visibility are independent, and the four cases cover each combination. The word
    // hidden follows the spacing only when the grid is not shown.
    for (const grid_case &c : std::vector<grid_case>{
             {8, true, true, "grid 8, snap on"},
             {0.125, false, true, "grid 0.125, snap off"},
             {256, true, false, "grid 256 hidden, snap on"},
             {0.5, false, false, "grid 0.5 hidden, snap off"}}) {
        fresh_bar();
        grid.spacing = c.spacing;
        grid.snap = c.snap;
        grid.shown = c.shown;
        redraw_map();
        EXPECT_EQ(status_bar_text(), std::string(c.text) + " | nothing selected");
        EXPECT_EQ(labels_shown(), status_bar_text());
    }
    // The grid is shared by the whole test program, so it goes back to its start values for tests
    // that do not reset it.
    grid = grid_state{};
}

TEST(StatusBar, TheSelectionPartNamesTheSelectedObject)
{
    struct selection_case {
        const char *what;
        std::function<int()> make;  // builds the map, gives the slot to select
        const char *text;
    };
    const std::vector<selection_case> cases = {
        {"a named box", [] {
             named(add_object(OBJ_BOX, {10, -20, 0}, {10, 10, 5}), "gate");
             return 0;
         }, "box \"gate\" at 10 -20 0, size 10 10 5"},
        {"a box without a name", [] {
             add_object(OBJ_BOX, {12.5f, -40, 0.125f}, {2.5f, 1000, 0});
             return 0;
         }, "box at 12.5 -40 0.125, size 2.5 1000 0"},
        {"a box at minus zero", [] {
             add_object(OBJ_BOX, {-0.0f, 0, -0.0f});
             return 0;
         }, "box at 0 0 0, size 10 10 10"},
        {"a name with a comment after it", [] {
             named(add_object(OBJ_BOX), "  gate # the north gate");
             return 0;
         }, "box \"gate\" at 0 0 0, size 10 10 10"},
        {"a turned teleporter", [] {
             map_object &t = add_object(OBJ_TELEPORTER, {0, 0, 10}, {5, 0.5f, 20});
             named(t, "portal");
             t.rot = 45;
             return 0;
         }, "teleporter \"portal\" at 0 0 10, size 5 0.5 20, rotation 45"},
        {"a pyramid", [] {
             add_object(OBJ_PYRAMID, {-100, 50, 0}, {20, 20, 30});
             return 0;
         }, "pyramid at -100 50 0, size 20 20 30"},
        {"a mesh pyramid", [] {
             add_object(OBJ_MESHPYR, {1, 2, 3}, {4, 5, 6});
             return 0;
         }, "mesh pyr at 1 2 3, size 4 5 6"},
        {"a named link", [] {
             named(add_object(OBJ_LINK), "north");
             return 0;
         }, "link \"north\""},
        {"a link", [] {
             add_object(OBJ_LINK);
             return 0;
         }, "link"},
        {"a kept mesh, placed as read", [] {
             map_object &o = add_object(OBJ_MESH);
             set_lines(o, {"mesh", "  name rock_7", "  vertex 0 0 0", "  vertex 4 2 6", "end"});
             kept_show_place(o);
             return 0;
         }, "mesh \"rock_7\" at 2 1 3, size 4 2 6"},
        {"a kept group, placed as read", [] {
             map_object &o = add_object(OBJ_GROUP);
             set_lines(o, {"group post", "shift -200 -100 0", "end"});
             kept_show_place(o);
             return 0;
         }, "group \"post\" at -200 -100 0, size 1 1 1"},
        {"a define", [] {
             set_lines(add_object(OBJ_DEFINE), {"define post", "enddef"});
             return 0;
         }, "define \"post\""},
        {"nothing", [] {
             add_object(OBJ_BOX);
             return -1;
         }, "nothing selected"},
        {"a slot past the last", [] {
             add_object(OBJ_BOX);
             return 1;
         }, "nothing selected"},
        {"an empty slot", [] {
             add_object(OBJ_BOX);
             add_object(OBJ_BOX);
             doc.objs[0].reset();
             return 0;
         }, "nothing selected"},
        {"a deleted object", [] {
             add_object(OBJ_BOX).deleted = 1;
             return 0;
         }, "nothing selected"},
    };
    for (const selection_case &c : cases) {
        fresh_bar();
        int slot = c.make();
        g.state = ST_LOADED;
        picked.primary = slot;
        redraw_map();
        EXPECT_EQ(status_bar_text(), std::string("grid 8, snap on | ") + c.text) << c.what;
        EXPECT_EQ(labels_shown(), status_bar_text()) << c.what;
        EXPECT_EQ(selection_status(slot), c.text) << c.what;
    }
}

TEST(StatusBar, ADragsTextStandsInForTheSelectionUntilItEnds)
{
    fresh_bar();
    add_box(10, -20, 0);
    finish_load();
    select_quietly(0);
    const std::string grid_part = "grid 8, snap on | ";
    EXPECT_EQ(status_bar_text(), grid_part + "box at 10 -20 0, size 10 10 10");

    status_drag("move by 16 -8 0");
    EXPECT_EQ(status_bar_text(), grid_part + "move by 16 -8 0");
    // The redraws of the drag keep it.
    doc.objs[0]->pos[0] = 26;
    redraw_map();
    EXPECT_EQ(status_bar_text(), grid_part + "move by 16 -8 0");
    EXPECT_EQ(labels_shown(), status_bar_text());

    status_drag("");
    EXPECT_EQ(status_bar_text(), grid_part + "box at 26 -20 0, size 10 10 10");
    EXPECT_EQ(labels_shown(), status_bar_text());
}

TEST(StatusBar, AMessageStaysUntilTheSelectionChangesOrAnotherComes)
{
    fresh_bar();
    add_box(0, 0, 0);
    add_object(OBJ_LINK);
    finish_load();
    select_quietly(1);
    const std::string shown = "grid 8, snap on | link";

    status_message("a link cannot be moved");
    EXPECT_EQ(status_bar_text(), shown + " | a link cannot be moved");
    EXPECT_EQ(labels_shown(), status_bar_text());
    // A redraw, or the same object selected again, is no change of selection.
    redraw_map();
    // Slot 1 is already selected, so selecting it again must not take the message away.
    select_quietly(1);
    EXPECT_EQ(status_bar_text(), shown + " | a link cannot be moved");

    // A new message replaces the one before it; the two are not joined or queued.
    status_message("a link has no size");
    EXPECT_EQ(status_bar_text(), shown + " | a link has no size");

    // Moving from slot 1 to slot 0 is a real change of selection and clears the message with no
    // call to status_message.
    select_quietly(0);
    EXPECT_EQ(status_bar_text(), "grid 8, snap on | box at 0 0 0, size 10 10 10");
    EXPECT_EQ(labels_shown(), status_bar_text());

    // An empty message clears it at once.
    status_message("nothing to undo");
    status_message("");
    EXPECT_EQ(status_bar_text(), "grid 8, snap on | box at 0 0 0, size 10 10 10");
}

namespace {

// Part k's label: the pointer, the grid, the selection, the message.
GtkWidget *part_label(int k)
{
    return gtk_bin_get_child(GTK_BIN(children_of(status_bar())[size_t(k)]));
}

bool cut_short(GtkWidget *label)
{
    return pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(label)));
}

// Whether the label offers a tooltip when the pointer rests on it.
bool offers_tooltip(GtkWidget *label)
{
    GtkTooltip *tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    gboolean shown = FALSE;
    g_signal_emit_by_name(label, "query-tooltip", 1, 1, FALSE, tooltip, &shown);
    g_object_unref(tooltip);
    return shown;
}

}  // namespace

// At the window's start size the pointer's place, the grid and a message show
// whole, the longest of their texts too; a selection's text too long for its
// part ends in an ellipsis and shows whole as the tooltip.
TEST(StatusBar, ThePartsShowWholeOrCutWithAnEllipsisAndTheirTooltip)
{
    fresh_bar();
    named(add_box(-12345.67f, -12345.67f, 0), std::string(120, 'n'));
    finish_load();
    select_quietly(0);
    grid.spacing = 0.125;
    grid.shown = 0;
    grid.snap = 0;
    status_pointer(-12345.67, -12345.67);
    status_message("The change typed into Object Edit was applied first");
    redraw_map();
    pump();
    ASSERT_EQ(g.main_window->allocation.width, 700) << "the start size";
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(part_label(0))), "x -12345.67 y -12345.67");
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(part_label(1))), "grid 0.125 hidden, snap off");
    for (int k : {0, 1}) {
        EXPECT_FALSE(cut_short(part_label(k))) << k;
        EXPECT_FALSE(offers_tooltip(part_label(k))) << k;
    }
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(cut_short(part_label(k)));
        EXPECT_TRUE(offers_tooltip(part_label(k))) << "its whole text under the pointer";
    }
    // The label keeps the whole text, which the tooltip shows.
    EXPECT_NE(std::string(gtk_label_get_text(GTK_LABEL(part_label(2)))).find(std::string(120, 'n')),
              std::string::npos);
    status_message("1 problem");
    pump();
    EXPECT_FALSE(cut_short(part_label(3))) << "a short message whole";
}
