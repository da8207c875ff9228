// Recovery copies: the unsaved work that q would drop is written to the
// user's data folder first, and offered when its map is opened again.
#include <gtk/gtk.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <utility>

#include "app/app.h"
#include "world/map_file.h"

namespace {

const long RECOVERY_DAYS = 30;

// Takes ownership of a string GLib allocated: it is copied, then freed, and a null becomes "".
std::string owned(gchar *text)
{
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

bool modified_time(const std::string &path, struct timespec &when)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    when = st.st_mtim;
    return true;
}

// Whole seconds decide and nanoseconds only break a tie. Equal times are not later, so a copy
// stamped exactly like its map is not offered.
bool later(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// A copy is worth offering when it is newer than its map, or the map is gone.
bool newer_copy(const std::string &copy, const std::string &map)
{
    struct timespec copy_time, map_time;
    if (!modified_time(copy, copy_time))
        return false;
    // The order matters: map_time is filled only when the map could be read, and later() runs only
    // then.
    return !modified_time(map, map_time) || later(copy_time, map_time);
}

// Only the Open Recovery Copy button gives true; closing the dialog or pressing Escape counts as
// opening the map itself.
bool take_copy(const std::string &map, const std::string &copy)
{
    std::string name = owned(g_path_get_basename(map.c_str()));
    GtkWidget *dialog = gtk_message_dialog_new(
        GTK_WINDOW(g.main_window), GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_QUESTION,
        GTK_BUTTONS_NONE,
        "A recovery copy of %s holds changes that were not saved, and it is newer than "
        "the file.\n\nOpen the recovery copy?\n\n%s",
        name.c_str(), copy.c_str());
    // A file name is no mnemonic: harbour_edit.wsm keeps its underscore.
    gtk_dialog_add_action_widget(GTK_DIALOG(dialog),
                                 gtk_button_new_with_label(("Open " + name).c_str()),
                                 GTK_RESPONSE_REJECT);
    gtk_dialog_add_button(GTK_DIALOG(dialog), "Open Recovery Copy", GTK_RESPONSE_ACCEPT);
    // A button added as an action widget is not shown by the dialog, unlike one from
    // gtk_dialog_add_button.
    gtk_widget_show_all(gtk_dialog_get_action_area(GTK_DIALOG(dialog)));
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response == GTK_RESPONSE_ACCEPT;
}

// A copy being written by the writer thread.
std::atomic<bool> writing{false};

struct pending_copy {
    std::string path;
    std::string text;
};

// Runs on the writer thread and owns the pending_copy it is handed. The flag is cleared last, so
// whoever waits on it finds the file work finished.
gpointer write_copy(gpointer data)
{
    pending_copy *copy = static_cast<pending_copy *>(data);
    replace_file(copy->path, copy->text);
    delete copy;
    writing = false;
    return nullptr;
}

}  // namespace

std::string user_data_folder(const char *name)
{
    return owned(g_build_filename(g_get_user_data_dir(), "wirestead", name, nullptr));
}

// The hash covers the whole absolute path, so maps of the same name in different folders get
// different files: /a/port.wsm gives port-, 16 hex digits of its own hash, then suffix.
std::string map_file_in(const char *folder, const std::string &map, const char *suffix)
{
    std::string absolute = owned(g_canonicalize_filename(map.c_str(), nullptr));
    std::string hash =
        owned(g_compute_checksum_for_string(G_CHECKSUM_SHA256, absolute.c_str(), -1));
    std::string base = owned(g_path_get_basename(absolute.c_str()));
    if (g_str_has_suffix(base.c_str(), ".wsm"))
        base.resize(base.size() - 4);
    // A map called just ".wsm" has nothing left once its ending is cut.
    if (base.empty() || base == "/" || base == ".")
        base = "map";
    return user_data_folder(folder) + "/" + base + "-" + hash.substr(0, 16) + suffix;
}

std::string recovery_folder()
{
    return user_data_folder("recovery");
}

std::string recovery_path(const std::string &map)
{
    return map_file_in("recovery", map, ".wsm");
}

// Returns the path to open, with from_copy telling which it is. Pruning comes first, so a copy
// past its age is deleted rather than offered.
std::string recovery_offer(const std::string &map, bool &from_copy)
{
    from_copy = false;
    recovery_prune();
    if (map.empty())
        return map;
    std::string copy = recovery_path(map);
    if (!newer_copy(copy, map) || !take_copy(map, copy))
        return map;
    printf("Opening the recovery copy %s\n", copy.c_str());
    from_copy = true;
    return copy;
}

void recovery_remove(const std::string &map)
{
    // A copy still being written would come back after its removal.
    recovery_wait_for_copy();
    if (!map.empty())
        g_unlink(recovery_path(map).c_str());
}

void recovery_prune()
{
    std::string folder = recovery_folder();
    GDir *dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (!dir)
        return;
    // 30 days are 2,592,000 seconds, counted back from now; a copy stamped exactly then is still
    // kept.
    time_t oldest = time(nullptr) - RECOVERY_DAYS * 24 * 60 * 60;
    while (const char *name = g_dir_read_name(dir)) {
        std::string path = folder + "/" + name;
        struct timespec when;
        if (g_str_has_suffix(name, ".wsm") && modified_time(path, when) && when.tv_sec < oldest)
            g_unlink(path.c_str());
    }
    g_dir_close(dir);
}

bool recovery_copy_under_way()
{
    return writing;
}

// One flag serves all copies, so a caller checks recovery_copy_under_way first, as the timer does.
// It is set before the thread starts, so that a wait called straight afterwards cannot miss the
// copy.
void recovery_copy_in_background(const std::string &path, std::string text)
{
    writing = true;
    GThread *thread = g_thread_new("recovery copy", write_copy,
                                   new pending_copy{path, std::move(text)});
    // This drops only the handle: the thread runs on, and its end is known by the flag, not by a
    // join.
    g_thread_unref(thread);
}

// Blocks the calling thread, looking again every millisecond.
void recovery_wait_for_copy()
{
    while (writing)
        g_usleep(1000);
}
