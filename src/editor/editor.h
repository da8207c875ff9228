// What the Object Edit window's files share, and their tests: the one table
// of its fields. A row for each widget that shows a field of the object
// record says which widget it is, what its label says, which field it shows
// and, for a spin button, its range and the keyword whose line holds the
// field. Building, filling, reading and the marks of unapplied edits all
// follow the table.
#pragma once

#include <variant>
#include <vector>

#include "wirestead.h"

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

extern const std::vector<edit_field> edit_fields;

// The row of a widget slot; the column counts only for spin buttons.
const edit_field &edit_field_of(field_widget widget, int slot, int column = 0);
// The entrybox pointer that holds the row's widget.
GtkWidget *&edit_field_slot(const edit_field &f);

// Shows every field of o in its widget (the object is only read).
void edit_fields_fill(map_object &o);

// How many times edit_fill has filled the fields from an object.
extern long edit_fill_count;
