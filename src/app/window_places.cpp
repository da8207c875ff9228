// Where the windows stand: on the first start side by side on a 1280 x 1024
// screen (the main window at the top left, Object Edit to its right, the
// Object List under the main window); afterwards where the user left them,
// as long as that still fits the screen. Kept in windows.ini under the
// user's config folder.
#include <gtk/gtk.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <string>

#include "wirestead.h"

namespace {

GKeyFile *places;
guint pending_save;

std::string places_folder()
{
    gchar *folder = g_build_filename(g_get_user_config_dir(), "wirestead", nullptr);
    std::string s = folder;
    g_free(folder);
    return s;
}

std::string places_path()
{
    return places_folder() + "/windows.ini";
}

void save_places()
{
    if (pending_save) {
        g_source_remove(pending_save);
        pending_save = 0;
    }
    if (!places || g_mkdir_with_parents(places_folder().c_str(), 0700) != 0)
        return;
    gsize length = 0;
    gchar *text = g_key_file_to_data(places, &length, nullptr);
    g_file_set_contents(places_path().c_str(), text, gssize(length), nullptr);
    g_free(text);
}

gboolean on_save_due(gpointer)
{
    pending_save = 0;
    save_places();
    return FALSE;
}

GKeyFile *known_places()
{
    if (!places) {
        places = g_key_file_new();
        g_key_file_load_from_file(places, places_path().c_str(), G_KEY_FILE_NONE, nullptr);
        // A quit by q ends the program at once: what moved last is kept then.
        atexit(save_places);
    }
    return places;
}

// A moved or resized window is written down a moment later, once it rests.
gboolean on_window_configure(GtkWidget *window, GdkEventConfigure *event, gpointer)
{
    const char *name = static_cast<const char *>(g_object_get_data(G_OBJECT(window), "place"));
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    const int values[] = {x, y, event->width, event->height};
    g_key_file_set_integer_list(known_places(), name, "place", const_cast<int *>(values), 4);
    if (!pending_save)
        pending_save = g_timeout_add(1000, on_save_due, nullptr);
    return FALSE;
}

bool fits_screen(const int *place)
{
    GdkScreen *screen = gdk_screen_get_default();
    return place[0] >= 0 && place[1] >= 0 && place[2] > 0 && place[3] > 0 &&
           place[0] + place[2] <= gdk_screen_get_width(screen) &&
           place[1] + place[3] <= gdk_screen_get_height(screen);
}

}  // namespace

void window_place(GtkWidget *window, const char *name, int x, int y)
{
    g_object_set_data(G_OBJECT(window), "place", const_cast<char *>(name));
    gsize count = 0;
    gint *known = g_key_file_get_integer_list(known_places(), name, "place", &count, nullptr);
    if (known && count == 4 && fits_screen(known)) {
        gtk_window_move(GTK_WINDOW(window), known[0], known[1]);
        gtk_window_resize(GTK_WINDOW(window), known[2], known[3]);
    } else {
        gtk_window_move(GTK_WINDOW(window), x, y);
    }
    g_free(known);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_window_configure), nullptr);
}
