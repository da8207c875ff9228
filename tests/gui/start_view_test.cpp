// The start view in a window of 700 x 500, label for label and segment for
// segment of those that reach the window (the pixels), as the map view drew
// it before it left out the objects outside the view, drew the selected
// object last and followed the window's size: the drawings in
// tests/fixtures/start_view/ were made by that code, lines outside the
// window included.
#include <gtest/gtest.h>

#include "render_support.h"
#include "start_view.h"

TEST(StartView, ExampleMapsAreDrawnAsBefore)
{
    open_main_window();
    ASSERT_EQ(view.drawing_area->allocation.width, 700);
    ASSERT_EQ(view.drawing_area->allocation.height, 500);
    for (const start_view_case &c : start_view_cases()) {
        SCOPED_TRACE(c.fixture);
        std::string want = read_file(fixture("start_view/" + c.fixture));
        ASSERT_FALSE(want.empty());
        std::string got = start_view_drawing(c);
        EXPECT_TRUE(got == want) << "the drawing differs; " << got.size() << " bytes against "
                                 << want.size();
    }
}
