// Apply: every widget of the Object Edit window back into the selected object.
#include <gtk/gtk.h>

#include "wirestead.h"

static float spin_float(int r, int c)
{
    return float(gtk_spin_button_get_value(GTK_SPIN_BUTTON(entrybox.spinbutton[r][c])));
}

static void read_spins(int r, float *out, int n)
{
    for (int c = 0; c < n; c++)
        out[c] = spin_float(r, c);
}

// From, To and Base Color hold whole numbers: truncated toward zero.
static int spin_int(int r, int c)
{
    return int(gtk_spin_button_get_value(GTK_SPIN_BUTTON(entrybox.spinbutton[r][c])));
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

    read_spins(1, o.pos, 3);
    read_spins(2, o.size, 3);
    o.rot = spin_float(3, 0);
    read_spins(4, o.spin, 3);
    o.spin_angle = spin_float(4, 3);
    read_spins(5, o.shift, 3);
    read_spins(6, o.shear, 3);
    read_spins(7, o.scale, 3);
    o.border = spin_float(8, 0);

    o.from = spin_int(8, 1);
    o.to = spin_int(8, 2);
    o.base_color = spin_int(8, 3);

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

    read_spins(15, o.linear, 3);
    read_spins(16, o.angular, 3);
    o.slide = spin_float(17, 0);
    o.death = entry_text(5);

    o.has_linear = check_flag(21);
    o.has_angular = check_flag(22);
    o.has_slide = check_flag(23);
    o.has_death = check_flag(24);
}

void on_apply_clicked(GtkWidget *, void *)
{
    // Before a map is loaded or made there is no object to write into; only
    // the list's own message tells the user so.
    bool have_object = g.state >= ST_LOADED && g.selected >= 0 && g.selected < MAX_OBJECTS &&
                       objs[g.selected];
    if (!have_object) {
        list_update(g.selected);
        return;
    }
    printf("Applyed Changes\n");
    undo_begin("Apply");
    undo_note(g.selected);
    edit_read(g.selected);
    redraw_map();
    list_update(g.selected);
    edit_fill(g.selected);
    undo_commit();
}
