// Other maps open in a window of their own, a new run of the program, so that
// the map at hand is never closed by them: New Map, Open... and Open Recent,
// which lists the last nine maps opened or saved (GTK's recent files).
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "wirestead.h"
#include "app/app.h"

namespace {

const int RECENT_MAPS = 9;

// The program itself, as the system started it.
std::string own_program()
{
    gchar *path = g_file_read_link("/proc/self/exe", nullptr);
    std::string s = path ? path : g_get_prgname();
    g_free(path);
    return s;
}

void run_program(const std::vector<std::string> &args)
{
    std::vector<gchar *> argv;
    std::string program = own_program();
    argv.push_back(const_cast<gchar *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<gchar *>(a.c_str()));
    argv.push_back(nullptr);
    GError *error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                       nullptr, &error)) {
        error_dialog_run(nullptr, std::string("Could not start another window: ") +
                                      error->message);
        g_error_free(error);
    }
}

void on_recent_activated(GtkRecentChooser *chooser, void *)
{
    gchar *uri = gtk_recent_chooser_get_current_uri(chooser);
    gchar *path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (path)
        open_map_in_new_window(path);
    g_free(path);
    g_free(uri);
}

}  // namespace

void open_map_in_new_window(const std::string &path)
{
    // "--": a map whose name starts with '-' is no option.
    run_program({"--", path});
}

void new_map_in_new_window()
{
    run_program({});
}

void open_in_new_window()
{
    GtkWidget *chooser = gtk_file_chooser_dialog_new(
        "Open Map", GTK_WINDOW(g.main_window), GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL,
        GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    GtkFileFilter *maps = gtk_file_filter_new();
    gtk_file_filter_set_name(maps, "Map files (*.wsm)");
    gtk_file_filter_add_pattern(maps, "*.wsm");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), maps);
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar *path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        if (path)
            open_map_in_new_window(path);
        g_free(path);
    }
    gtk_widget_destroy(chooser);
}

void note_recent_map(const std::string &path)
{
    if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
        return;
    gchar *absolute = g_canonicalize_filename(path.c_str(), nullptr);
    gchar *uri = g_filename_to_uri(absolute, nullptr, nullptr);
    if (uri) {
        // Told in full, the manager adds the map at once instead of asking
        // the file system for its type first.
        GtkRecentData data{};
        data.mime_type = const_cast<gchar *>("application/x-wirestead-map");
        data.app_name = const_cast<gchar *>("Wirestead");
        data.app_exec = const_cast<gchar *>("wirestead -- %f");
        gtk_recent_manager_add_full(gtk_recent_manager_get_default(), uri, &data);
    }
    g_free(uri);
    g_free(absolute);
}

GtkWidget *recent_maps_menu_new()
{
    GtkWidget *menu = gtk_recent_chooser_menu_new_for_manager(gtk_recent_manager_get_default());
    GtkRecentChooser *chooser = GTK_RECENT_CHOOSER(menu);
    gtk_recent_chooser_set_limit(chooser, RECENT_MAPS);
    gtk_recent_chooser_set_sort_type(chooser, GTK_RECENT_SORT_MRU);
    gtk_recent_chooser_set_local_only(chooser, TRUE);
    // Every map has the same icon; the toolkit's icon loading for recent
    // files also keeps memory it never gives back.
    gtk_recent_chooser_set_show_icons(chooser, FALSE);
    GtkRecentFilter *filter = gtk_recent_filter_new();
    gtk_recent_filter_add_pattern(filter, "*.wsm");
    gtk_recent_chooser_set_filter(chooser, filter);
    g_signal_connect(menu, "item-activated", G_CALLBACK(on_recent_activated), nullptr);
    return menu;
}
