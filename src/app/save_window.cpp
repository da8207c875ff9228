// Saving from the user's side: the warning on the first save, the FileSave
// window that asks for the file name, and the write once the name is known.
// A save that fails says why and offers the FileSave window again.
#include <gtk/gtk.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "app/app.h"
#include "view/view.h"
#include "world/writer.h"

// Whether a and b name the same file (through links or another spelling).
static bool same_file(const std::string &a, const std::string &b)
{
    struct stat sa, sb;
    return !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

static const char save_warning_text[] =
    "Wirestead is not yet stable, to keep your work safe\n I suggest you save as a "
    "seprate map file. \n Use the fallowing dialog to enter your new map\n file name.";

// The FileSave window while it is open. g.file_window is shared with the
// FileOpen window, so it alone cannot tell which of the two is open.
static GtkWidget *file_save_window;

// No reference may outlive the window, however it goes (Save, or closed
// through the window manager).
static void on_file_save_destroy(GtkWidget *window, void *)
{
    if (g.file_window == window)
        g.file_window = nullptr;
    if (file_save_window == window)
        file_save_window = nullptr;
}

// Cancel drops the save, and with it a close or another map that waited for
// the save.
// What waits for the save the user chose before another map comes.
static std::function<void()> after_save;

static void on_file_save_cancel(GtkWidget *button, void *)
{
    g.close_after_save = 0;
    after_save = nullptr;
    gtk_widget_destroy(gtk_widget_get_toplevel(button));
}

static int on_file_save_delete(GtkWidget *window, GdkEvent *, void *)
{
    on_file_save_cancel(window, nullptr);
    return TRUE;
}

// The path the window starts with: the one the map is saved to or was read
// from, the placeholder for a map that has none.
static const char *start_path()
{
    if (!g.ofname.empty())
        return g.ofname.c_str();
    return g.fname.empty() ? "/path/to/file/map_file.wsm" : g.fname.c_str();
}

static GtkWidget *pack(GtkWidget *box, GtkWidget *widget)
{
    gtk_box_pack_start(GTK_BOX(box), widget, FALSE, FALSE, 0);
    return widget;
}

static void file_save_new()
{
    g.file_window = file_save_window = toplevel_new("FileSave");
    // The least size: the window grows to show every widget it holds.
    gtk_window_set_default_size(GTK_WINDOW(g.file_window), 500, 50);
    g_signal_connect(g.file_window, "destroy", G_CALLBACK(on_file_save_destroy), nullptr);
    g_signal_connect(g.file_window, "delete-event", G_CALLBACK(on_file_save_delete), nullptr);

    GtkWidget *vbox = gtk_vbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(g.file_window), vbox);
    GtkWidget *hbox = gtk_hbox_new(FALSE, 20);
    gtk_box_pack_start(GTK_BOX(vbox), hbox, FALSE, FALSE, 0);

    pack(hbox, gtk_label_new("Enter File To save your map in:"));
    GtkWidget *entry = pack(hbox, gtk_entry_new());
    gtk_entry_set_text(GTK_ENTRY(entry), start_path());
    pack(hbox, browse_button_new(entry, true));
    GtkWidget *button = pack(hbox, gtk_button_new_with_label("Save"));
    GtkWidget *cancel = pack(hbox, gtk_button_new_with_label("Cancel"));

    g_object_set_data(G_OBJECT(button), "file", entry);
    g_signal_connect(button, "clicked", G_CALLBACK(save_clicked), nullptr);
    g_signal_connect(cancel, "clicked", G_CALLBACK(on_file_save_cancel), nullptr);
    entry_presses(entry, button);
    gtk_widget_show_all(g.file_window);
}

// The write has printed its line and kept the old file; the map stays in
// memory with its unsaved mark, and the FileSave window is offered again.
static void save_failed(int err)
{
    std::string path = g.ofname;
    g.have_ofname = 0;
    error_dialog_run(nullptr, "Could not save the map to " + path + ":\n" +
                                  write_failure_reason(path, err));
    if (file_save_window)
        gtk_window_present(GTK_WINDOW(file_save_window));
    else
        file_save_new();
}

void save_map()
{
    if (!g.have_ofname) {
        warning_dialog_run(save_warning_text);
        // A second s while the FileSave window is still open brings that
        // window forward instead of opening another one beside it.
        if (file_save_window)
            gtk_window_present(GTK_WINDOW(file_save_window));
        else
            file_save_new();
        return;
    }
    std::vector<int> closed;
    if (!write_map(g.ofname, &closed)) {
        save_failed(errno);
        return;
    }
    map_saved(g.ofname);
    // The one change a save makes of its own: the game refuses a block left open.
    if (!closed.empty())
        status_message("The block left open at the end of the file (line " +
                       std::to_string(closed.front()) + ") is closed in the saved map");
    if (g.close_after_save)
        gtk_exit(0);
    std::function<void()> then = std::move(after_save);
    after_save = nullptr;
    if (then)
        then();
}

void save_map_then(std::function<void()> then)
{
    after_save = std::move(then);
    save_map();
}

void save_window_close()
{
    if (file_save_window)
        gtk_widget_destroy(file_save_window);
}

// A typed path naming a file other than the map's own replaces it only
// once the user says so.
static bool may_write_over(GtkWidget *entry, const std::string &path)
{
    if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) || replace_confirmed(entry, path))
        return true;
    if (same_file(path, map_path()))
        return true;
    return ask_replace_file(gtk_widget_get_toplevel(entry), path);
}

void save_clicked(GtkWidget *button, void *)
{
    GtkWidget *entry = GTK_WIDGET(g_object_get_data(G_OBJECT(button), "file"));
    std::string path = gtk_entry_get_text(GTK_ENTRY(entry));
    if (!may_write_over(entry, path))
        return;
    g.ofname = path;
    printf("(file_Save window)g->ofname = %s\n", g.ofname.c_str());

    GtkWidget *window = gtk_widget_get_toplevel(button);
    gtk_widget_hide_all(window);
    gtk_widget_destroy(window);

    g.have_ofname = 1;
    save_map();
}

void save_map_as()
{
    if (g.state < ST_LOADED)
        return;
    if (file_save_window)
        gtk_window_present(GTK_WINDOW(file_save_window));
    else
        file_save_new();
}
