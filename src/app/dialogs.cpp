// The dialogs that tell the user what went wrong or ask before work is lost,
// and the system's reasons for a map that could not be read or written.
#include <gtk/gtk.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/app.h"
#include "world/document.h"

static GtkWindow *parent_window(GtkWidget *parent)
{
    return GTK_WINDOW(parent ? parent : g.main_window);
}

void message_dialog_run(GtkWidget *parent, int type, const std::string &text)
{
    // The text is shown as it is: passed through "%s", nothing in it is a conversion.
    GtkWidget *dialog =
        gtk_message_dialog_new(parent_window(parent), GTK_DIALOG_DESTROY_WITH_PARENT,
                               GtkMessageType(type), GTK_BUTTONS_CLOSE, "%s", text.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

void error_dialog_run(GtkWidget *parent, const std::string &text)
{
    message_dialog_run(parent, GTK_MESSAGE_ERROR, text);
}

static std::string folder_of(const std::string &path)
{
    gchar *dir = g_path_get_dirname(path.c_str());
    std::string folder = dir;
    g_free(dir);
    return folder;
}

std::string read_failure_reason(const std::string &path)
{
    struct stat st;
    if (path.empty())
        return g_strerror(ENOENT);
    if (stat(path.c_str(), &st) != 0)
        return g_strerror(errno);
    if (S_ISDIR(st.st_mode))
        return g_strerror(EISDIR);
    if (!S_ISREG(st.st_mode))
        return "Not a regular file";
    if (access(path.c_str(), R_OK) != 0)
        return g_strerror(errno);
    return "The file could not be read";
}

// err is what the system said when the save failed, 0 if nothing.
std::string write_failure_reason(const std::string &path, int err)
{
    struct stat st;
    if (path.empty())
        return g_strerror(ENOENT);
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return g_strerror(EISDIR);
        if (!S_ISREG(st.st_mode))
            return "Not a regular file";
        if (access(path.c_str(), W_OK) != 0)
            return g_strerror(errno);
    }
    std::string folder = folder_of(path);
    if (stat(folder.c_str(), &st) != 0)
        return g_strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return g_strerror(ENOTDIR);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return g_strerror(errno);
    return err ? g_strerror(err) : "The file could not be written";
}

void load_warnings_show()
{
    if (doc.load_warnings.empty())
        return;
    std::string text = "Wirestead read " + map_display_name() + " with these warnings:\n";
    for (const std::string &warning : doc.load_warnings)
        text += "\n" + warning;
    message_dialog_run(nullptr, GTK_MESSAGE_WARNING, text);
}

int ask_save_before_close()
{
    GtkWidget *dialog = gtk_message_dialog_new(
        GTK_WINDOW(g.main_window), GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_WARNING,
        GTK_BUTTONS_NONE, "Save changes to %s before closing?", map_display_name().c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Close Without Saving", CLOSE_DISCARD, "Cancel",
                           CLOSE_CANCEL, "Save", CLOSE_SAVE, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), CLOSE_SAVE);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response == CLOSE_SAVE || response == CLOSE_DISCARD ? response : CLOSE_CANCEL;
}

bool ask_replace_file(GtkWidget *parent, const std::string &path)
{
    gchar *name = g_path_get_basename(path.c_str());
    GtkWidget *dialog = gtk_message_dialog_new(
        parent_window(parent), GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_QUESTION,
        GTK_BUTTONS_NONE, "A file named %s already exists. Replace it?", name);
    g_free(name);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", path.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                           "Replace", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response == GTK_RESPONSE_ACCEPT;
}

// The text in a scrolled area of the message dialog, so that the dialog is
// never taller than four fifths of the screen and its Close button stays in
// sight; the dialog and its text are otherwise those of message_dialog_run.
void long_message_run(int type, const std::string &text)
{
    GtkWidget *dialog =
        gtk_message_dialog_new(parent_window(nullptr), GTK_DIALOG_DESTROY_WITH_PARENT,
                               GtkMessageType(type), GTK_BUTTONS_CLOSE, "%s", text.c_str());
    GtkWidget *label = GTK_MESSAGE_DIALOG(dialog)->label;
    GtkWidget *holder = gtk_widget_get_parent(label);
    GtkRequisition natural;
    gtk_widget_size_request(label, &natural);

    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    g_object_ref(label);
    gtk_container_remove(GTK_CONTAINER(holder), label);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scroll), label);
    g_object_unref(label);
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(scroll))), GTK_SHADOW_NONE);
    gtk_box_pack_start(GTK_BOX(holder), scroll, TRUE, TRUE, 0);

    // Room for the button row and the borders below the text.
    int most = gdk_screen_get_height(gdk_screen_get_default()) * 4 / 5 - 120;
    gtk_widget_set_size_request(scroll, natural.width + 24, std::min(natural.height + 8, std::max(most, 100)));
    gtk_widget_show_all(holder);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

void show_about()
{
    gtk_show_about_dialog(parent_window(nullptr), "program-name", "Wirestead", "version",
                          WIRESTEAD_VERSION, "comments",
                          "An editor for the plain-text maps of a 3-D team game", nullptr);
}
