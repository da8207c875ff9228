// A map read into the table, and shown as the map at hand: the load of the
// start and every open in the running program take this way.
#include <gtk/gtk.h>

#include "app/app.h"
#include "app/map_text.h"
#include "app/seen_file.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"
#include "world/include_read.h"
#include "world/read_file.h"
#include "world/selection_set.h"
#include "world/visibility.h"

// A map that cannot be read: the user is told why.
static void tell_open_failed(const std::string &path)
{
    error_dialog_run(nullptr, "Could not open " + path + ":\n" + read_failure_reason(path));
}

// What is no map is not read as one: an empty map would stand for it.
static bool refused_as_no_map(const std::string &path)
{
    std::string text;
    std::string refusal = read_whole_file(path, text) ? map_refusal(text) : "";
    if (refusal.empty())
        return false;
    printf("%s is no map file: %s\n", path.c_str(), refusal.c_str());
    error_dialog_run(nullptr, "Could not open " + path + ":\nThis is no map file: " + refusal + ".");
    return true;
}

bool read_map_into_doc(const std::string &path, bool &from_copy)
{
    from_copy = false;
    // What was set aside in the map shown is kept before it goes.
    seen_keep_now();
    std::string source = recovery_offer(path, from_copy);
    if (refused_as_no_map(source))
        return false;
    // The map shown stays whole until the new one is read.
    map_document shown = std::move(doc);
    doc = map_document();
    if (!read_map_file(source)) {
        doc = std::move(shown);
        tell_open_failed(source);
        return false;
    }
    // A recovery copy stands for the map: its includes are the map's.
    read_included_files(path);
    return true;
}

void forget_shown_map()
{
    picked.primary = 0;
    pick_clear();
    list_forget_rows();
    map_text_forget();
    outside_texts_forget();
}

void show_map_read(const std::string &path, bool from_copy)
{
    forget_shown_map();
    seen_load(path);
    // The map starts with the first object it shows selected.
    while (slot_set_aside(picked.primary))
        picked.primary = picked.primary < doc.last ? picked.primary + 1 : -1;
    for (int i = 0; i <= doc.last; i++)
        list_append(i);
    list_window_new();
    g.state = ST_LOADED;
    // Object Edit shows the object the map starts with selected.
    edit_show_selected();
    undo_clear();
    map_opened(path);
    if (from_copy)
        map_mark_unsaved();
    redraw_map();
    load_warnings_show();
    problems_after_open();
}
