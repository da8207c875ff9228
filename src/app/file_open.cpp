// The FileOpen window, offered when no map was named on the command line and
// again after a map could not be opened: Open (or Return) loads the typed
// path, New Map starts a map of one box saved to it, Browse... fills the entry
// from a file chooser, and Cancel ends the program.
#include <gtk/gtk.h>

#include "app/app.h"
#include "app/seen_file.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"
#include "world/document.h"
#include "world/read_file.h"

// Without this window no map can ever be opened or made, so closing it
// through the window manager or with Cancel ends the program.
static int on_file_open_delete(GtkWidget *, GdkEvent *, void *)
{
    gtk_exit(0);
    return TRUE;
}

static void on_file_open_cancel(GtkWidget *, void *)
{
    gtk_exit(0);
}

// The FileOpen window while it is open: g.file_window is shared with the
// FileSave window.
static GtkWidget *file_open_window;

static void on_file_open_destroy(GtkWidget *window, void *)
{
    if (g.file_window == window)
        g.file_window = nullptr;
    if (file_open_window == window)
        file_open_window = nullptr;
}

static GtkWidget *pack_button(GtkWidget *box, const char *label, GtkWidget *entry,
                              void (*handler)(GtkWidget *, void *))
{
    GtkWidget *button = gtk_button_new_with_label(label);
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
    g_object_set_data(G_OBJECT(button), "file", entry);
    g_signal_connect(button, "clicked", G_CALLBACK(handler), nullptr);
    return button;
}

void file_open_new()
{
    g.file_window = file_open_window = toplevel_new("FileOpen");
    // The least size: the window grows to show every widget it holds.
    gtk_window_set_default_size(GTK_WINDOW(g.file_window), 400, 100);
    g_signal_connect(g.file_window, "delete-event", G_CALLBACK(on_file_open_delete), nullptr);
    g_signal_connect(g.file_window, "destroy", G_CALLBACK(on_file_open_destroy), nullptr);

    GtkWidget *hbox = gtk_hbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(g.file_window), hbox);

    gtk_box_pack_start(GTK_BOX(hbox), gtk_label_new("Enter File:"), FALSE, FALSE, 0);
    GtkWidget *entry = gtk_entry_new();
    // Offered again after a failed open, it shows the path that failed.
    gtk_entry_set_text(GTK_ENTRY(entry),
                       g.fname.empty() ? "/path/to/file/map_file.wsm" : g.fname.c_str());
    gtk_box_pack_start(GTK_BOX(hbox), entry, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox), browse_button_new(entry, false), FALSE, FALSE, 0);
    entry_presses(entry, pack_button(hbox, "Open", entry, on_open_clicked));
    pack_button(hbox, "New Map", entry, on_new_map_clicked);
    pack_button(hbox, "Cancel", entry, on_file_open_cancel);

    gtk_widget_show_all(g.file_window);
}

static std::string entry_text(GtkWidget *button)
{
    GtkWidget *entry = GTK_WIDGET(g_object_get_data(G_OBJECT(button), "file"));
    return gtk_entry_get_text(GTK_ENTRY(entry));
}

static void close_file_window(GtkWidget *button)
{
    GtkWidget *window = gtk_widget_get_toplevel(button);
    gtk_widget_hide_all(window);
    gtk_widget_destroy(window);
}

void file_open_close()
{
    if (file_open_window)
        gtk_widget_destroy(file_open_window);
}

void on_open_clicked(GtkWidget *button, void *)
{
    g.fname = entry_text(button);
    printf("(fopen window)g->fname = %s\n", g.fname.c_str());
    close_file_window(button);
    // The next tick of the state timer loads it.
    g.state = ST_LOAD;
}

void on_new_map_clicked(GtkWidget *button, void *)
{
    g.ofname = entry_text(button);
    g.have_ofname = 1;
    printf("(fopen window)g->ofname = %s\n", g.ofname.c_str());
    close_file_window(button);
    make_new_map();
}

void make_new_map()
{
    printf("Added Object\n");

    forget_shown_map();
    seen_forget_map();
    reset_load_counters();

    new_object();
    map_object &box = *doc.objs[0];
    for (int k = 0; k < 3; k++) {
        box.size[k] = 50;
        box.pos[k] = 0;
    }
    box.rot = 0;

    list_append(0);
    list_window_new();
    g.state = ST_NEW_MAP;
    edit_show_selected();
    undo_clear();
    map_opened("");
    redraw_map();
    problems_after_open();
}
