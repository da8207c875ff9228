// Filling the Object Edit window from one object, and which widget groups each
// type shows.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>

#include "editor/editor.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/selection_set.h"

// The editor shows only objects that exist, and only once it is built.
static map_object *shown_object(int id)
{
    if (!entrybox.combo || id < 0 || id >= MAX_OBJECTS)
        return nullptr;
    return doc.objs[id].get();
}

long edit_fill_count;

bool edit_shows(int id)
{
    return id >= 0 && id == entrybox.filled_from;
}

// The fields' frames, and the commands that need an object (all but New
// Object), take input or are greyed.
static void set_editable(bool on)
{
    for (int f = 0; f < 19; f++)
        if (entrybox.frame[f])
            gtk_widget_set_sensitive(entrybox.frame[f], on);
    for (int b = 1; b < 6; b++)
        if (entrybox.button[b])
            gtk_widget_set_sensitive(entrybox.button[b], on);
}

void edit_clear()
{
    if (!entrybox.combo)
        return;
    entrybox.filled_from = -1;
    for (const edit_field &f : edit_fields) {
        GtkWidget *w = edit_field_slot(f);
        if (w && GTK_IS_ENTRY(w))
            gtk_entry_set_text(GTK_ENTRY(w), "");
        else if (w && GTK_IS_TOGGLE_BUTTON(w))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), FALSE);
    }
    set_editable(false);
    edit_marks_reset();
}

void edit_fill(int id)
{
    map_object *o = shown_object(id);
    if (!o)
        return;
    edit_fill_count++;
    entrybox.filled_from = id;
    set_editable(true);
    edit_fields_fill(*o);
    edit_type_rules(id);
    // What the fields show now is the object: nothing is left unapplied.
    edit_marks_reset();
}

void edit_show(int id, const std::vector<int> &slots)
{
    const map_object *o = id >= 0 && id <= doc.last ? shown_object(id) : nullptr;
    if (o && !o->deleted)
        edit_fill(id);
    else
        edit_clear();
    edit_show_mixed(slots);
}

void edit_show_selected()
{
    edit_show(picked.primary, selected_slots());
}

// Esc in a field drops what was typed and not applied: the fields show the
// object again.
static gboolean on_field_key(GtkWidget *, GdkEventKey *event, void *)
{
    if (event->keyval != GDK_Escape || !edit_has_unapplied() || entrybox.filled_from < 0)
        return FALSE;
    edit_fill(entrybox.filled_from);
    return TRUE;
}

void edit_watch_escape()
{
    edit_for_each_field([](GtkWidget *w) {
        if (GTK_IS_ENTRY(w))
            g_signal_connect(w, "key-press-event", G_CALLBACK(on_field_key), nullptr);
    });
}

// Whether the change wrote an object that Object Edit shows or marks mixed.
static bool shows_a_changed_object(const map_change &change)
{
    for (const changed_slot &c : change.slots)
        if (c.slot == change.primary ||
            std::binary_search(change.selected.begin(), change.selected.end(), c.slot))
            return true;
    return false;
}

void edit_follow_change(const map_change &change)
{
    switch (change.selection) {
    case SELECTION_ONE:
        edit_fill(change.primary);
        edit_show_mixed({});
        break;
    case SELECTION_SET:
        edit_show(change.primary, change.selected);
        break;
    case SELECTION_EMPTIED:
        edit_clear();
        break;
    case SELECTION_KEPT:
        if (shows_a_changed_object(change))
            edit_show(change.primary, change.selected);
        break;
    }
}

// ---------------------------------------------------------------- type rules

static void set_shown(GtkWidget *w, bool shown)
{
    if (shown)
        gtk_widget_show(w);
    else
        gtk_widget_hide(w);
}

static void show_checks(int first, int last, bool shown)
{
    for (int k = first; k <= last; k++)
        set_shown(entrybox.checkbutton[k], shown);
}

static void show_rows(int first, int last, bool shown)
{
    for (int k = first; k <= last; k++)
        set_shown(entrybox.hbox[k], shown);
}

static void show_solid_flags(bool shown)
{
    for (int k : {1, 2, 20, 25})
        set_shown(entrybox.checkbutton[k], shown);
}

static void show_zone_enables(bool shown)
{
    for (int k : {5, 6, 7, 13})
        set_shown(entrybox.checkbutton[k], shown);
}

