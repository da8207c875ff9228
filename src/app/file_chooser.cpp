// What the FileOpen and FileSave windows share beyond their typed entry: a
// "Browse..." button that fills the entry from a file chooser, and Return in
// the entry doing what the window's main button does.
#include <gtk/gtk.h>

#include "app/app.h"

// The chooser takes over the new filter's floating reference, so the returned pointer is borrowed:
// it serves to make the filter current and must not be unreferenced.
static GtkFileFilter *add_filter(GtkWidget *chooser, const char *name, const char *pattern)
{
    GtkFileFilter *filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    gtk_file_filter_add_pattern(filter, pattern);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    return filter;
}

// An empty path leaves the chooser as it was.
void chooser_start_at(GtkWidget *chooser, const std::string &path, bool saving)
{
    if (path.empty())
        return;
    // A relative path is taken from the working directory: maps/a.wsm typed in /tmp gives the
    // folder /tmp/maps and the base name a.wsm.
    gchar *absolute = g_canonicalize_filename(path.c_str(), nullptr);
    gchar *folder = g_path_get_dirname(absolute);
    gchar *base = g_path_get_basename(absolute);
    if (g_file_test(folder, G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder);
    // A save may name a file that does not exist yet, so the name alone is filled in; an open
    // selects the file only if it is there.
    if (saving)
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), base);
    else if (g_file_test(absolute, G_FILE_TEST_IS_REGULAR))
        gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), absolute);
    g_free(base);
    g_free(folder);
    g_free(absolute);
}

// The caller runs the dialog and destroys it.
GtkWidget *map_chooser_new(GtkWidget *parent, bool saving)
{
    GtkWidget *chooser = gtk_file_chooser_dialog_new(
        saving ? "Save Map As" : "Open Map", GTK_WINDOW(parent),
        saving ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL,
        GTK_RESPONSE_CANCEL, saving ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT,
        nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    // When saving, an accepted response thus means that the user agreed to replace an existing
    // file.
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), saving);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
    add_filter(chooser, "Map files (*.wsm)", "*.wsm");
    // The maps players share have every kind of name: all are shown first.
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), add_filter(chooser, "All files", "*"));
    return chooser;
}

static void on_browse_clicked(GtkWidget *button, void *)
{
    GtkWidget *entry = GTK_WIDGET(g_object_get_data(G_OBJECT(button), "file"));
    bool saving = g_object_get_data(G_OBJECT(button), "saving") != nullptr;
    GtkWidget *chooser = map_chooser_new(gtk_widget_get_toplevel(button), saving);
    chooser_start_at(chooser, gtk_entry_get_text(GTK_ENTRY(entry)), saving);
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar *path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        // Without a file name the entry and its earlier confirmation stay as they were.
        if (path) {
            gtk_entry_set_text(GTK_ENTRY(entry), path);
            // The chooser has asked already whether to replace it.
            g_object_set_data_full(G_OBJECT(entry), "confirmed", g_strdup(path), g_free);
        }
        g_free(path);
    }
    gtk_widget_destroy(chooser);
    // Return then does what the window is for, not Browse... again.
    gtk_widget_grab_focus(entry);
}

// The comparison is of exact text: after /tmp/a.wsm was chosen, an entry edited to /tmp/b.wsm is
// no longer confirmed, nor is another spelling of the same file. An entry never filled by the
// chooser has no mark and gives false.
bool replace_confirmed(GtkWidget *entry, const std::string &path)
{
    const char *confirmed = static_cast<const char *>(g_object_get_data(G_OBJECT(entry), "confirmed"));
    return confirmed && path == confirmed;
}

// The button keeps a plain pointer to the entry, without a reference, so the entry must live as
// long as the button can be clicked.
GtkWidget *browse_button_new(GtkWidget *entry, bool saving)
{
    GtkWidget *button = gtk_button_new_with_label("Browse...");
    g_object_set_data(G_OBJECT(button), "file", entry);
    if (saving)
        g_object_set_data(G_OBJECT(button), "saving", GINT_TO_POINTER(1));
    g_signal_connect(button, "clicked", G_CALLBACK(on_browse_clicked), nullptr);
    return button;
}

static void on_entry_activate(GtkWidget *entry, void *)
{
    GtkWidget *button = GTK_WIDGET(g_object_get_data(G_OBJECT(entry), "presses"));
    // This emits the button's own clicked signal, so its handler runs just as for a mouse click.
    gtk_button_clicked(GTK_BUTTON(button));
}

// Call it once for an entry: a second call would replace the button but connect the handler again,
// and Return would then press the new button twice.
void entry_presses(GtkWidget *entry, GtkWidget *button)
{
    g_object_set_data(G_OBJECT(entry), "presses", button);
    g_signal_connect(entry, "activate", G_CALLBACK(on_entry_activate), nullptr);
}
