// The Object Edit window's fields: filling the widgets from an object and
// reading them back into it through the table of fields (edit_table.cpp).
#include <gtk/gtk.h>

#include <algorithm>

#include "editor/editor.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/keyword_codes.h"

// ---------------------------------------------------------------- values of the record

namespace {

double number_of(const field_ref &ref)
{
    if (float *const *f = std::get_if<float *>(&ref))
        return **f;
    return *std::get<int *>(ref);
}

// A whole-number field (From, To, Base Color) is truncated toward zero.
void set_number(const field_ref &ref, double value)
{
    if (float *const *f = std::get_if<float *>(&ref))
        **f = float(value);
    else
        *std::get<int *>(ref) = int(value);
}

std::string text_of(const field_ref &ref)
{
    if (std::string *const *s = std::get_if<std::string *>(&ref))
        return **s;
    return *std::get<rare_text *>(ref);
}

void set_text(const field_ref &ref, const std::string &text)
{
    if (std::string *const *s = std::get_if<std::string *>(&ref))
        **s = text;
    else
        *std::get<rare_text *>(ref) = text;
}

// ---------------------------------------------------------------- filling

bool is_type(int type)
{
    return type >= 0 && type < OBJ_TYPE_COUNT;
}

// A spin button clamps the value to its range and marks a field that the
// object's map block left out.
void fill_field(const edit_field &f, map_object &o)
{
    field_ref ref = f.field(o);
    GtkWidget *w = edit_field_slot(f);
    switch (f.widget) {
    case FIELD_TYPE_LIST: {
        int type = *std::get<int *>(ref);
        gtk_combo_box_set_active(GTK_COMBO_BOX(w), is_type(type) ? type : -1);
        break;
    }
    case FIELD_ENTRY: gtk_entry_set_text(GTK_ENTRY(w), text_of(ref).c_str()); break;
    case FIELD_CHECK:
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), *std::get<flag_t *>(ref) != 0);
        break;
    case FIELD_SPIN:
        edit_spin_show(f.slot, f.column, number_of(ref), edit_spin_in_map(o, f.slot, f.column));
        break;
    }
}

// ---------------------------------------------------------------- reading

// An entry's text as one line: a pasted line break becomes a blank, since the
// map file keeps each text on the line of its keyword.
std::string entry_text(GtkWidget *entry)
{
    std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
    for (char &ch : text)
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    return text;
}

// A spin button's field takes its value only when the user changed it, and
// is then in the map: an unchanged field keeps its exact value, also one that
// the field's range shows clamped. No active type (nothing filled yet) leaves
// the type as it was.
void read_field(const edit_field &f, map_object &o)
{
    field_ref ref = f.field(o);
    GtkWidget *w = edit_field_slot(f);
    switch (f.widget) {
    case FIELD_TYPE_LIST: {
        int row = gtk_combo_box_get_active(GTK_COMBO_BOX(w));
        if (is_type(row))
            *std::get<int *>(ref) = row;
        break;
    }
    case FIELD_ENTRY: set_text(ref, entry_text(w)); break;
    case FIELD_CHECK:
        *std::get<flag_t *>(ref) = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) ? 1 : 0;
        break;
    case FIELD_SPIN:
        if (std::optional<double> v = edit_spin_edited(f.slot, f.column)) {
            set_number(ref, *v);
            // What was typed is written so, as long as it is this value.
            if (float *const *number = std::get_if<float *>(&ref))
                give_value_text(o, f.keyword, f.column, **number, edit_spin_typed(f.slot, f.column));
            edit_spin_mark(o, f.slot, f.column);
        }
        break;
    }
}

}  // namespace

void edit_fields_fill(map_object &o)
{
    for (const edit_field &f : edit_fields)
        fill_field(f, o);
}

void edit_read(int id)
{
    if (!entrybox.combo || id < 0 || id >= MAX_OBJECTS || !doc.objs[id])
        return;
    for (const edit_field &f : edit_fields)
        read_field(f, *doc.objs[id]);
}

