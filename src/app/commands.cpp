// The object commands of the Object Edit window's buttons: New Object, Delete,
// Duplicate and the two mirrored duplicates (Apply has a file of its own).
#include <gtk/gtk.h>

#include "app/app.h"
#include "app/commit.h"
#include "app/delete_objects.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"
#include "world/edits.h"
#include "world/keyword_codes.h"
#include "world/selection_set.h"

// New objects need free slots after last; the table never grows.
static void table_full_for(int n)
{
    if (n == 1)
        printf("The map already holds %i objects: no object added\n", MAX_OBJECTS);
    else
        printf("The map holds %i objects and has room for %i more: no object added\n",
               doc.last + 1, MAX_OBJECTS - 1 - doc.last);
}

static bool table_full()
{
    if (doc.last < MAX_OBJECTS - 1)
        return false;
    table_full_for(1);
    return true;
}

void cmd_new_object()
{
    if (!map_loaded() || table_full())
        return;
    printf("Added Object\n");
    int slot = doc.last + 1;
    object_change change;
    change.label = "New Object";
    change.slots = {slot};
    change.write = [] {
        doc.last++;
        new_object();
    };
    change.select = [slot] { select_object(slot); };
    commit_change(change);
}

void cmd_delete()
{
    std::vector<int> slots = map_loaded() ? selected_slots() : std::vector<int>();
    if (slots.empty()) {
        // Nothing to mark; the list still says when it is empty. A map without
        // objects says first that Delete ran.
        if (map_loaded())
            printf("Deleted Object\n");
        list_remove(picked.primary);
        return;
    }
    // Said once the selection has moved on, which would clear it.
    std::vector<int> chosen = slots;
    std::string left = read_only_left(chosen, slots);
    if (slots.empty()) {
        say_read_only(left);
        return;
    }
    // The list's next row is shown in place of one object; after several,
    // nothing is selected. With no row left, Object Edit shows nothing
    // rather than what is gone.
    int next = slots.size() == 1 ? list_neighbour(slots[0]) : -1;
    object_change change;
    change.label = "Delete";
    change.slots = slots_deleted_with(slots);
    change.said = "Deleted Object";
    change.rows_aside = true;
    change.write = [&change] {
        // The object keeps its slot and its values; only the mark changes.
        for (int i : change.slots)
            doc.objs[i]->deleted = 1;
    };
    change.select = [next] {
        if (next >= 0 && doc.objs[next] && !doc.objs[next]->deleted)
            select_object(next);
        else
            select_nothing();
    };
    commit_change(change);
    say_read_only(left);
}

// Copies of the selected objects in the next slots, with pos[axis] negated
// when axis is 0 or 1; the copies are listed and become the selection.
static void duplicate(int axis)
{
    std::vector<int> sources = map_loaded() ? selected_slots() : std::vector<int>();
    if (sources.empty())
        return;
    if (doc.last + int(sources.size()) > MAX_OBJECTS - 1) {
        table_full_for(int(sources.size()));
        return;
    }
    const char *const labels[] = {"Duplicate", "Duplicate Across X", "Duplicate Across Y"};
    object_change change;
    change.label = labels[axis + 1];
    for (size_t k = 0; k < sources.size(); k++)
        change.slots.push_back(doc.last + 1 + int(k));
    change.write = [&sources] {
        for (int source : sources) {
            printf("Duplicated Object\n");
            doc.last++;
            new_object();
            *doc.objs[doc.last] = *doc.objs[source];
            // A copy of a deleted object is one the user wants: listed, drawn and saved.
            doc.objs[doc.last]->deleted = 0;
            doc.objs[doc.last]->included = 0;  // the map's own, even of an included object
            // A copy of the block's lines: what stood before the block stays with it.
            doc.objs[doc.last]->before = text_piece();
        }
    };
    if (axis >= 0)
        change.edit = [&change, axis](size_t k) {
            map_object &o = *doc.objs[change.slots[k]];
            const map_object was = o;
            set_moved_value(o, was, TOK_POSITION, axis, o.pos[axis], -double(was.pos[axis]), 0);
            return true;
        };
    change.select = [&change] {
        if (change.slots.size() == 1)
            select_object(change.slots[0]);
        else
            select_slots(change.slots, change.slots.back());
    };
    std::string refused = commit_change(change);
    if (!refused.empty())
        status_message(refused);
}

void cmd_duplicate()
{
    duplicate(-1);
}

void cmd_duplicate_x()
{
    duplicate(0);
}

void cmd_duplicate_y()
{
    duplicate(1);
}
