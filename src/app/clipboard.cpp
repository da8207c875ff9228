// Edit > Cut, Copy, Paste and Paste in Place: the selected objects go to the
// desktop's clipboard as the map text a save writes, and map text from it
// (from this map, another run of the program or any text editor) comes back
// as new objects at the end of the table.
#include <gtk/gtk.h>

#include <cmath>

#include "app/app.h"
#include "app/commit.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "geom/placing.h"
#include "view/view.h"
#include "world/edits.h"
#include "world/keyword_codes.h"
#include "world/map_text.h"
#include "world/selection_set.h"

namespace {

bool have_map()
{
    return g.state >= ST_LOADED;
}

GtkClipboard *desktop_clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// Copies the selection; false when nothing went to the clipboard.
bool copy_selection()
{
    if (!have_map())
        return false;
    std::vector<int> selected = selected_slots();
    std::vector<int> slots = copied_slots(selected);
    if (slots.empty()) {
        status_message(selected.empty()
                           ? "Nothing to copy: no object is selected"
                           : "Nothing copied: a link goes only with the teleporters at both its ends");
        return false;
    }
    std::string text = objects_as_text(slots);
    gtk_clipboard_set_text(desktop_clipboard(), text.data(), int(text.size()));
    std::string said = "Copied " + count_text(slots.size(), "object");
    printf("%s\n", said.c_str());
    status_message(said);
    return true;
}

// ---------------------------------------------------------------- placing a paste

// The middle, in x and y, of the outlines of the objects of slots that have a
// position; false when none has one.
bool outline_middle(const std::vector<int> &slots, double mid[2])
{
    bounds_box all = bounds_empty();
    for (int i : slots) {
        const map_object &o = *doc.objs[i];
        if (placeable(o))
            bounds_add(all, placed_bounds(o));
    }
    if (bounds_is_empty(all))
        return false;
    for (int k = 0; k < 2; k++)
        mid[k] = 0.5 * (double(all.lo[k]) + double(all.hi[k]));
    return std::isfinite(mid[0]) && std::isfinite(mid[1]);
}

// The whole grid steps that bring the middle of the outlines of slots'
// objects under the pointer on the ground; false when none has a position
// or the view cannot say where the pointer is.
bool steps_under_pointer(const std::vector<int> &slots, double by[2])
{
    double at[2], mid[2];
    if (!pointer_ground(at) || !outline_middle(slots, mid))
        return false;
    by[0] = snap_to_grid(at[0] - mid[0]);
    by[1] = snap_to_grid(at[1] - mid[1]);
    return true;
}

// ---------------------------------------------------------------- pasting

// The folder of the map, where the files of pasted include lines are looked for.
std::string map_folder()
{
    std::string path = map_path();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void refuse_paste(const pasted_text &p)
{
    printf("%s\n", p.message.c_str());
    status_message(p.message);
    if (p.table_full)
        message_dialog_run(nullptr, GTK_MESSAGE_WARNING, p.message);
}

// The new slots are noted before they are filled, as New Object notes its
// slot, so that one undo takes the whole paste back.
void paste_as_step(pasted_text &p, bool in_place)
{
    apply_typed_first();
    object_change change;
    change.label = in_place ? "Paste in Place" : "Paste";
    for (size_t k = 0; k < p.objects.size(); k++)
        change.slots.push_back(doc.last + 1 + int(k));
    paste_result r;
    bool moves = false;
    double by[2];
    change.write = [&] {
        r = append_pasted(p);
        moves = !in_place && steps_under_pointer(r.slots, by);
    };
    // The objects with a position move together; the others (links,
    // defines) go along as they are.
    change.edit = [&](size_t k) {
        map_object &o = *doc.objs[change.slots[k]];
        if (!moves || !placeable(o))
            return false;
        const map_object was = o;
        for (int j = 0; j < 2; j++)
            if (by[j] != 0)
                set_moved_value(o, was, TOK_POSITION, j, o.pos[j], double(was.pos[j]) + by[j], by[j]);
        return true;
    };
    change.select = [&r] {
        if (!r.slots.empty())
            select_slots(r.slots, r.slots.back());
    };
    commit_change(change);
    printf("Pasted %s\n", count_text(r.slots.size(), "object").c_str());
    status_message(r.message);
}

void paste_text(const char *text, bool in_place)
{
    if (!have_map())
        return;
    if (!text) {
        status_message("Nothing to paste: the clipboard holds no text");
        return;
    }
    pasted_text p = read_pasted(text, map_folder());
    if (p.refused)
        refuse_paste(p);
    else
        paste_as_step(p, in_place);
}

void on_paste_text(GtkClipboard *, const char *text, void *in_place)
{
    paste_text(text, in_place != nullptr);
}

} // namespace

void cmd_copy()
{
    copy_selection();
}

// Only the map's own objects are cut: those of included files stay selected
// out of it, and the status bar says so once the cut is done.
void cmd_cut()
{
    if (!have_map())
        return;
    std::vector<int> chosen = selected_slots(), own;
    std::string left = read_only_left(chosen, own);
    if (own.empty() && !chosen.empty()) {
        say_read_only(left);
        return;
    }
    if (own.size() != chosen.size())
        select_slots(own, own.back());
    if (copy_selection())
        cmd_delete();
    say_read_only(left);
}

void cmd_paste(bool in_place)
{
    if (!have_map())
        return;
    gtk_clipboard_request_text(desktop_clipboard(), on_paste_text,
                               in_place ? GINT_TO_POINTER(1) : nullptr);
}
