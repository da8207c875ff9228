// The Object Edit window's fields: the table that ties each widget to its
// field of the object record, and filling the widgets from an object and
// reading them back into it through that table.
#include <gtk/gtk.h>

#include <algorithm>

#include "editor/editor.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/keyword_codes.h"

namespace {

#define FIELD(member) [](map_object &o) -> field_ref { return &o.member; }
// The rows of spin buttons X, Y and Z in row r, of a field of three floats.
#define XYZ(r, member, keyword)                          \
    spin_field(r, 0, "X:", FIELD(member[0]), keyword), \
    spin_field(r, 1, "Y:", FIELD(member[1]), keyword), \
    spin_field(r, 2, "Z:", FIELD(member[2]), keyword)

using field_access = field_ref (*)(map_object &);

// The full range of the world, where a coordinate can be.
constexpr double WORLD = 50000;

edit_field type_field(const char *text, field_access field)
{
    return {FIELD_TYPE_LIST, 0, 0, 0, 0, text, field, 0, 0, 0, 0};
}

edit_field entry_field(int slot, int label_row, int label_column, const char *text,
                       field_access field)
{
    return {FIELD_ENTRY, slot, 0, label_row, label_column, text, field, 0, 0, 0, 0};
}

edit_field check_field(int slot, const char *text, field_access field)
{
    return {FIELD_CHECK, slot, 0, 0, 0, text, field, 0, 0, 0, 0};
}

edit_field spin_field(int r, int c, const char *text, field_access field, int keyword,
                      double min = -WORLD, double max = WORLD, double step = 0.5)
{
    return {FIELD_SPIN, r, c, r, c, text, field, min, max, step, keyword};
}

}  // namespace

// In the order of the window, top to bottom. The type comes first, so that
// reading the spin buttons knows the type they belong to.
const std::vector<edit_field> edit_fields = {
    type_field("Type:", FIELD(type)),
    entry_field(0, 0, 1, "Name:", FIELD(name)),
    check_field(0, "Is Name Saved In Map?", FIELD(name_from_map)),

    XYZ(1, pos, TOK_POSITION),
    XYZ(2, size, TOK_SIZE),
    spin_field(3, 0, "Rotation:", FIELD(rot), TOK_ROTATION),
    XYZ(4, spin, TOK_SPIN),
    spin_field(4, 3, "Spin Angle:", FIELD(spin_angle), TOK_SPIN),
    XYZ(5, shift, TOK_SHIFT),
    XYZ(6, shear, TOK_SHEAR),
    XYZ(7, scale, TOK_SCALE),

    spin_field(8, 0, "Border:", FIELD(border), TOK_BORDER, 0),
    spin_field(8, 1, "From:", FIELD(from), TOK_FROM, 0, WORLD, 1),
    spin_field(8, 2, "To:", FIELD(to), TOK_TO, 0, WORLD, 1),
    spin_field(8, 3, "Base Color", FIELD(base_color), TOK_COLOR, 0, 4, 1),
    check_field(1, "Drive Through", FIELD(drivethrough)),
    check_field(2, "Shoot Through", FIELD(shootthrough)),
    check_field(20, "Passable", FIELD(passable)),
    check_field(3, "Smooth Bounce", FIELD(smoothbounce)),
    check_field(4, "Flat Shading", FIELD(flatshading)),
    check_field(25, "FlipZ", FIELD(flipz)),

    check_field(5, "Enable Zone Flag", FIELD(has_zoneflag)),
    entry_field(1, 9, 0, "Zone Flag:", FIELD(zoneflag)),
    check_field(6, "Enable Flags", FIELD(has_flag)),
    entry_field(2, 9, 1, "Flags:", FIELD(flag)),
    check_field(7, "Enable Team Spawn Zone:", FIELD(has_team)),
    check_field(8, "Rogue:", FIELD(team[0])),
    check_field(9, "Red:", FIELD(team[1])),
    check_field(10, "Green:", FIELD(team[2])),
    check_field(11, "Blue:", FIELD(team[3])),
    check_field(12, "Purple:", FIELD(team[4])),
    check_field(13, "Enable Team Safty Zone:", FIELD(has_safety)),
    check_field(14, "Red:", FIELD(safety[0])),
    check_field(15, "Green:", FIELD(safety[1])),
    check_field(16, "Blue:", FIELD(safety[2])),
    check_field(17, "Purple:", FIELD(safety[3])),

    entry_field(3, 10, 0, "Phydrv", FIELD(phydrv)),
    entry_field(4, 10, 1, "Matref", FIELD(matref)),
    check_field(18, "Is Phydrv Used in Map:", FIELD(has_phydrv)),
    check_field(19, "Is Matref Used in Map:", FIELD(has_matref)),

    check_field(21, "Enable Linear Velocity", FIELD(has_linear)),
    XYZ(15, linear, 0),
    check_field(22, "Enable Angular Rotation", FIELD(has_angular)),
    spin_field(16, 0, "Velocity:", FIELD(angular[0]), 0),
    spin_field(16, 1, "X:", FIELD(angular[1]), 0),
    spin_field(16, 2, "Y:", FIELD(angular[2]), 0),
    check_field(23, "Enable Slide", FIELD(has_slide)),
    spin_field(17, 0, "Slide:", FIELD(slide), 0),
    check_field(24, "Enable Death:", FIELD(has_death)),
    entry_field(5, 18, 0, "Death Message:", FIELD(death)),
};

#undef XYZ
#undef FIELD

const edit_field &edit_field_of(field_widget widget, int slot, int column)
{
    for (const edit_field &f : edit_fields)
        if (f.widget == widget && f.slot == slot && (widget != FIELD_SPIN || f.column == column))
            return f;
    // Every slot the window builds has its row; asking for another is a slip.
    g_error("no field row for widget %d slot %d column %d", widget, slot, column);
}

GtkWidget *&edit_field_slot(const edit_field &f)
{
    switch (f.widget) {
    case FIELD_ENTRY: return entrybox.entry[f.slot];
    case FIELD_CHECK: return entrybox.checkbutton[f.slot];
    case FIELD_SPIN: return entrybox.spinbutton[f.slot][f.column];
    case FIELD_TYPE_LIST: break;
    }
    return entrybox.combo;
}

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
