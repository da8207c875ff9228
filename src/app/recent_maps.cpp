// The maps Wirestead opened or saved, noted in the desktop's recent files
// (GTK's), whatever their names.
#include <gtk/gtk.h>

#include "app/app.h"

static const char APP_NAME[] = "Wirestead";

void note_recent_map(const std::string &path)
{
    if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
        return;
    // A path given relative to the folder the program runs in is listed whole.
    gchar *absolute = g_canonicalize_filename(path.c_str(), nullptr);
    gchar *uri = g_filename_to_uri(absolute, nullptr, nullptr);
    if (uri) {
        // Told in full, the manager adds the map at once instead of asking
        // the file system for its type first.
        GtkRecentData data{};
        data.mime_type = const_cast<gchar *>("application/x-wirestead-map");
        data.app_name = const_cast<gchar *>(APP_NAME);
        data.app_exec = const_cast<gchar *>("wirestead -- %f");
        gtk_recent_manager_add_full(gtk_recent_manager_get_default(), uri, &data);
    }
    g_free(uri);
    g_free(absolute);
}

GtkRecentFilter *recent_maps_filter()
{
    // The maps players share have every kind of name: what counts is that
    // Wirestead opened them.
    GtkRecentFilter *filter = gtk_recent_filter_new();
    gtk_recent_filter_add_application(filter, APP_NAME);
    return filter;
}
