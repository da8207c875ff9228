// The Object List's operations: listing an object, rewriting, selecting and
// removing its row, each found by the object's index. The rows themselves are
// the list model's (list_model.cpp), which makes every cell from the object.
#include <gtk/gtk.h>

#include "list/list.h"
#include "world/change_notice.h"
#include "world/document.h"
#include "world/kept_block.h"

static void follow_change(const map_change &change);

void list_store_new()
{
    listbox.store = object_list_new();
    listen_to_changes(follow_change);
}

// Gives the texts that the map does not carry their shown values. This changes
// the object itself: the editor and the writer see the same texts.
static void prepare_object(map_object &o)
{
    // A kept block shows the name its lines give it (a group the define
    // it places), which stays in its lines.
    if (!o.name_from_map) {
        std::string kept = kept_block_name(o);
        o.name = kept.empty() ? type_word(o.type) : kept;
    }
    if (!o.has_phydrv)
        o.phydrv = "None";
    if (!o.has_matref)
        o.matref = "None";
    if (!o.has_zoneflag)
        o.zoneflag = "None";
    if (!o.has_flag)
        o.flag = "None";
    if (!o.has_death)
        o.death = "None";
}

void prepare_record(map_object &o)
{
    prepare_object(o);
}

static bool have_object(int i)
{
    return i >= 0 && i < MAX_OBJECTS && doc.objs[i];
}

// An object has one row at most: listing a listed object again changes nothing.
void list_append(int i)
{
    if (!listbox.store || !have_object(i))
        return;
    prepare_object(*doc.objs[i]);
    object_list_insert(listbox.store, i);
}

void list_restore(int i)
{
    if (listbox.store && have_object(i))
        object_list_insert(listbox.store, i);
}

// Whether the list has a row; false (after the message) when it is empty.
static bool have_rows()
{
    if (listbox.store && object_list_rows(listbox.store) > 0)
        return true;
    printf("Error no entrys in list yet.\n");
    return false;
}

void prepare_for_row(int i, bool new_row)
{
    GtkTreeIter iter;
    if (listbox.store && have_object(i) && (new_row || object_list_iter(listbox.store, i, &iter)))
        prepare_object(*doc.objs[i]);
}

// Rewrites object i's row, its shown texts given first when prepare says so.
static void rewrite_row(int i, bool prepare)
{
    GtkTreeIter iter;
    if (!have_rows() || !have_object(i) || !object_list_iter(listbox.store, i, &iter))
        return;
    if (prepare)
        prepare_object(*doc.objs[i]);
    printf("Replacing %i with new values\n", i);
    object_list_changed(listbox.store, i);
}

void list_update(int i)
{
    rewrite_row(i, true);
}

// Only the list's part of a selection (select_object does the rest): the row
// is selected in the view and scrolled into sight, a search that hides it
// cleared first. The row the user has just chosen is selected already, and
// says nothing.
void list_select(int i)
{
    GtkTreeIter iter;
    if (list_row_chosen(i) || !have_rows() || !object_list_iter(listbox.store, i, &iter))
        return;
    if (listbox.selection && list_view_select(i))
        list_view_scroll_to(i);
    printf("Selected id => %i\n", i);
}

// The primary object's row comes into sight.
void list_select_set(const std::vector<int> &slots, int primary)
{
    if (list_choosing_set() || !have_rows())
        return;
    if (listbox.selection) {
        list_view_select_set(slots);
        list_view_scroll_to(primary);
    }
    if (slots.empty())
        printf("Selected no object\n");
    else
        printf("Selected %zu objects, id => %i\n", slots.size(), primary);
}

// A row removed under the selection changes the view's selection: that is
// the program's change, not the user's choice, and whoever removed the row
// selects what comes next.
void list_remove(int i)
{
    if (!have_rows())
        return;
    if (listbox.selection)
        g_signal_handler_block(listbox.selection, listbox.choice_handler);
    bool removed = object_list_remove(listbox.store, i);
    if (listbox.selection)
        g_signal_handler_unblock(listbox.selection, listbox.choice_handler);
    if (removed)
        printf("Removed object %i\n", i);
}

// A row follows its object: rewritten while it lives (the change gave it its
// shown texts), listed when it comes to life (new, or its delete undone), and
// gone once it is deleted or its slot emptied (an undone New Object).
static void follow_row(const changed_slot &c)
{
    const map_object *o = have_object(c.slot) ? doc.objs[c.slot].get() : nullptr;
    if (o && !o->deleted && c.was_live)
        rewrite_row(c.slot, false);
    else if (o && !o->deleted)
        list_restore(c.slot);
    else if (o || c.was_live)
        list_remove(c.slot);
}

// The list after a change (the change notice): the row of every slot
// written, each after the command's line of it, then the rows selected.
static void follow_change(const map_change &change)
{
    if (change.rows_aside)
        list_bulk_begin();
    for (const changed_slot &c : change.slots) {
        if (c.said)
            printf("%s\n", c.said);
        follow_row(c);
    }
    if (change.rows_aside)
        list_bulk_end();
    if (change.seen)
        list_repaint_rows();
    bool one = change.selection == SELECTION_ONE ||
               (change.selection == SELECTION_SET && change.selected.size() == 1);
    if (one)
        list_select(change.primary);
    else if (change.selection == SELECTION_SET)
        list_select_set(change.selected, change.primary);
}
