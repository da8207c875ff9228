// Other maps in this window, in place of the map at hand once its unsaved
// changes are dealt with as the user says: New Map, Open... and Open Recent,
// which lists the last nine maps Wirestead opened or saved, whatever their
// names (GTK's recent files, those Wirestead noted).
#include <gtk/gtk.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/seen_file.h"
#include "view/view.h"

namespace {

const int RECENT_MAPS = 9;

// The map's unsaved changes saved, dropped or none: then runs; the user's
// Cancel drops it. A first save asks for a file name: then waits for it.
void when_changes_dealt_with(std::function<void()> then)
{
    if (!map_modified()) {
        then();
        return;
    }
    switch (ask_save_before_close()) {
    case CLOSE_DISCARD:
        then();
        break;
    case CLOSE_SAVE:
        save_map_then(std::move(then));
        break;
    default:
        break;
    }
}

// A drag or a rectangle under way belongs to the map at hand.
void stop_what_is_under_way()
{
    if (place_dragging())
        place_drag_cancel();
    if (rect_selecting())
        rect_select_cancel();
    save_window_close();
}

// The next map starts as a start shows one: the one 3-D view, unturned, and
// nothing in the status bar of the map before.
void start_view()
{
    if (four_panes())
        panes_toggle();
    plan_view_leave();
    camera.xform = transform_identity();
    view_init();
    if (view.drawing_area && GTK_WIDGET_REALIZED(view.drawing_area))
        view_set_window(view.drawing_area->allocation.width, view.drawing_area->allocation.height);
    status_message("");
    recovery_watch_forget();
}

void open_here(const std::string &path)
{
    stop_what_is_under_way();
    bool from_copy = false;
    if (!read_map_into_doc(path, from_copy))
        return;
    file_open_close();
    start_view();
    g.fname = path;
    g.ofname.clear();
    g.have_ofname = 0;
    show_map_read(path, from_copy);
}

void new_map_here()
{
    stop_what_is_under_way();
    seen_keep_now();
    doc = map_document();
    file_open_close();
    start_view();
    // Its first save asks for a file name.
    g.fname.clear();
    g.ofname.clear();
    g.have_ofname = 0;
    make_new_map();
}

void choose_and_open()
{
    GtkWidget *chooser = map_chooser_new(g.main_window, false);
    chooser_start_at(chooser, map_path(), false);
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar *chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        path = chosen ? chosen : "";
        g_free(chosen);
    }
    gtk_widget_destroy(chooser);
    if (!path.empty())
        open_here(path);
}

void on_recent_activated(GtkRecentChooser *chooser, void *)
{
    gchar *uri = gtk_recent_chooser_get_current_uri(chooser);
    gchar *path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (path)
        open_map_in_place(path);
    g_free(path);
    g_free(uri);
}

}  // namespace

void open_map_in_place(const std::string &path)
{
    when_changes_dealt_with([path] { open_here(path); });
}

void new_map_in_place()
{
    when_changes_dealt_with(new_map_here);
}

void open_in_place()
{
    when_changes_dealt_with(choose_and_open);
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
    gtk_recent_chooser_set_filter(chooser, recent_maps_filter());
    g_signal_connect(menu, "item-activated", G_CALLBACK(on_recent_activated), nullptr);
    return menu;
}
