// The "Object Edit" window: every frame, row and widget of the editor, built
// once and kept in entrybox.
#include <gtk/gtk.h>

#include "wirestead.h"

// Closing the window from the window manager only hides it, so no entrybox
// reference ever points at a destroyed widget; the key e shows it again.
static gboolean on_edit_delete(GtkWidget *window, GdkEvent *, void *)
{
    gtk_widget_hide(window);
    g.edit_shown = 0;
    return TRUE;
}

void edit_window_new()
{
    // Built once a run; asked again, it shows the window that exists.
    if (g.edit_window) {
        tool_window_show(g.edit_window, g.edit_shown);
        return;
    }
    g.edit_window = tool_window_new("Object Edit", on_edit_delete);

    g.edit_vbox = gtk_vbox_new(FALSE, 1);
    gtk_container_add(GTK_CONTAINER(g.edit_window), g.edit_vbox);

    g.edit_frame = gtk_frame_new("Edit");
    gtk_box_pack_start(GTK_BOX(g.edit_vbox), g.edit_frame, TRUE, TRUE, 0);

    g.edit_scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(g.edit_scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(g.edit_frame), g.edit_scroll);

    // The column of frames is taller than the window: a viewport lets it scroll.
    g.edit_box = gtk_vbox_new(FALSE, 1);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(g.edit_scroll), g.edit_box);

    edit_build(g.edit_box);
    // The command buttons stay in sight at any height: below the scrolled part.
    edit_build_buttons(g.edit_vbox);
    edit_watch_fields();

    tool_window_show(g.edit_window, g.edit_shown);
}

// ---------------------------------------------------------------- building blocks

// Packs w at the start of box: not expanding, filling, no padding.
static GtkWidget *pack(GtkWidget *box, GtkWidget *w)
{
    gtk_box_pack_start(GTK_BOX(box), w, FALSE, TRUE, 0);
    return w;
}

// A frame of the editor column holding content as its only child.
static void add_frame(GtkWidget *column, int slot, const char *title, GtkWidget *content)
{
    entrybox.frame[slot] = gtk_frame_new(title);
    gtk_box_pack_start(GTK_BOX(column), entrybox.frame[slot], TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(entrybox.frame[slot]), content);
}

static GtkWidget *new_row(int slot, int spacing = 0)
{
    entrybox.hbox[slot] = gtk_hbox_new(FALSE, spacing);
    return entrybox.hbox[slot];
}

// Row hbox[slot] added to box with the container's defaults, so that unlike a
// packed row it shares out the column's spare height.
static GtkWidget *added_row(GtkWidget *box, int slot)
{
    gtk_container_add(GTK_CONTAINER(box), new_row(slot));
    return entrybox.hbox[slot];
}

static GtkWidget *new_column(int slot, int spacing = 0)
{
    entrybox.vbox[slot] = gtk_vbox_new(FALSE, spacing);
    return entrybox.vbox[slot];
}

// Label label[r][c] and, right after it, the widget it names.
static void labelled(GtkWidget *row, int r, int c, const char *text, GtkWidget *w)
{
    entrybox.label[r][c] = pack(row, gtk_label_new(text));
    pack(row, w);
}

// spinbutton[r][c] with its label; a step of 1 makes a whole-number field, and
// the start value is the minimum.
static void spin(GtkWidget *row, int r, int c, const char *text, double min, double max,
                 double step)
{
    entrybox.spinbutton[r][c] = gtk_spin_button_new_with_range(min, max, step);
    edit_spin_setup(r, c, step >= 1);
    labelled(row, r, c, text, entrybox.spinbutton[r][c]);
}

// A row of coordinate spin buttons over the full range of the world.
static void coord_row(GtkWidget *row, int r, const char *const *texts, int n)
{
    for (int c = 0; c < n; c++)
        spin(row, r, c, texts[c], -50000, 50000, 0.5);
}

static void entry(GtkWidget *row, int slot, int r, int c, const char *text)
{
    entrybox.entry[slot] = gtk_entry_new();
    labelled(row, r, c, text, entrybox.entry[slot]);
}

static GtkWidget *check(GtkWidget *box, int slot, const char *text,
                        GCallback toggled = nullptr)
{
    entrybox.checkbutton[slot] = pack(box, gtk_check_button_new_with_label(text));
    if (toggled)
        g_signal_connect(entrybox.checkbutton[slot], "toggled", toggled, nullptr);
    return entrybox.checkbutton[slot];
}

static void separator(GtkWidget *box)
{
    pack(box, gtk_hseparator_new());
}

static const char *const xyz[] = {"X:", "Y:", "Z:"};

// ---------------------------------------------------------------- the frames

static void build_type_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(0, 3);
    add_frame(column, 0, "Object Type", box);
    GtkWidget *row = pack(box, new_row(0, 3));
    entrybox.combo = gtk_combo_box_new_text();
    // Row index = type code; no row is active until the first fill.
    for (int t = 0; t < OBJ_TYPE_COUNT; t++)
        gtk_combo_box_append_text(GTK_COMBO_BOX(entrybox.combo), type_list_text(t));
    labelled(row, 0, 0, "Type:", entrybox.combo);
    entry(row, 0, 0, 1, "Name:");
    GtkWidget *name_row = pack(box, gtk_hbox_new(FALSE, 0));
    check(name_row, 0, "Is Name Saved In Map?");
}

