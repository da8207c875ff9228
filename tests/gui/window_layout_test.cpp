// The windows as a start with a map that has problems leaves them, on the
// screen the test runs on (1280 x 1024, and again 1024 x 768): every window
// lies inside the screen, each button of Object Edit inside its window, and
// from 1280 x 1024 on no window covers another, nor the place the layout
// keeps for one more tool window, which the Map Text window takes.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <string>
#include <utility>
#include <vector>

#include "app_support.h"
#include "app/app.h"
#include "map_text_support.h"

namespace {

struct placed {
    std::string title;
    GdkRectangle r;
};

GdkRectangle frame_of(GtkWidget *window)
{
    GdkRectangle r{};
    gtk_window_get_position(GTK_WINDOW(window), &r.x, &r.y);
    r.width = window->allocation.width;
    r.height = window->allocation.height;
    return r;
}

bool overlap(const GdkRectangle &a, const GdkRectangle &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

int screen_width()
{
    return gdk_screen_get_width(gdk_screen_get_default());
}

int screen_height()
{
    return gdk_screen_get_height(gdk_screen_get_default());
}

bool on_screen(const GdkRectangle &r)
{
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen_width() &&
           r.y + r.height <= screen_height();
}

bool large_screen()
{
    return screen_width() >= 1280 && screen_height() >= 1024;
}

// The program's start with a map whose pyramid has a problem, as main runs it.
std::vector<placed> windows_after_a_start()
{
    state_init();
    main_window_new();
    list_store_new();
    g.fname = write_temp_file("box\nend\npyramid\nposition 300 0 0\nfrobnicate 3\nend\n",
                              "with-problems.wsm");
    capture_stdout(load_map);
    pump_until([] { return mapped_toplevels().size() >= 4; }, 3000);
    pump();
    std::vector<placed> out;
    for (GtkWidget *w : mapped_toplevels())
        out.push_back({gtk_window_get_title(GTK_WINDOW(w)), frame_of(w)});
    return out;
}

}  // namespace

TEST(WindowLayout, EveryWindowFitsTheScreenAndOnALargeOneNoneCoversAnother)
{
    std::vector<placed> windows = windows_after_a_start();
    std::vector<std::string> titles;
    for (const placed &p : windows)
        titles.push_back(p.title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"1 problem - Problems", "Object Edit",
                                                "Object List", "with-problems.wsm - Wirestead"}));
    for (const placed &p : windows)
        EXPECT_TRUE(on_screen(p.r)) << p.title << " at " << p.r.x << ", " << p.r.y << ", "
                                    << p.r.width << " x " << p.r.height;
    for (size_t a = 0; a < windows.size() && large_screen(); a++)
        for (size_t b = a + 1; b < windows.size(); b++)
            EXPECT_FALSE(overlap(windows[a].r, windows[b].r))
                << windows[a].title << " and " << windows[b].title;

    // Every command button of Object Edit, Undo and Redo, whole in its window.
    for (int b = 0; b < 6; b++)
        EXPECT_TRUE(lies_inside_window(entrybox.button[b]))
            << gtk_button_get_label(GTK_BUTTON(entrybox.button[b]));
    EXPECT_TRUE(lies_inside_window(entrybox.undo_button));
    EXPECT_TRUE(lies_inside_window(entrybox.redo_button));
    EXPECT_TRUE(lies_inside_window(entrybox.edit_frame)) << "the fields, which scroll";
}

TEST(WindowLayout, TheRoomKeptForOneMoreToolWindow)
{
    GtkRequisition main;
    gtk_widget_size_request(g.main_window, &main);
    window_rect kept = laid_out_place("map-text", screen_width(), screen_height(), main.width,
                                      main.height);
    GdkRectangle room = {kept.x, kept.y, kept.width, kept.height};
    EXPECT_TRUE(on_screen(room));
    EXPECT_GE(kept.width, 300);
    EXPECT_GE(kept.height, 150);
    if (!large_screen())
        return;
    for (GtkWidget *w : mapped_toplevels())
        EXPECT_FALSE(overlap(room, frame_of(w))) << gtk_window_get_title(GTK_WINDOW(w));
}

TEST(WindowLayout, TheMapTextWindowTakesThatRoomWhole)
{
    ASSERT_FALSE(map_text_window());
    send_key(GDK_m);
    pump_until([] { return map_text_window() != nullptr; }, 3000);
    pump();
    GtkWidget *window = map_text_window();
    ASSERT_TRUE(window);
    GdkRectangle r = frame_of(window);
    EXPECT_TRUE(on_screen(r)) << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
    // Its text, Apply and the problems under them, whole in the window.
    EXPECT_TRUE(lies_inside_window(GTK_WIDGET(map_text_view())));
    EXPECT_TRUE(lies_inside_window(map_text_apply_button()));
    EXPECT_TRUE(lies_inside_window(first_inside(window, GTK_TYPE_TREE_VIEW)));
    if (!large_screen())
        return;
    for (GtkWidget *w : mapped_toplevels()) {
        if (w != window) {
            EXPECT_FALSE(overlap(r, frame_of(w))) << gtk_window_get_title(GTK_WINDOW(w));
        }
    }
}
