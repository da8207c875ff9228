// The "Object Edit" window: every frame, row and widget of the editor, built
// once and kept in entrybox.
#include <gtk/gtk.h>

#include "editor/editor.h"
#include "editor/editor_app.h"

void edit_window_fill(GtkWidget *window)
{
    entrybox.edit_vbox = gtk_vbox_new(FALSE, 1);
    gtk_container_add(GTK_CONTAINER(window), entrybox.edit_vbox);

    entrybox.edit_frame = gtk_frame_new("Edit");
    gtk_box_pack_start(GTK_BOX(entrybox.edit_vbox), entrybox.edit_frame, TRUE, TRUE, 0);

    entrybox.edit_scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(entrybox.edit_scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(entrybox.edit_frame), entrybox.edit_scroll);

    // The column of frames is taller than the window: a viewport lets it scroll.
    entrybox.edit_box = gtk_vbox_new(FALSE, 1);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(entrybox.edit_scroll), entrybox.edit_box);

    edit_build(entrybox.edit_box);
    // The command buttons stay in sight at any height: below the scrolled part.
    edit_build_buttons(entrybox.edit_vbox);
    edit_watch_fields();
    edit_watch_escape();
    listen_to_changes(edit_follow_change);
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

// The type list: row index = type code; no row is active until the first fill.
static GtkWidget *type_list_new()
{
    GtkWidget *combo = gtk_combo_box_new_text();
    for (int t = 0; t < OBJ_TYPE_COUNT; t++)
        gtk_combo_box_append_text(GTK_COMBO_BOX(combo), type_list_text(t));
    return combo;
}

// The widget of field row f, packed in box with its label before it; a spin
// button's start value is the bottom of its range.
static GtkWidget *make_field(GtkWidget *box, const edit_field &f)
{
    GtkWidget *&w = edit_field_slot(f);
    switch (f.widget) {
    case FIELD_CHECK: return w = pack(box, gtk_check_button_new_with_label(f.text));
    case FIELD_TYPE_LIST: w = type_list_new(); break;
    case FIELD_ENTRY: w = gtk_entry_new(); break;
    case FIELD_SPIN:
        w = gtk_spin_button_new_with_range(f.min, f.max, f.step);
        edit_spin_setup(f.slot, f.column, f.step >= 1);
        break;
    }
    labelled(box, f.label_row, f.label_column, f.text, w);
    return w;
}

static void field(GtkWidget *box, field_widget widget, int slot, int column = 0)
{
    make_field(box, edit_field_of(widget, slot, column));
}

// The spin buttons spinbutton[r][0], [r][1]... in one row.
static void spins(GtkWidget *row, int r)
{
    for (const edit_field &f : edit_fields)
        if (f.widget == FIELD_SPIN && f.slot == r)
            make_field(row, f);
}

static void checks(GtkWidget *box, int first, int last)
{
    for (int k = first; k <= last; k++)
        field(box, FIELD_CHECK, k);
}

// An enable check button, which shows or hides its group.
static void enable_check(GtkWidget *box, int slot, GCallback toggled)
{
    GtkWidget *w = make_field(box, edit_field_of(FIELD_CHECK, slot));
    g_signal_connect(w, "toggled", toggled, nullptr);
}

static void separator(GtkWidget *box)
{
    pack(box, gtk_hseparator_new());
}

// ---------------------------------------------------------------- the frames

static void build_type_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(0, 3);
    add_frame(column, 0, "Object Type", box);
    GtkWidget *row = pack(box, new_row(0, 3));
    field(row, FIELD_TYPE_LIST, 0);
    field(row, FIELD_ENTRY, 0);
    field(pack(box, gtk_hbox_new(FALSE, 0)), FIELD_CHECK, 0);
}

static void build_vector_frames(GtkWidget *column)
{
    const char *const titles[] = {"Position", "Size", "Rotation", "Spin:",
                                  "Shift:", "Shear:", "Scale:"};
    for (int r = 1; r <= 7; r++) {
        GtkWidget *row = new_row(r);
        add_frame(column, r, titles[r - 1], row);
        spins(row, r);
    }
}

