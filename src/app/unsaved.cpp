// Whether the map holds changes its file does not, and the main window's
// title that names the map and marks them.
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "app/seen_file.h"
#include "world/change_notice.h"

namespace {

// The file the map was read from or last saved to; empty for a new map.
std::string map_file;
// The undo state at the last save or load; -1 when no state of the undo
// steps is what the file holds.
long saved_state = 0;
std::vector<void (*)(const std::string &)> file_listeners;

void tell_map_file(const std::string &path)
{
    for (auto *listener : file_listeners)
        listener(path);
}

std::string base_name(const std::string &path)
{
    gchar *base = g_path_get_basename(path.c_str());
    std::string name = base;
    g_free(base);
    return name;
}

void update_title()
{
    if (g.main_window)
        gtk_window_set_title(GTK_WINDOW(g.main_window), window_title().c_str());
}

// Every step done, undone or redone may bring the map to its saved state or
// take it away from it.
void on_steps_moved(const map_change &change)
{
    if (change.steps)
        update_title();
}

}  // namespace

void map_opened(const std::string &path)
{
    listen_to_changes(on_steps_moved);
    note_recent_map(path);
    map_file = path;
    saved_state = undo_state();
    update_title();
    tell_map_file(path);
}

void map_saved(const std::string &path)
{
    note_recent_map(path);
    // The work is in a file now: its recovery copies are no longer needed.
    recovery_remove(map_path());
    recovery_remove(path);
    seen_map_saved(path);
    map_file = path;
    saved_state = undo_state();
    update_title();
    tell_map_file(path);
}

void map_mark_unsaved()
{
    saved_state = -1;
    update_title();
}

bool map_modified()
{
    return g.state >= ST_LOADED && undo_state() != saved_state;
}

std::string map_display_name()
{
    return map_file.empty() ? "Untitled" : base_name(map_file);
}

std::string map_path()
{
    if (!map_file.empty())
        return map_file;
    return g.have_ofname ? g.ofname : g.fname;
}

void listen_to_map_file(void (*listener)(const std::string &path))
{
    if (std::find(file_listeners.begin(), file_listeners.end(), listener) == file_listeners.end())
        file_listeners.push_back(listener);
}

std::string window_title()
{
    if (g.state < ST_LOADED)
        return "Wirestead";
    return (map_modified() ? "*" : "") + map_display_name() + " - Wirestead";
}
