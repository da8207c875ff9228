// On a screen of 1024 x 768 every window keeps its buttons in reach: the
// help's text scrolls inside a dialog that the screen holds.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include "app_support.h"

namespace {

// Where the help dialog and its Close button stood, once it was shown.
struct shown_dialog {
    bool seen = false;
    GdkRectangle window{}, button{};
};

gboolean measure_and_close(gpointer data)
{
    auto *seen = static_cast<shown_dialog *>(data);
    for (GtkWidget *w : mapped_toplevels()) {
        if (!GTK_IS_MESSAGE_DIALOG(w))
            continue;
        gtk_window_get_position(GTK_WINDOW(w), &seen->window.x, &seen->window.y);
        seen->window.width = w->allocation.width;
        seen->window.height = w->allocation.height;
        GtkWidget *close = dialog_buttons(GTK_DIALOG(w)).back();
        gtk_widget_translate_coordinates(close, w, 0, 0, &seen->button.x, &seen->button.y);
        seen->button.x += seen->window.x;
        seen->button.y += seen->window.y;
        seen->button.width = close->allocation.width;
        seen->button.height = close->allocation.height;
        seen->seen = true;
        gtk_button_clicked(GTK_BUTTON(close));
        return FALSE;
    }
    return TRUE;
}

bool on_screen(const GdkRectangle &r)
{
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1024 && r.y + r.height <= 768;
}

}  // namespace

TEST(SmallScreen, TheHelpDialogAndItsCloseButtonFit)
{
    ASSERT_EQ(gdk_screen_get_height(gdk_screen_get_default()), 768);
    fresh_app();
    shown_dialog seen;
    g_timeout_add(200, measure_and_close, &seen);
    capture_stdout([] { send_key(GDK_h); });
    ASSERT_TRUE(seen.seen);
    EXPECT_LE(seen.window.height, 768 * 4 / 5);
    EXPECT_TRUE(on_screen(seen.button));
}