static void build_vector_frames(GtkWidget *column)
{
    GtkWidget *row = new_row(1);
    add_frame(column, 1, "Position", row);
    coord_row(row, 1, xyz, 3);

    row = new_row(2);
    add_frame(column, 2, "Size", row);
    coord_row(row, 2, xyz, 3);

    row = new_row(3);
    add_frame(column, 3, "Rotation", row);
    spin(row, 3, 0, "Rotation:", -50000, 50000, 0.5);

    row = new_row(4);
    add_frame(column, 4, "Spin:", row);
    coord_row(row, 4, xyz, 3);
    spin(row, 4, 3, "Spin Angle:", -50000, 50000, 0.5);

    const char *const titles[] = {"Shift:", "Shear:", "Scale:"};
    for (int r = 5; r <= 7; r++) {
        row = new_row(r);
        add_frame(column, r, titles[r - 5], row);
        coord_row(row, r, xyz, 3);
    }
}

static void build_other_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(8);
    add_frame(column, 8, "Other", box);
    spin(pack(box, new_row(8)), 8, 0, "Border:", 0, 50000, 0.5);
    GtkWidget *row = pack(box, new_row(9));
    spin(row, 8, 1, "From:", 0, 50000, 1);
    spin(row, 8, 2, "To:", 0, 50000, 1);
    spin(pack(box, new_row(10)), 8, 3, "Base Color", 0, 4, 1);
    check(box, 1, "Drive Through");
    check(box, 2, "Shoot Through");
    check(box, 20, "Passable");
    check(box, 3, "Smooth Bounce");
    check(box, 4, "Flat Shading");
    check(box, 25, "FlipZ");
}

static void build_zone_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(9);
    add_frame(column, 9, "Zone:", box);

    check(box, 5, "Enable Zone Flag", G_CALLBACK(on_zoneflag_toggled));
    entry(pack(box, new_row(11)), 1, 9, 0, "Zone Flag:");
    separator(box);

    check(box, 6, "Enable Flags", G_CALLBACK(on_flag_toggled));
    entry(pack(box, new_row(12)), 2, 9, 1, "Flags:");
    separator(box);

    check(box, 7, "Enable Team Spawn Zone:", G_CALLBACK(on_team_toggled));
    const char *const spawn[] = {"Rogue:", "Red:", "Green:", "Blue:", "Purple:"};
    for (int k = 0; k < 5; k++)
        check(box, 8 + k, spawn[k]);
    separator(box);

    check(box, 13, "Enable Team Safty Zone:", G_CALLBACK(on_safety_toggled));
    const char *const safety[] = {"Red:", "Green:", "Blue:", "Purple:"};
    for (int k = 0; k < 4; k++)
        check(box, 14 + k, safety[k]);
}

static void build_extras_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(10);
    add_frame(column, 10, "Extras:", box);
    entry(pack(box, new_row(13)), 3, 10, 0, "Phydrv");
    entry(pack(box, new_row(14)), 4, 10, 1, "Matref");
    check(box, 18, "Is Phydrv Used in Map:");
    check(box, 19, "Is Matref Used in Map:");
}

static void build_physics_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(11);
    add_frame(column, 11, "Physics:", box);

    check(box, 21, "Enable Linear Velocity", G_CALLBACK(on_linear_toggled));
    coord_row(added_row(box, 15), 15, xyz, 3);
    separator(box);

    check(box, 22, "Enable Angular Rotation", G_CALLBACK(on_angular_toggled));
    const char *const angular[] = {"Velocity:", "X:", "Y:"};
    coord_row(added_row(box, 16), 16, angular, 3);
    separator(box);

    check(box, 23, "Enable Slide", G_CALLBACK(on_slide_toggled));
    spin(added_row(box, 17), 17, 0, "Slide:", -50000, 50000, 0.5);
    separator(box);

    check(box, 24, "Enable Death:", G_CALLBACK(on_death_toggled));
    entry(pack(box, new_row(18)), 5, 18, 0, "Death Message:");
}

// The Undo and Redo buttons, which can act only when there is a step to take
// back or to do again.
static void build_undo_row(GtkWidget *column)
{
    GtkWidget *row = gtk_hbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
    entrybox.undo_button = pack(row, gtk_button_new_with_label("Undo"));
    entrybox.redo_button = pack(row, gtk_button_new_with_label("Redo"));
    g_signal_connect(entrybox.undo_button, "clicked", G_CALLBACK(on_undo_clicked), nullptr);
    g_signal_connect(entrybox.redo_button, "clicked", G_CALLBACK(on_redo_clicked), nullptr);
    gtk_widget_set_sensitive(entrybox.undo_button, can_undo());
    gtk_widget_set_sensitive(entrybox.redo_button, can_redo());
}

void edit_build_buttons(GtkWidget *column)
{
    GtkWidget *row = new_row(19);
    entrybox.frame[19] = gtk_frame_new("Aply");
    gtk_box_pack_start(GTK_BOX(column), entrybox.frame[19], FALSE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(entrybox.frame[19]), row);
    const char *const labels[] = {"New Object", "Delete", "Duplicate", "Duplicate Across X",
                                  "Duplicate Across Y", "Apply"};
    const GCallback handlers[] = {G_CALLBACK(cmd_new_object), G_CALLBACK(cmd_delete),
                                  G_CALLBACK(cmd_duplicate), G_CALLBACK(cmd_duplicate_x),
                                  G_CALLBACK(cmd_duplicate_y), G_CALLBACK(on_apply_clicked)};
    for (int b = 0; b < 6; b++)
        entrybox.button[b] = gtk_button_new_with_label(labels[b]);
    for (int b = 0; b < 6; b++)
        pack(row, entrybox.button[b]);
    for (int b = 0; b < 6; b++)
        g_signal_connect(entrybox.button[b], "clicked", handlers[b], nullptr);
    build_undo_row(column);
}

void edit_build(GtkWidget *box)
{
    build_type_frame(box);
    build_vector_frames(box);
    build_other_frame(box);
    build_zone_frame(box);
    build_extras_frame(box);
    build_physics_frame(box);
}
