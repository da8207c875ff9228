// Where no GL context can be made (here EGL finds no driver at all), View >
// Solid says so in the status bar and the view stays the wireframe.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render_support.h"
#include "view/solid.h"

namespace {

TEST(SolidRefused, StatusBarSaysSoAndTheViewStaysWireframe)
{
    // Before the first call into EGL, which reads it.
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
    open_main_window();
    fresh_map();
    place_object(OBJ_BOX, {40, 30, 20}, {0, 0, 0});
    size_t wireframe = record_redraw().size();
    main_window_key('w');
    EXPECT_FALSE(solid.on);
    EXPECT_FALSE(solid_shown());
    EXPECT_NE(status_bar_text().find("Solid: no OpenGL here"), std::string::npos)
        << status_bar_text();
    EXPECT_NE(status_bar_text().find("the view stays wireframe"), std::string::npos);
    // The box's outline is drawn as before.
    EXPECT_EQ(record_redraw().size(), wireframe);
    // Nothing is remembered for the next run.
    EXPECT_FALSE(remembered_choice("view", "solid", false));
}

} // namespace
