// Unsaved work outlives a crash and a logout: while the map holds changes,
// its recovery copy is written every two minutes (when something changed
// since the last copy), and before the program ends on SIGTERM or SIGHUP.
#include <gtk/gtk.h>
#include <glib-unix.h>
#include <glib/gstdio.h>

#include <atomic>
#include <climits>
#include <csignal>

#include "app/selection.h"
#include "app/app.h"
#include "world/map_file.h"
#include "world/writer.h"

namespace {

const guint RECOVERY_PERIOD_SECONDS = 120;

// The undo state the last copy holds.
long copied_state = LONG_MIN;
// A copy being written by the writer thread.
std::atomic<bool> writing{false};

struct pending_copy {
    std::string path;
    std::string text;
};

gpointer write_copy(gpointer data)
{
    pending_copy *copy = static_cast<pending_copy *>(data);
    replace_file(copy->path, copy->text);
    delete copy;
    writing = false;
    return nullptr;
}

// The map is formatted here, where nothing changes it meanwhile; the file is
// written and flushed to the disk by a thread of its own, so that the window
// waits only for the formatting.
gboolean on_recovery_timer(gpointer)
{
    if (!map_modified() || undo_state() == copied_state || writing)
        return TRUE;
    if (g_mkdir_with_parents(recovery_folder().c_str(), 0700) != 0)
        return TRUE;
    writing = true;
    copied_state = undo_state();
    GThread *thread = g_thread_new("recovery copy", write_copy,
                                   new pending_copy{recovery_path(map_path()), format_map()});
    g_thread_unref(thread);
    return TRUE;
}

// The desktop logging out, or a terminal closed: the copy is written as q
// writes it, then the program ends as the signal would have ended it.
gboolean on_end_signal(gpointer data)
{
    int signal_number = GPOINTER_TO_INT(data);
    recovery_keep();
    fflush(stdout);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    return FALSE;
}

}  // namespace

void recovery_wait_for_copy()
{
    while (writing)
        g_usleep(1000);
}

void recovery_watch_forget()
{
    recovery_wait_for_copy();
    copied_state = LONG_MIN;
}

void recovery_watch_start()
{
    g_timeout_add_seconds(RECOVERY_PERIOD_SECONDS, on_recovery_timer, nullptr);
    for (int signal_number : {SIGTERM, SIGHUP})
        g_unix_signal_add(signal_number, on_end_signal, GINT_TO_POINTER(signal_number));
}
