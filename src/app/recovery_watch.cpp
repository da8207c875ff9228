// Unsaved work outlives a crash and a logout: while the map holds changes,
// its recovery copy is written every two minutes (when something changed
// since the last copy), and before the program ends on q, SIGTERM or SIGHUP.
#include <gtk/gtk.h>
#include <glib-unix.h>
#include <glib/gstdio.h>

#include <climits>
#include <csignal>

#include "app/app.h"
#include "app/map_text.h"
#include "world/map_file.h"
#include "world/writer.h"

namespace {

const guint RECOVERY_PERIOD_SECONDS = 120;

// The undo state the last copy holds.
long copied_state = LONG_MIN;
// The map is formatted here, where nothing changes it meanwhile; the file is
// written and flushed to the disk by a thread of its own, so that the window
// waits only for the formatting.
gboolean on_recovery_timer(gpointer)
{
    if (!map_modified() || undo_state() == copied_state || recovery_copy_under_way())
        return TRUE;
    if (g_mkdir_with_parents(recovery_folder().c_str(), 0700) != 0)
        return TRUE;
    copied_state = undo_state();
    recovery_copy_in_background(recovery_path(map_path()), format_map());
    return TRUE;
}

// The desktop logging out, or a terminal closed: the copy is written as q
// writes it, then the program ends as the signal would have ended it.
gboolean on_end_signal(gpointer data)
{
    int signal_number = GPOINTER_TO_INT(data);
    recovery_keep();
    // The signal's own end runs no exit handler.
    outside_texts_remove();
    fflush(stdout);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    return FALSE;
}

}  // namespace

void recovery_keep()
{
    recovery_wait_for_copy();
    if (!map_modified())
        return;
    std::string copy = recovery_path(map_path());
    recovery_prune();
    if (g_mkdir_with_parents(recovery_folder().c_str(), 0700) != 0 || !write_map(copy)) {
        printf("Unsaved changes lost: no recovery copy could be written to %s\n",
               copy.c_str());
        return;
    }
    printf("Unsaved changes kept in the recovery copy %s\n", copy.c_str());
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
