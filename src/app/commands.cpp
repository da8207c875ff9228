// The object commands of the Object Edit window's buttons: New Object, Delete,
// Duplicate, the two mirrored duplicates, and Apply.
#include <gtk/gtk.h>

#include "wirestead.h"
#include "view/view.h"

// The commands act only on a loaded or made map.
static bool have_map()
{
    return g.state >= ST_LOADED;
}

static bool have_selected()
{
    return have_map() && g.selected >= 0 && g.selected < MAX_OBJECTS && doc.objs[g.selected];
}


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
    if (!have_map() || table_full())
        return;
    printf("Added Object\n");
    undo_begin("New Object");
    undo_note(doc.last + 1);
    doc.last++;
    new_object();
    list_append(doc.last);
    select_object(doc.last);
    undo_commit();
}

void cmd_delete()
{
    std::vector<int> slots = have_map() ? selected_slots() : std::vector<int>();
    if (slots.empty()) {
        // Nothing to mark; the list still says when it is empty. A map without
        // objects says first that Delete ran.
        if (have_map())
            printf("Deleted Object\n");
        list_remove(g.selected);
        return;
    }
    // Said once the selection has moved on, which would clear it.
    std::vector<int> chosen = slots;
    std::string left = read_only_left(chosen, slots);
    if (slots.empty()) {
        say_read_only(left);
        return;
    }
    undo_begin("Delete");
    // The list's next row is shown in place of one object; after several,
    // nothing is selected. With no row left, Object Edit shows nothing
    // rather than what is gone.
    int next = slots.size() == 1 ? list_neighbour(slots[0]) : -1;
    delete_objects(slots);
    if (next >= 0 && doc.objs[next] && !doc.objs[next]->deleted)
        select_object(next);
    else
        select_nothing();
    undo_commit();
    say_read_only(left);
}

// Copies of the selected objects in the next slots, with pos[axis] negated
// when axis is 0 or 1; the copies are listed and become the selection.
static void duplicate(int axis)
{
    std::vector<int> sources = have_map() ? selected_slots() : std::vector<int>();
    if (sources.empty())
        return;
    if (doc.last + int(sources.size()) > MAX_OBJECTS - 1) {
        table_full_for(int(sources.size()));
        return;
    }
    const char *const labels[] = {"Duplicate", "Duplicate Across X", "Duplicate Across Y"};
    undo_begin(labels[axis + 1]);
    std::vector<int> copies;
    std::string refused;
    for (int source : sources) {
        printf("Duplicated Object\n");
        undo_note(doc.last + 1);
        doc.last++;
        new_object();
        *doc.objs[doc.last] = *doc.objs[source];
        // A copy of a deleted object is one the user wants: listed, drawn and saved.
        doc.objs[doc.last]->deleted = 0;
        doc.objs[doc.last]->included = 0;  // the map's own, even of an included object
        if (axis >= 0) {
            doc.objs[doc.last]->pos[axis] *= -1;
            std::string why = note_edits(*doc.objs[source], *doc.objs[doc.last]);
            if (refused.empty())
                refused = why;
        }
        list_append(doc.last);
        copies.push_back(doc.last);
    }
    if (copies.size() == 1)
        select_object(copies[0]);
    else
        select_slots(copies, copies.back());
    undo_commit();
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

// Only the fields the user changed go to every selected object: the others
// keep each object's own values.
// What a kept block could not take is said once the selection is shown
// again; the first reason stands for all.
static std::string apply_to_all(const std::vector<int> &slots)
{
    std::string refused;
    for (int i : slots) {
        undo_note(i);
        map_object before = *doc.objs[i];
        edit_read_changed(i);
        std::string why = note_edits(before, *doc.objs[i]);
        if (refused.empty())
            refused = why;
        list_update(i);
    }
    redraw_map();
    return refused;
}

// The fields of Object Edit back into the selected object, as one undo step;
// committing it marks the map changed.
void cmd_apply()
{
    // Without an object there is nothing to write into and the list's message
    // tells the user so; once a map is loaded or made (even one without
    // objects) Apply first says that it ran.
    if (have_map())
        printf("Applyed Changes\n");
    if (!have_selected()) {
        list_update(g.selected);
        return;
    }
    // Fields never filled from the object would write their start values
    // (the bottom of each range) over every value it has.
    if (!edit_shows(g.selected)) {
        printf("No object is shown in Object Edit: nothing to apply\n");
        return;
    }
    std::vector<int> chosen = selected_slots();
    std::vector<int> slots = refuse_read_only(chosen);
    if (slots.empty()) {
        // The fields show the object again: what was typed is not its own.
        edit_show_selected();
        return;
    }
    undo_begin("Apply");
    std::string refused;
    if (chosen.size() > 1) {
        refused = apply_to_all(slots);
    } else {
        undo_note(g.selected);
        map_object before = *doc.objs[g.selected];
        edit_read(g.selected);
        refused = note_edits(before, *doc.objs[g.selected]);
        redraw_map();
        list_update(g.selected);
    }
    edit_show_selected();
    undo_commit();
    if (!refused.empty())
        status_message(refused);
}