static void hide_all_groups()
{
    for (int f = 4; f <= 7; f++) {
        gtk_widget_hide(entrybox.frame[f]);
        gtk_widget_set_sensitive(entrybox.frame[f], TRUE);
    }
    show_checks(21, 24, false);
    show_rows(15, 18, false);

    show_rows(8, 10, false);
    show_solid_flags(false);
    show_checks(3, 4, false);
    gtk_widget_hide(entrybox.frame[10]);

    show_rows(11, 12, false);
    show_zone_enables(false);
    show_checks(8, 12, false);
    show_checks(14, 17, false);
}

// The sub-groups follow their enable buttons, which the fill has set from the
// object's flags.
static void show_zone(const map_object &o)
{
    show_zone_enables(true);
    if (o.has_zoneflag)
        on_zoneflag_toggled(nullptr, nullptr);
    if (o.has_flag)
        on_flag_toggled(nullptr, nullptr);
    if (o.has_team)
        on_team_toggled(nullptr, nullptr);
    if (o.has_safety)
        on_safety_toggled(nullptr, nullptr);
}

static void show_physics(const map_object &o)
{
    show_checks(21, 24, true);
    if (o.has_linear)
        on_linear_toggled(nullptr, nullptr);
    if (o.has_angular)
        on_angular_toggled(nullptr, nullptr);
    if (o.has_slide)
        on_slide_toggled(nullptr, nullptr);
    if (o.has_death)
        on_death_toggled(nullptr, nullptr);
}

// Transforms the fields cannot show (two of a kind, or an order other than
// the one a save writes) are kept as written: their frames are shown greyed,
// so the user sees that the block has them but cannot garble them.
static void show_transforms_kept(const map_object &o)
{
    if (!transforms_kept_as_written(o))
        return;
    for (int f = 4; f <= 7; f++) {
        gtk_widget_show(entrybox.frame[f]);
        gtk_widget_set_sensitive(entrybox.frame[f], FALSE);
    }
}

void edit_type_rules(int id)
{
    const map_object *o = shown_object(id);
    if (!o)
        return;
    hide_all_groups();
    switch (o->type) {
    case OBJ_ARC:
        // A map's arc keeps its transforms in its lines, with its other
        // values: the fields would show none of them.
        if (o->lines.empty())
            for (int f = 4; f <= 7; f++)
                gtk_widget_show(entrybox.frame[f]);
        break;
    case OBJ_BOX:
    case OBJ_PYRAMID:
        show_solid_flags(true);
        break;
    case OBJ_MESHBOX:
    case OBJ_MESHPYR:
        show_solid_flags(true);
        gtk_widget_show(entrybox.frame[10]);
        show_transforms_kept(*o);
        break;
    case OBJ_LINK:
        gtk_widget_show(entrybox.hbox[9]);
        break;
    case OBJ_BASE:
        gtk_widget_show(entrybox.hbox[10]);
        break;
    case OBJ_TELEPORTER:
        gtk_widget_show(entrybox.hbox[8]);
        break;
    case OBJ_ZONE:
        show_zone(*o);
        break;
    case OBJ_PHYSICS:
        show_physics(*o);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- toggle handlers

// Whether an enable check button is on; false before the editor is built.
static bool is_on(int slot)
{
    GtkWidget *w = entrybox.checkbutton[slot];
    return w && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w));
}

// Shows the widgets of a group while its enable button is on, hides them
// while it is off. The object changes only at Apply.
static void follow(int slot, GtkWidget *const *group, int n)
{
    bool on = is_on(slot);
    for (int k = 0; k < n; k++)
        if (group[k])
            set_shown(group[k], on);
}

void on_zoneflag_toggled(GtkWidget *, void *)
{
    follow(5, &entrybox.hbox[11], 1);
}

void on_flag_toggled(GtkWidget *, void *)
{
    follow(6, &entrybox.hbox[12], 1);
}

void on_team_toggled(GtkWidget *, void *)
{
    follow(7, &entrybox.checkbutton[8], 5);
}

void on_safety_toggled(GtkWidget *, void *)
{
    follow(13, &entrybox.checkbutton[14], 4);
}

void on_linear_toggled(GtkWidget *, void *)
{
    follow(21, &entrybox.hbox[15], 1);
}

void on_angular_toggled(GtkWidget *, void *)
{
    follow(22, &entrybox.hbox[16], 1);
}

void on_slide_toggled(GtkWidget *, void *)
{
    follow(23, &entrybox.hbox[17], 1);
}

void on_death_toggled(GtkWidget *, void *)
{
    follow(24, &entrybox.hbox[18], 1);
}