static void build_other_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(8);
    add_frame(column, 8, "Other", box);
    field(pack(box, new_row(8)), FIELD_SPIN, 8, 0);
    GtkWidget *row = pack(box, new_row(9));
    field(row, FIELD_SPIN, 8, 1);
    field(row, FIELD_SPIN, 8, 2);
    field(pack(box, new_row(10)), FIELD_SPIN, 8, 3);
    for (int k : {1, 2, 20, 3, 4, 25})
        field(box, FIELD_CHECK, k);
}

static void build_zone_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(9);
    add_frame(column, 9, "Zone:", box);

    enable_check(box, 5, G_CALLBACK(on_zoneflag_toggled));
    field(pack(box, new_row(11)), FIELD_ENTRY, 1);
    separator(box);

    enable_check(box, 6, G_CALLBACK(on_flag_toggled));
    field(pack(box, new_row(12)), FIELD_ENTRY, 2);
    separator(box);

    enable_check(box, 7, G_CALLBACK(on_team_toggled));
    checks(box, 8, 12);
    separator(box);

    enable_check(box, 13, G_CALLBACK(on_safety_toggled));
    checks(box, 14, 17);
}

static void build_extras_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(10);
    add_frame(column, 10, "Extras:", box);
    field(pack(box, new_row(13)), FIELD_ENTRY, 3);
    field(pack(box, new_row(14)), FIELD_ENTRY, 4);
    checks(box, 18, 19);
}

static void build_physics_frame(GtkWidget *column)
{
    GtkWidget *box = new_column(11);
    add_frame(column, 11, "Physics:", box);

    enable_check(box, 21, G_CALLBACK(on_linear_toggled));
    spins(added_row(box, 15), 15);
    separator(box);

    enable_check(box, 22, G_CALLBACK(on_angular_toggled));
    spins(added_row(box, 16), 16);
    separator(box);

    enable_check(box, 23, G_CALLBACK(on_slide_toggled));
    spins(added_row(box, 17), 17);
    separator(box);

    enable_check(box, 24, G_CALLBACK(on_death_toggled));
    field(pack(box, new_row(18)), FIELD_ENTRY, 5);
}

static void on_undo_clicked(GtkWidget *, void *);
static void on_redo_clicked(GtkWidget *, void *);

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
    gtk_widget_set_sensitive(entrybox.undo_button, editor_app.can_undo());
    gtk_widget_set_sensitive(entrybox.redo_button, editor_app.can_redo());
}

// The command buttons, button[0] to button[5], and what each runs.
static const struct {
    const char *label;
    void (*editor_commands::*command)();
} command_buttons[] = {
    {"New Object", &editor_commands::new_object},
    {"Delete", &editor_commands::delete_selected},
    {"Duplicate", &editor_commands::duplicate},
    {"Duplicate Across X", &editor_commands::duplicate_x},
    {"Duplicate Across Y", &editor_commands::duplicate_y},
    {"Apply", &editor_commands::apply},
};

static void on_command_clicked(GtkWidget *button, void *)
{
    for (int b = 0; b < 6; b++)
        if (entrybox.button[b] == button)
            (editor_app.*command_buttons[b].command)();
}

static void on_undo_clicked(GtkWidget *, void *)
{
    editor_app.undo();
}

static void on_redo_clicked(GtkWidget *, void *)
{
    editor_app.redo();
}

void on_apply_clicked(GtkWidget *, void *)
{
    editor_app.apply();
}

// On a screen narrower than this the room beside the map is narrower than
// the row of six buttons: they stand in three rows of two, which the window
// always shows whole while its fields scroll.
static const int ONE_ROW_SCREEN_WIDTH = 1280;

void edit_build_buttons(GtkWidget *column)
{
    bool one_row = gdk_screen_get_width(gdk_screen_get_default()) >= ONE_ROW_SCREEN_WIDTH;
    GtkWidget *rows = one_row ? new_row(19) : (entrybox.hbox[19] = gtk_vbox_new(FALSE, 0));
    entrybox.frame[19] = gtk_frame_new("Aply");
    gtk_box_pack_start(GTK_BOX(column), entrybox.frame[19], FALSE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(entrybox.frame[19]), rows);
    GtkWidget *row = rows;
    for (int b = 0; b < 6; b++) {
        if (!one_row && b % 2 == 0)
            row = pack(rows, gtk_hbox_new(TRUE, 0));
        entrybox.button[b] = pack(row, gtk_button_new_with_label(command_buttons[b].label));
        g_signal_connect(entrybox.button[b], "clicked", G_CALLBACK(on_command_clicked), nullptr);
    }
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
