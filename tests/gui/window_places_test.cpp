// Where the windows stand: side by side on the first start, where the user
// left them afterwards (the left edge of the screen too), and back at their
// first places when the screen no longer holds the whole window where it was.
#include <gtest/gtest.h>
#include <glib/gstdio.h>

#include <string>

#include "app_support.h"

namespace {

GdkRectangle frame_of(GtkWidget *window)
{
    GdkRectangle r{};
    gtk_window_get_position(GTK_WINDOW(window), &r.x, &r.y);
    gtk_window_get_size(GTK_WINDOW(window), &r.width, &r.height);
    return r;
}

bool overlap(const GdkRectangle &a, const GdkRectangle &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A window the layout does not know: it stands at the top left the first time.
GtkWidget *placed_window(const char *name)
{
    GtkWidget *window = toplevel_new(name);
    gtk_window_resize(GTK_WINDOW(window), 200, 100);
    window_place(window, name);
    gtk_widget_show_all(window);
    pump();
    return window;
}

}  // namespace

// The first test of this program: nothing is remembered yet but the places
// this test writes before any window is placed.
TEST(WindowPlaces, FirstStartSideBySideThenWhereTheUserLeftThem)
{
    std::string folder = std::string(g_get_user_config_dir()) + "/wirestead";
    ASSERT_EQ(g_mkdir_with_parents(folder.c_str(), 0700), 0);
    ASSERT_TRUE(g_file_set_contents((folder + "/windows.ini").c_str(),
                                    "[far]\nplace=5000;5000;200;100;\n"
                                    "[low]\nplace=700;900;572;195;\n"
                                    "[grown]\nplace=1000;0;200;100;\n",
                                    -1, nullptr));

    state_init();
    main_window_new();
    list_store_new();
    list_window_new();
    pump_until([] { return gtk_widget_get_mapped(g.main_window) && view.gcs_ready; }, 3000);
    ASSERT_TRUE(g.edit_window && g.list_window);
    GdkRectangle main = frame_of(g.main_window), edit = frame_of(g.edit_window),
                 list = frame_of(g.list_window);
    EXPECT_EQ(main.x, 0);
    EXPECT_EQ(main.y, 0);
    for (const GdkRectangle &r : {main, edit, list}) {
        EXPECT_LE(r.x + r.width, 1280);
        EXPECT_LE(r.y + r.height, 1024);
    }
    EXPECT_FALSE(overlap(main, edit));
    EXPECT_FALSE(overlap(main, list));
    EXPECT_FALSE(overlap(edit, list));

    // Moved and sized by the user, a window comes back there next time.
    GtkWidget *first = placed_window("moved");
    EXPECT_EQ(frame_of(first).x, 0);
    gtk_window_move(GTK_WINDOW(first), 300, 250);
    gtk_window_resize(GTK_WINDOW(first), 320, 180);
    pump();
    gtk_widget_destroy(first);
    GtkWidget *again = placed_window("moved");
    GdkRectangle r = frame_of(again);
    EXPECT_EQ(r.x, 300);
    EXPECT_EQ(r.y, 250);
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 180);
    gtk_widget_destroy(again);

    // A place that no longer holds the whole window is not taken: off the
    // screen, running off its bottom, or too narrow for what the window now
    // holds (a wider row of buttons).
    for (const char *name : {"far", "low", "grown"}) {
        SCOPED_TRACE(name);
        GtkWidget *window = toplevel_new(name);
        gtk_window_resize(GTK_WINDOW(window), 200, 100);
        GtkWidget *wide = gtk_label_new(nullptr);
        gtk_widget_set_size_request(wide, 300, 50);
        gtk_container_add(GTK_CONTAINER(window), wide);
        window_place(window, name);
        gtk_widget_show_all(window);
        pump();
        EXPECT_EQ(frame_of(window).x, 0);
        EXPECT_EQ(frame_of(window).y, 0);
        gtk_widget_destroy(window);
    }
}

// Where the layout would put the Problems window anywhere but at the left
// edge, the user moved it there: it comes back at x = 0.
TEST(WindowPlaces, AWindowLeftAtTheLeftEdgeComesBackThere)
{
    GtkWidget *window = placed_window("problems");
    ASSERT_GT(frame_of(window).x, 0);
    gtk_window_move(GTK_WINDOW(window), 0, 300);
    std::string path = std::string(g_get_user_config_dir()) + "/wirestead/windows.ini";
    EXPECT_TRUE(pump_until([&] {
        gchar *text = nullptr;
        g_file_get_contents(path.c_str(), &text, nullptr, nullptr);
        bool written = text && std::string(text).find("[problems]\nplace=0;300;") != std::string::npos;
        g_free(text);
        return written;
    }, 3000)) << "written down once it rests";
    gtk_widget_destroy(window);
    GtkWidget *again = placed_window("problems");
    EXPECT_EQ(frame_of(again).x, 0);
    EXPECT_EQ(frame_of(again).y, 300);
    gtk_widget_destroy(again);
}
