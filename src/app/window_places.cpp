// Where the windows stand: on the first start as the layout for the screen
// puts them (window_layout.cpp); afterwards where the user left them, as long
// as the whole window still fits the screen there. Kept in windows.ini under
// the user's config folder.
#include <gtk/gtk.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/app.h"

namespace {

GKeyFile *places;
guint pending_save;

// The main window's size when there is none to ask: its map of 700 x 500
// with the menu and status bars.
const int MAIN_WIDTH = 700, MAIN_HEIGHT = 548;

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

struct screen_size {
    int width, height;
};

screen_size screen_now()
{
    GdkScreen *screen = gdk_screen_get_default();
    return {gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
}

// A window is never smaller than what it holds asks for.
window_rect at_least(window_rect r, const GtkRequisition &least)
{
    r.width = std::max(r.width, least.width);
    r.height = std::max(r.height, least.height);
    return r;
}

bool fits_screen(const window_rect &r, const screen_size &screen)
{
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
           r.x + r.width <= screen.width && r.y + r.height <= screen.height;
}

// The place the layout gives name on this screen: the window's own size
// (the 400 x 400 of a tool window) where the layout's room holds it, and on
// the screen whole.
window_rect laid_out(GtkWidget *window, const char *name, const GtkRequisition &least,
                     const screen_size &screen)
{
    GtkRequisition main = {MAIN_WIDTH, MAIN_HEIGHT};
    if (g.main_window)
        gtk_widget_size_request(g.main_window, &main);
    window_rect r = laid_out_place(name, screen.width, screen.height, main.width, main.height);
    if (r.width == 0)
        return {r.x, r.y, 0, 0};
    int own_w = 0, own_h = 0;
    gtk_window_get_size(GTK_WINDOW(window), &own_w, &own_h);
    r.width = std::min(r.width, own_w);
    r.height = std::min(r.height, own_h);
    return fit_on_screen(at_least(r, least), screen.width, screen.height);
}

}  // namespace

void window_place(GtkWidget *window, const char *name)
{
    g_object_set_data(G_OBJECT(window), "place", const_cast<char *>(name));
    screen_size screen = screen_now();
    // What the window holds is shown with it right after: its size counts
    // only the widgets shown.
    if (GtkWidget *child = gtk_bin_get_child(GTK_BIN(window)))
        gtk_widget_show_all(child);
    GtkRequisition least;
    gtk_widget_size_request(window, &least);
    gsize count = 0;
    gint *known = g_key_file_get_integer_list(known_places(), name, "place", &count, nullptr);
    window_rect r{};
    bool remembered = known && count == 4 &&
                      fits_screen(at_least({known[0], known[1], known[2], known[3]}, least), screen);
    if (remembered)
        r = {known[0], known[1], known[2], known[3]};
    else
        r = laid_out(window, name, least, screen);
    g_free(known);
    gtk_window_move(GTK_WINDOW(window), r.x, r.y);
    if (r.width > 0)
        gtk_window_resize(GTK_WINDOW(window), r.width, r.height);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_window_configure), nullptr);
}

bool remembered_choice(const char *group, const char *key, bool fallback)
{
    GError *error = nullptr;
    gboolean value = g_key_file_get_boolean(known_places(), group, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

void remember_choice(const char *group, const char *key, bool value)
{
    g_key_file_set_boolean(known_places(), group, key, value);
    if (!pending_save)
        pending_save = g_timeout_add(1000, on_save_due, nullptr);
}
