// One act, one refresh of each window: a click, the end of a drag and Ctrl+Z
// each rewrite the list rows of the objects they change, select the row of
// the object they select, fill Object Edit once and draw the map once.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app_support.h"
#include "editor/editor.h"
#include "editor_support.h"
#include "render_support.h"

namespace {

// What an act brought up to date, counted as it happened.
struct refreshes {
    int rows_rewritten;  // the list model's row-changed signals
    int rows_selected;   // the list's selections of a row, each said on the console
    long fills;          // Object Edit's fills from an object
    int redraws;         // frames that draw the selected box, twelve edges each
};

refreshes count(const std::function<void()> &act)
{
    signal_count rewritten(listbox.store, "row-changed");
    long fills = edit_fill_count;
    std::string log;
    std::vector<drawn> drawing = record_drawing([&] { log = capture_stdout(act); });
    int selected = 0;
    for (size_t at = log.find("Selected id => "); at != std::string::npos;
         at = log.find("Selected id => ", at + 1))
        selected++;
    long edges = std::count_if(drawing.begin(), drawing.end(),
                               [](const drawn &d) { return !d.label && d.gc == view.gc_red; });
    return {rewritten.n, selected, edit_fill_count - fills, int(edges / 12)};
}

// Box 0 of the three flat boxes: its left edge, and 17 pixels right of it,
// which snap to two grid steps.
const double EDGE_X = 350 - 200 - 20, EDGE_Y = 250, DRAGGED_X = EDGE_X + 17;

// A drag of box 0 to the right, held before its release.
void drag_held()
{
    send_button(view.drawing_area, GDK_BUTTON_PRESS, 1, EDGE_X, EDGE_Y);
    send_motion(view.drawing_area, DRAGGED_X, EDGE_Y, GDK_BUTTON1_MASK);
    // The frames of the drag itself are drawn.
    pump();
}

void drag_released()
{
    send_button(view.drawing_area, GDK_BUTTON_RELEASE, 1, DRAGGED_X, EDGE_Y);
}

struct refresh_case {
    const char *act_name;
    std::function<void()> before;  // not counted
    std::function<void()> act;
    refreshes expected;
    float box_x;  // where box 0 is after the act
};

const refresh_case refresh_cases[] = {
    {"a click on box 0 while box 1 is selected", [] { select_object(1); },
     [] { send_click(view.drawing_area, EDGE_X, EDGE_Y); }, {0, 1, 1, 1}, -200},
    {"the release of a drag of box 0", drag_held, drag_released, {1, 0, 1, 1}, -184},
    {"Ctrl+Z after the drag", [] { drag_held(), drag_released(); },
     [] { send_key(GDK_z, GDK_CONTROL_MASK); }, {1, 1, 1, 1}, -200},
};

}  // namespace

TEST(RefreshOnce, AClickADragAndCtrlZRefreshEachWindowOnce)
{
    for (const refresh_case &c : refresh_cases) {
        SCOPED_TRACE(c.act_name);
        three_flat_boxes();
        capture_stdout([] { select_object(0); });
        capture_stdout(c.before);
        refreshes got = count(c.act);
        EXPECT_EQ(got.rows_rewritten, c.expected.rows_rewritten);
        EXPECT_EQ(got.rows_selected, c.expected.rows_selected);
        EXPECT_EQ(got.fills, c.expected.fills);
        EXPECT_EQ(got.redraws, c.expected.redraws);
        EXPECT_FLOAT_EQ(doc.objs[0]->pos[0], c.box_x);
        EXPECT_EQ(picked.primary, 0);
        EXPECT_EQ(selected_row_id(), 0);
    }
}
