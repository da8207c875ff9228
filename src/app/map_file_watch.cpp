// The map's own file, watched while it is open: another program that saves
// it is told from the editor's own saves by what the file holds, which is
// known from every open and save. A map without unsaved changes reads the
// file again at once; one with unsaved changes asks first.
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/map_text.h"
#include "view/view.h"
#include "world/document.h"

namespace {

struct watched_file {
    std::string path;  // "" while no file is watched
    struct stat seen = {};
    size_t known = 0;  // the hash of what the file held when last read or saved
    bool asking = false;
    guint watch = 0;
};
watched_file watched;

const int LOOK_EVERY_MS = 500;

size_t hash_of(const std::string &text)
{
    return std::hash<std::string_view>()(text);
}

bool same_stat(const struct stat &a, const struct stat &b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// true: take the file's text; false: keep the map as it is here.
bool ask_take_file()
{
    GtkWidget *dialog = gtk_message_dialog_new(
        GTK_WINDOW(g.main_window), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
        "%s was changed on disk by another program.", map_display_name().c_str());
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog), "%s",
        "The map here has unsaved changes. Take the file's text in their place (as one undo step: "
        "undo gives them back), or keep the map as it is here?");
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Keep This Map", GTK_RESPONSE_CANCEL,
                           "_Take the File's Text", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response == GTK_RESPONSE_ACCEPT;
}

void changed_on_disk(const std::string &text)
{
    if (!map_modified()) {
        reload_map_text(watched.path, text);
        return;
    }
    watched.asking = true;
    bool take = ask_take_file();
    watched.asking = false;
    if (take) {
        reload_map_text(watched.path, text);
        return;
    }
    std::string said = "Kept the map as it is here: " + map_display_name() +
                       " on disk holds another text now, which the next save replaces";
    printf("%s\n", said.c_str());
    status_message(said);
}

gboolean on_look(gpointer)
{
    map_file_look();
    return TRUE;
}

}  // namespace

void map_file_follow(const std::string &path)
{
    watched.path = path;
    std::string text;
    if (path.empty() || stat(path.c_str(), &watched.seen) != 0 || !read_whole_file(path, text)) {
        watched.path.clear();
        return;
    }
    watched.known = hash_of(text);
    if (!watched.watch)
        watched.watch = g_timeout_add(LOOK_EVERY_MS, on_look, nullptr);
}

bool read_if_changed(const std::string &path, struct stat &seen, std::string &text)
{
    struct stat now;
    if (stat(path.c_str(), &now) != 0 || same_stat(now, seen))
        return false;
    // Gone for a moment (a program that writes a new file and renames it):
    // looked at again next time.
    if (!read_whole_file(path, text))
        return false;
    seen = now;
    return true;
}

void map_file_look()
{
    // Not while a dialog waits for the user, nor before a map is shown.
    if (watched.path.empty() || watched.asking || gtk_grab_get_current() || g.state < ST_LOADED)
        return;
    std::string text;
    if (!read_if_changed(watched.path, watched.seen, text))
        return;
    size_t hash = hash_of(text);
    if (hash == watched.known)
        return;
    watched.known = hash;
    changed_on_disk(text);
}