void edit_read_changed(int id)
{
    if (!entrybox.combo || id < 0 || id >= MAX_OBJECTS || !doc.objs[id])
        return;
    for (const edit_field &f : edit_fields)
        if (GtkWidget *w = edit_field_slot(f); w && edit_field_differs(w))
            read_field(f, *doc.objs[id]);
}

// ---------------------------------------------------------------- several objects

namespace {

// Set on a field while it is marked mixed. No tooltip says so: the
// accessibility layer keeps a copy of every tooltip text set.
const char MIXED[] = "wirestead-mixed";

// Whether the field holds the same value in a and b.
bool same_value(const edit_field &f, map_object &a, map_object &b)
{
    field_ref x = f.field(a), y = f.field(b);
    return std::visit([&y](auto *p) {
        using T = std::remove_pointer_t<decltype(p)>;
        return *p == *std::get<T *>(y);
    }, x);
}

// Which fields every object of slots shares, by the fields' order: each
// object is read once, against the first, for the fields still shared.
std::vector<bool> shared_fields(const std::vector<int> &slots)
{
    std::vector<bool> shared(edit_fields.size(), true);
    // Only the fields the primary object's type shows can look mixed.
    std::vector<size_t> open;
    for (size_t k = 0; k < edit_fields.size(); k++)
        if (GtkWidget *w = edit_field_slot(edit_fields[k]);
            w && gtk_widget_get_visible(w) && edit_fields[k].widget != FIELD_TYPE_LIST)
            open.push_back(k);
    map_object &first = *doc.objs[slots.front()];
    for (size_t n = 1; n < slots.size() && !open.empty(); n++) {
        map_object &o = *doc.objs[slots[n]];
        auto differs = [&](size_t k) { return !same_value(edit_fields[k], first, o); };
        auto cut = std::stable_partition(open.begin(), open.end(),
                                         [&](size_t k) { return !differs(k); });
        for (auto it = cut; it != open.end(); ++it)
            shared[*it] = false;
        open.erase(cut, open.end());
    }
    return shared;
}

// A mixed check button shows neither state; the label of any other mixed
// field is in italics.
void show_mixed(const edit_field &f, bool mixed)
{
    GtkWidget *w = edit_field_slot(f);
    if (GTK_IS_TOGGLE_BUTTON(w)) {
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(w), mixed);
    } else if (GtkWidget *label = entrybox.label[f.label_row][f.label_column]) {
        PangoAttrList *attrs = pango_attr_list_new();
        if (mixed)
            pango_attr_list_insert(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC));
        gtk_label_set_attributes(GTK_LABEL(label), attrs);
        pango_attr_list_unref(attrs);
    }
    g_object_set_data(G_OBJECT(w), MIXED, mixed ? GINT_TO_POINTER(1) : nullptr);
}

} // namespace

bool edit_field_mixed(const edit_field &f)
{
    GtkWidget *w = edit_field_slot(f);
    return w && g_object_get_data(G_OBJECT(w), MIXED) != nullptr;
}

// Whether some field is marked mixed: the marks need clearing.
static bool marks_shown;

void edit_show_mixed(const std::vector<int> &slots)
{
    std::vector<int> shown;
    for (int i : slots)
        if (i >= 0 && i < MAX_OBJECTS && doc.objs[i])
            shown.push_back(i);
    if (shown.size() < 2 && !marks_shown)
        return;
    marks_shown = shown.size() > 1;
    std::vector<bool> shared = marks_shown ? shared_fields(shown) : std::vector<bool>();
    for (size_t k = 0; k < edit_fields.size(); k++) {
        const edit_field &f = edit_fields[k];
        if (edit_field_slot(f) && f.widget != FIELD_TYPE_LIST)
            show_mixed(f, marks_shown && !shared[k]);
    }
}
