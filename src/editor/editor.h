// What the Object Edit window's files share, and their tests: the one table
// of its fields. A row for each widget that shows a field of the object
// record says which widget it is, what its label says, which field it shows
// and, for a spin button, its range and the keyword whose line holds the
// field. Building, filling, reading and the marks of unapplied edits all
// follow the table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "editor/edit_widgets.h"
#include "world/change_notice.h"
#include "world/object.h"

typedef struct _GtkWidget GtkWidget;

enum field_widget { FIELD_TYPE_LIST, FIELD_ENTRY, FIELD_CHECK, FIELD_SPIN };

// Where a field lives in one object record.
using field_ref = std::variant<int *, float *, flag_t *, std::string *, rare_text *>;

struct edit_field {
    field_widget widget;
    // entry[slot], checkbutton[slot] or spinbutton[slot][column].
    int slot;
    int column;
    // The label[label_row][label_column] before the widget; a check button
    // shows its text itself.
    int label_row, label_column;
    const char *text;
    field_ref (*field)(map_object &o);
    // A spin button's range; a step of 1 makes a whole-number field.
    double min, max, step;
    // The keyword of the field's line; 0 for the physics rows, which their
    // enable buttons put in the map.
    int keyword;
};

// ---------------------------------------------------------------- editor/edit_table.cpp

extern const std::vector<edit_field> edit_fields;

// The row of a widget slot; the column counts only for spin buttons.
const edit_field &edit_field_of(field_widget widget, int slot, int column = 0);
// The entrybox pointer that holds the row's widget.
GtkWidget *&edit_field_slot(const edit_field &f);
// Runs body on every widget whose value Apply reads.
void edit_for_each_field(const std::function<void(GtkWidget *)> &body);

// ---------------------------------------------------------------- editor/edit_fields.cpp

// Shows every field of o in its widget (the object is only read).
void edit_fields_fill(map_object &o);

// Whether the field is marked mixed: the objects shown differ in it.
bool edit_field_mixed(const edit_field &f);

// How many times edit_fill has filled the fields from an object.
extern long edit_fill_count;

// ---------------------------------------------------------------- editor/edit_fill.cpp

void edit_fill(int id);
// Whether the fields were last filled from object id: until then they hold
// no value of it that Apply could write back.
bool edit_shows(int id);
// Object Edit with no object: its fields empty, they and the commands that
// need an object greyed until the next fill.
void edit_clear();
// Object Edit shows object id when it is live (and is emptied otherwise),
// with the fields that the objects of slots do not share marked mixed.
void edit_show(int id, const std::vector<int> &slots);
// The same for the primary object, with the fields that the selected objects
// do not share marked mixed.
void edit_show_selected();

// ---------------------------------------------------------------- editor/edit_fields.cpp

// Every field of Object Edit into object id: a spin button's only when the
// user changed it.
void edit_read(int id);
// Only the fields the user changed since the last fill, into object id.
void edit_read_changed(int id);
// With several objects selected, each field whose value they do not all
// share is marked mixed; with one, no field is.
void edit_show_mixed(const std::vector<int> &slots);

// ---------------------------------------------------------------- editor/edit_marks.cpp

// Whether any field shows other than the last fill put in it.
bool edit_has_unapplied();

// ---------------------------------------------------------------- editor/edit_fill.cpp

// Esc in a field drops what was typed and not applied.
void edit_watch_escape();
// Object Edit after a change (the change notice): the object selected, or
// the one it shows again when the change wrote it or another selected one.
void edit_follow_change(const map_change &change);
void edit_type_rules(int id);
void on_zoneflag_toggled(GtkWidget *button, void *data);
void on_flag_toggled(GtkWidget *button, void *data);
void on_team_toggled(GtkWidget *button, void *data);
void on_safety_toggled(GtkWidget *button, void *data);
void on_linear_toggled(GtkWidget *button, void *data);
void on_angular_toggled(GtkWidget *button, void *data);
void on_slide_toggled(GtkWidget *button, void *data);
void on_death_toggled(GtkWidget *button, void *data);

// ---------------------------------------------------------------- editor/edit_marks.cpp

// The Object Edit fields that differ from the object they were filled from
// are marked until Apply or the next fill; Return in a field applies.
void edit_watch_fields();
void edit_marks_reset();
bool edit_field_differs(GtkWidget *field);

// ---------------------------------------------------------------- editor/edit_spins.cpp

// Gives spinbutton[r][c] its texts: the shortest that reads back as the exact
// value, at least two decimals for a float field, a whole number otherwise.
void edit_spin_setup(int r, int c, bool whole);

// Shows value in spinbutton[r][c], clamped to its range; in_map false marks
// the field as left out of the map.
void edit_spin_show(int r, int c, double value, bool in_map);

// What the tooltip of spinbutton[r][c] says while it holds the value shown:
// that the map left the field out, or the map's own value beyond the range;
// empty otherwise.
std::string edit_spin_note(int r, int c);

// The value of spinbutton[r][c] when the user changed it since the last
// edit_spin_show (any value before the first); none when unchanged.
std::optional<double> edit_spin_edited(int r, int c);
// The text last typed into spinbutton[r][c] when it holds that text's value;
// "" when its value was set otherwise.
std::string edit_spin_typed(int r, int c);

// Whether o's map block holds the field that spinbutton[r][c] shows (always
// for an object made in the editor), and marking that it now does.
bool edit_spin_in_map(const map_object &o, int r, int c);
void edit_spin_mark(map_object &o, int r, int c);

// ---------------------------------------------------------------- editor/edit_window.cpp

// Builds Object Edit into its tool window, once a run: the column of frames
// that scrolls, the command buttons under it, the marks of the fields, and
// the window following every change.
void edit_window_fill(GtkWidget *window);

// The column of frames that scrolls.
void edit_build(GtkWidget *box);

// The "Aply" frame of command buttons and the Undo and Redo row, in column.
void edit_build_buttons(GtkWidget *column);

// What the Apply button does: cmd_apply.
void on_apply_clicked(GtkWidget *button, void *data);
