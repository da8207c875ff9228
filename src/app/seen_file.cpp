// What is hidden and locked, kept for each map in the user's data folder
// between runs. An object is known in the file by its place: the slot a load
// of the map's file gives it, which is its place among the file's blocks and
// those of the files it includes; and by its type, so that a file changed
// elsewhere since loses a mark rather than gives it to another object.
//
//   # What Wirestead hides and locks in /maps/harbour.wsm ...
//   kinds boxes meshes
//   hidden 12 2
//   locked 40 10
#include "app/seen_file.h"

#include <gtk/gtk.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "world/document.h"
#include "world/map_file.h"
#include "world/visibility.h"

namespace {

const char FOLDER[] = "hidden";
// The words of the kinds in the file; zones and links are the view's
// display toggles, which a map does not keep.
const char *const KIND_WORDS[KIND_COUNT] = {
    "boxes", "pyramids", "bases", "teleporters", nullptr, "mesh-shapes", "meshes",
    "groups", "arcs", "cones", "spheres", "tetras", "included", nullptr,
};
const char *const MARK_WORDS[] = {"hidden", "locked"};
const uint8_t MARKS[] = {MARK_HIDDEN, MARK_LOCKED};

struct kept_state {
    std::string map;          // the map the marks are kept for; "" before its first save
    std::vector<int> places;  // by slot: what a load of its file gives it, -1 for none
    guint due = 0;            // the write a moment after a change
};
kept_state kept;

int place_of(int slot)
{
    return size_t(slot) < kept.places.size() ? kept.places[size_t(slot)] : -1;
}

std::string kept_text()
{
    std::string kinds;
    for (int k = 0; k < KIND_COUNT; k++)
        if (KIND_WORDS[k] && !kind_flag(k))
            kinds += std::string(" ") + KIND_WORDS[k];
    std::string lines;
    char line[64];
    const object_table &objs = doc.objs;
    for (size_t i = 0; i < seen.marks.size(); i++) {
        const map_object *o = objs[i].get();
        int place = place_of(int(i));
        if (!seen.marks[i] || !o || place < 0)
            continue;
        for (size_t m = 0; m < 2; m++)
            if (seen.marks[i] & MARKS[m]) {
                snprintf(line, sizeof line, "%s %d %d\n", MARK_WORDS[m], place, o->type);
                lines += line;
            }
    }
    if (kinds.empty() && lines.empty())
        return "";
    return "# What Wirestead hides and locks in " + kept.map +
           ", each object by its place among the blocks a load of it reads, and its type\n" +
           (kinds.empty() ? "" : "kinds" + kinds + "\n") + lines;
}

void write_kept()
{
    if (kept.map.empty())
        return;
    std::string path = seen_file_path(kept.map);
    std::string text = kept_text();
    if (text.empty()) {
        g_unlink(path.c_str());
        return;
    }
    if (g_mkdir_with_parents(user_data_folder(FOLDER).c_str(), 0700) != 0 ||
        replace_file(path, text) != 0)
        printf("Could not keep what is hidden and locked in %s\n", path.c_str());
}

gboolean on_keep_due(gpointer)
{
    kept.due = 0;
    write_kept();
    return FALSE;
}

// A quit by q ends the program at once: what changed last is kept then.
void keep_at_exit()
{
    static bool registered;
    if (!registered)
        atexit(seen_keep_now);
    registered = true;
}

void read_kinds(const char *words)
{
    std::string list = words;
    for (int k = 0; k < KIND_COUNT; k++)
        if (KIND_WORDS[k] && (" " + list + " ").find(std::string(" ") + KIND_WORDS[k] + " ") !=
                                 std::string::npos)
            kind_flag(k) = 0;
}

// One line of the file; a mark whose object is not there as it was is dropped.
void read_kept_line(const char *line)
{
    if (strncmp(line, "kinds ", 6) == 0) {
        read_kinds(line + 6);
        return;
    }
    char word[16];
    int place = -1, type = -1;
    if (sscanf(line, "%15s %d %d", word, &place, &type) != 3 || place < 0 || place > doc.file_last ||
        place >= MAX_OBJECTS)
        return;
    const object_table &objs = doc.objs;
    const map_object *o = objs[size_t(place)].get();
    for (size_t m = 0; m < 2; m++)
        if (o && o->type == type && strcmp(word, MARK_WORDS[m]) == 0)
            set_mark(place, MARKS[m], true);
}

} // namespace

std::string seen_file_path(const std::string &map)
{
    return map_file_in(FOLDER, map, ".txt");
}

void seen_load(const std::string &path)
{
    seen_forget_map();
    kept.map = path;
    for (int i = 0; i <= doc.file_last; i++)
        kept.places.push_back(i);
    keep_at_exit();
    gchar *text = nullptr;
    if (path.empty() || !g_file_get_contents(seen_file_path(path).c_str(), &text, nullptr, nullptr))
        return;
    for (char *line = strtok(text, "\n"); line; line = strtok(nullptr, "\n"))
        read_kept_line(line);
    g_free(text);
}

void seen_forget_map()
{
    if (kept.due)
        g_source_remove(kept.due);
    kept = kept_state();
    visibility_reset();
}

void seen_keep_soon()
{
    if (!kept.due && !kept.map.empty())
        kept.due = g_timeout_add(500, on_keep_due, nullptr);
}

void seen_keep_now()
{
    if (!kept.due)
        return;
    g_source_remove(kept.due);
    kept.due = 0;
    write_kept();
}

void seen_map_saved(const std::string &path)
{
    // A load of the saved file reads the live objects in slot order, those
    // of included files in their places among them.
    kept.places.assign(size_t(std::max(doc.last + 1, 0)), -1);
    int place = 0;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (doc.objs[size_t(i)] && !doc.objs[size_t(i)]->deleted)
            kept.places[size_t(i)] = place++;
    kept.map = path;
    keep_at_exit();
    // Written at once, as the map is: the marks go with it to its file.
    if (kept.due)
        g_source_remove(kept.due);
    kept.due = 0;
    write_kept();
}
