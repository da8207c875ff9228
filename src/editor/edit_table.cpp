// The table of the Object Edit window's fields, which ties each widget to
// its field of the object record, and the widgets it names.
#include <gtk/gtk.h>

#include "editor/editor.h"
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

void edit_for_each_field(const std::function<void(GtkWidget *)> &body)
{
    for (const edit_field &f : edit_fields)
        if (GtkWidget *w = edit_field_slot(f))
            body(w);
}
