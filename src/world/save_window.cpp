// Saving from the user's side: the warning on the first save, the FileSave
// window that asks for the file name, and the write once the name is known.
#include <gtk/gtk.h>

#include "wirestead.h"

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

static void file_save_new()
{
    g.file_window = file_save_window = toplevel_new("FileSave");
    gtk_widget_set_usize(g.file_window, 500, 50);
    g_signal_connect(g.file_window, "destroy", G_CALLBACK(on_file_save_destroy), nullptr);

    GtkWidget *vbox = gtk_vbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(g.file_window), vbox);
    GtkWidget *hbox = gtk_hbox_new(FALSE, 20);
    gtk_box_pack_start(GTK_BOX(vbox), hbox, FALSE, FALSE, 0);

    GtkWidget *label = gtk_label_new("Enter File To save your map in:");
    GtkWidget *entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), "/path/to/file/map_file.wsm");
    GtkWidget *button = gtk_button_new_with_label("Save");
    gtk_box_pack_start(GTK_BOX(hbox), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox), entry, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox), button, FALSE, FALSE, 0);

    g_object_set_data(G_OBJECT(button), "file", entry);
    g_signal_connect(button, "clicked", G_CALLBACK(save_clicked), nullptr);
    gtk_widget_show_all(g.file_window);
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
    // A failed write has already said why and kept the old file; the map stays
    // in memory, and the next save asks for a file name again.
    if (!write_map(g.ofname))
        g.have_ofname = 0;
}

void save_clicked(GtkWidget *button, void *)
{
    GtkWidget *entry = GTK_WIDGET(g_object_get_data(G_OBJECT(button), "file"));
    g.ofname = gtk_entry_get_text(GTK_ENTRY(entry));
    printf("(file_Save window)g->ofname = %s\n", g.ofname.c_str());

    GtkWidget *window = gtk_widget_get_toplevel(button);
    gtk_widget_hide_all(window);
    gtk_widget_destroy(window);

    g.have_ofname = 1;
    save_map();
}
