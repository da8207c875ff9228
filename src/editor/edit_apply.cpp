// Apply: every widget of the Object Edit window back into the selected object.
#include <gtk/gtk.h>

#include "wirestead.h"

// A spin button's field takes its value only when the user changed it, and
// is then in the map: an unchanged field keeps its exact value, also one that
// the field's range shows clamped.
static void read_spin(map_object &o, int r, int c, float &field)
{
    if (std::optional<double> v = edit_spin_edited(r, c)) {
        field = float(*v);
        edit_spin_mark(o, r, c);
    }
}

static void read_spins(map_object &o, int r, float *out, int n)
{
    for (int c = 0; c < n; c++)
        read_spin(o, r, c, out[c]);
}

// From, To and Base Color hold whole numbers: truncated toward zero.
static void read_spin_int(map_object &o, int r, int c, int &field)
{
    if (std::optional<double> v = edit_spin_edited(r, c)) {
        field = int(*v);
        edit_spin_mark(o, r, c);
    }
}

static flag_t check_flag(int slot)
{
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(entrybox.checkbutton[slot])) ? 1 : 0;
}

// An entry's text as one line: a pasted line break becomes a blank, since the
// map file keeps each text on the line of its keyword.
static std::string entry_text(int slot)
{
    std::string text = gtk_entry_get_text(GTK_ENTRY(entrybox.entry[slot]));
    for (char &ch : text)
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    return text;
}

void edit_read(int id)
{
    if (!entrybox.combo || id < 0 || id >= MAX_OBJECTS || !objs[id])
        return;
    map_object &o = *objs[id];

    // No active row (nothing filled yet): the type stays what it was.
    int row = gtk_combo_box_get_active(GTK_COMBO_BOX(entrybox.combo));
    if (row >= 0 && row < OBJ_TYPE_COUNT)
        o.type = row;
    o.name = entry_text(0);
    o.name_from_map = check_flag(0);

    read_spins(o, 1, o.pos, 3);
    read_spins(o, 2, o.size, 3);
    read_spin(o, 3, 0, o.rot);
    read_spins(o, 4, o.spin, 3);
    read_spin(o, 4, 3, o.spin_angle);
    read_spins(o, 5, o.shift, 3);
    read_spins(o, 6, o.shear, 3);
    read_spins(o, 7, o.scale, 3);
    read_spin(o, 8, 0, o.border);

    read_spin_int(o, 8, 1, o.from);
    read_spin_int(o, 8, 2, o.to);
    read_spin_int(o, 8, 3, o.base_color);

    o.drivethrough = check_flag(1);
    o.shootthrough = check_flag(2);
    o.passable = check_flag(20);
    o.flipz = check_flag(25);
    o.smoothbounce = check_flag(3);
    o.flatshading = check_flag(4);

    o.has_zoneflag = check_flag(5);
    o.has_flag = check_flag(6);
    o.has_team = check_flag(7);
    o.has_safety = check_flag(13);
    o.zoneflag = entry_text(1);
    o.flag = entry_text(2);
    for (int k = 0; k < 5; k++)
        o.team[k] = check_flag(8 + k);
    for (int k = 0; k < 4; k++)
        o.safety[k] = check_flag(14 + k);

    o.phydrv = entry_text(3);
    o.matref = entry_text(4);
    o.has_phydrv = check_flag(18);
    o.has_matref = check_flag(19);

    read_spins(o, 15, o.linear, 3);
    read_spins(o, 16, o.angular, 3);
    read_spin(o, 17, 0, o.slide);
    o.death = entry_text(5);

    o.has_linear = check_flag(21);
    o.has_angular = check_flag(22);
    o.has_slide = check_flag(23);
    o.has_death = check_flag(24);
}

void on_apply_clicked(GtkWidget *, void *)
{
    // Without an object there is nothing to write into and the list's message
    // tells the user so; once a map is loaded or made (even one without
    // objects) Apply first says that it ran.
    bool have_map = g.state >= ST_LOADED;
    bool have_object = have_map && g.selected >= 0 && g.selected < MAX_OBJECTS &&
                       objs[g.selected];
    if (have_map)
        printf("Applyed Changes\n");
    if (!have_object) {
        list_update(g.selected);
        return;
    }
    // Fields never filled from the object would write their start values
    // (the bottom of each range) over every value it has.
    if (!edit_shows(g.selected)) {
        printf("No object is shown in Object Edit: nothing to apply\n");
        return;
    }
    undo_begin("Apply");
    undo_note(g.selected);
    map_object before = *objs[g.selected];
    edit_read(g.selected);
    note_edits(before, *objs[g.selected]);
    redraw_map();
    list_update(g.selected);
    edit_fill(g.selected);
    undo_commit();
}
