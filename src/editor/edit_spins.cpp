// The Object Edit window's spin buttons: each shows its field's exact value,
// reads what is typed to the precision of the field, and leaves a value alone
// until the user changes it. A field that the object's map block left out is
// shown with its start value, greyed, with a tooltip that says so; one that
// its range clamps has a tooltip with the map's own value.
#include <gtk/gtk.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "editor/editor.h"
#include "world/format.h"
#include "world/keyword_codes.h"

// How many decimals a user may type into a float field (GTK's most); a float
// needs fewer, but small values have leading zeros.
constexpr int TYPED_DECIMALS = 20;
// Room for "-50000.00" and a digit or two more: the width no longer follows
// the decimals.
constexpr int FLOAT_WIDTH_CHARS = 10;

static const char *const NOT_IN_MAP =
    "Not set in the map: the game uses its own value. The map is saved without it "
    "unless it is changed here.";

// What the fill put into each spin button, to tell the user's changes apart.
struct shown_value {
    bool filled = false;  // nothing filled yet: the widget's value counts as typed
    bool whole = false;   // From, To, Base Color: whole numbers
    bool absent = false;  // the map block left the field out
    bool greyed = false;  // the widget shows the mark of an absent field
    bool unchanged = false;  // it still holds the value the fill put in
    double value = 0;     // the value shown, after the range's clamping
    std::string beyond;   // the field's own value when the range clamped it
    std::string typed;    // the text last typed into it that reads as a number
    std::string written;  // the text the field last wrote of its value
};
static shown_value shown[20][4];

static bool same_value(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// ---------------------------------------------------------------- texts

// The shortest text that reads back as v, with at least two decimals:
// 1 as "1.00", 12.5 as "12.50", 0.125 as "0.125".
static std::string float_text(float v)
{
    char buf[128];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text(buf, r.ptr);
    if (!std::isfinite(v))
        return text;
    size_t dot = text.find('.');
    if (dot == std::string::npos) {
        dot = text.size();
        text += '.';
    }
    while (text.size() - dot - 1 < 2)
        text += '0';
    return text;
}

// A whole-number field shows what Apply stores: the value truncated toward zero.
static std::string whole_text(double v)
{
    return std::isfinite(v) ? std::to_string(long(std::trunc(v))) : "0";
}

static std::string value_text(int r, int c, double v)
{
    return shown[r][c].whole ? whole_text(v) : float_text(float(v));
}

// The number a field's text holds, read the same in every locale; none when
// the text is not one number.
static bool parse_number(const char *text, bool whole, double &out)
{
    float f = 0;
    if (!read_number_text(text, f))
        return false;
    out = whole ? std::trunc(double(f)) : double(f);
    return true;
}

// ---------------------------------------------------------------- handlers

static bool find_spin(GtkWidget *spin, int &r, int &c)
{
    for (r = 0; r < 20; r++)
        for (c = 0; c < 4; c++)
            if (entrybox.spinbutton[r][c] == spin)
                return true;
    return false;
}

static gint on_spin_input(GtkSpinButton *spin, gdouble *value, gpointer)
{
    int r, c;
    GtkAdjustment *adj = gtk_spin_button_get_adjustment(spin);
    double typed = 0;
    if (!find_spin(GTK_WIDGET(spin), r, c) ||
        !parse_number(gtk_entry_get_text(GTK_ENTRY(spin)), shown[r][c].whole, typed)) {
        // Not a number: the field keeps its value and shows it again.
        *value = gtk_adjustment_get_value(adj);
        return GTK_INPUT_ERROR;
    }
    // The field reads back its own text too: only another one was typed.
    if (shown[r][c].written != gtk_entry_get_text(GTK_ENTRY(spin)))
        shown[r][c].typed = gtk_entry_get_text(GTK_ENTRY(spin));
    // GTK keeps the old value when the new one is within 1e-10 of it, which
    // would lose a small value typed with many decimals: it goes in here.
    if (!same_value(typed, gtk_adjustment_get_value(adj)))
        gtk_adjustment_set_value(adj, typed);
    *value = gtk_adjustment_get_value(adj);
    return TRUE;
}

static gboolean on_spin_output(GtkSpinButton *spin, gpointer)
{
    int r, c;
    if (!find_spin(GTK_WIDGET(spin), r, c))
        return FALSE;
    std::string text = value_text(r, c, gtk_spin_button_get_value(spin));
    shown[r][c].written = text;
    if (text != gtk_entry_get_text(GTK_ENTRY(spin))) {
        // Numeric mode refuses a text with more decimals than may be typed.
        gtk_spin_button_set_numeric(spin, FALSE);
        gtk_entry_set_text(GTK_ENTRY(spin), text.c_str());
        gtk_spin_button_set_numeric(spin, TRUE);
    }
    return TRUE;
}

// Greyed while the field is not in the map and unchanged.
static void show_mark(int r, int c)
{
    GtkWidget *spin = entrybox.spinbutton[r][c];
    shown_value &s = shown[r][c];
    double now = gtk_spin_button_get_value(GTK_SPIN_BUTTON(spin));
    s.unchanged = s.filled && same_value(now, s.value);
    bool grey = s.unchanged && s.absent;
    if (grey != s.greyed) {
        gtk_widget_modify_text(spin, GTK_STATE_NORMAL,
                               grey ? &spin->style->text[GTK_STATE_INSENSITIVE] : nullptr);
        s.greyed = grey;
    }
}

// The tooltip is asked for when it is shown rather than set on every fill:
// the accessibility layer keeps a copy of each tooltip text set, and never
// frees it.
static gboolean on_spin_query_tooltip(GtkWidget *spin, gint, gint, gboolean, GtkTooltip *tooltip,
                                      gpointer)
{
    int r, c;
    if (!find_spin(spin, r, c))
        return FALSE;
    std::string note = edit_spin_note(r, c);
    if (note.empty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, note.c_str());
    return TRUE;
}

static void on_spin_value_changed(GtkSpinButton *spin, gpointer)
{
    int r, c;
    if (find_spin(GTK_WIDGET(spin), r, c) && shown[r][c].filled)
        show_mark(r, c);
}

// ---------------------------------------------------------------- the operations

void edit_spin_setup(int r, int c, bool whole)
{
    GtkWidget *spin = entrybox.spinbutton[r][c];
    shown[r][c] = shown_value();
    shown[r][c].whole = whole;
    g_signal_connect(spin, "input", G_CALLBACK(on_spin_input), nullptr);
    g_signal_connect(spin, "output", G_CALLBACK(on_spin_output), nullptr);
    g_signal_connect(spin, "value-changed", G_CALLBACK(on_spin_value_changed), nullptr);
    gtk_widget_set_has_tooltip(spin, TRUE);
    g_signal_connect(spin, "query-tooltip", G_CALLBACK(on_spin_query_tooltip), nullptr);
    if (!whole) {
        gtk_entry_set_width_chars(GTK_ENTRY(spin), FLOAT_WIDTH_CHARS);
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), TYPED_DECIMALS);
    }
    // The start value in this form ("-50000.00").
    GtkSpinButton *sb = GTK_SPIN_BUTTON(spin);
    gtk_spin_button_set_value(sb, gtk_spin_button_get_value(sb));
}

void edit_spin_show(int r, int c, double value, bool in_map)
{
    GtkSpinButton *spin = GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]);
    GtkAdjustment *adj = gtk_spin_button_get_adjustment(spin);
    shown_value &s = shown[r][c];
    s.filled = false;  // no mark follows the value on its way in
    s.typed.clear();
    // Exactly this value, clamped to the range (GTK's own setter keeps an old
    // value within 1e-10 of it); the second call shows it also when unchanged.
    gtk_adjustment_set_value(adj, value);
    gtk_spin_button_set_value(spin, gtk_adjustment_get_value(adj));
    s.filled = true;
    s.absent = !in_map;
    s.value = gtk_adjustment_get_value(adj);
    s.beyond = same_value(s.value, value) ? "" : value_text(r, c, value);
    show_mark(r, c);
}

std::string edit_spin_note(int r, int c)
{
    const shown_value &s = shown[r][c];
    if (!s.unchanged)
        return "";
    if (s.absent)
        return NOT_IN_MAP;
    if (!s.beyond.empty())
        return "The map holds " + s.beyond +
               ", beyond the range of this field: it is kept unless changed here.";
    return "";
}

std::optional<double> edit_spin_edited(int r, int c)
{
    GtkSpinButton *spin = GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]);
    // A value typed and not yet taken (the focus never left the field) counts.
    gtk_spin_button_update(spin);
    double now = gtk_spin_button_get_value(spin);
    if (shown[r][c].filled && same_value(now, shown[r][c].value))
        return std::nullopt;
    return now;
}

std::string edit_spin_typed(int r, int c)
{
    const shown_value &s = shown[r][c];
    double typed;
    GtkSpinButton *spin = GTK_SPIN_BUTTON(entrybox.spinbutton[r][c]);
    if (s.typed.empty() || !parse_number(s.typed.c_str(), s.whole, typed) ||
        float(typed) != float(gtk_spin_button_get_value(spin)))
        return "";
    return s.typed;
}

// ---------------------------------------------------------------- fields and keywords

// The keyword whose line holds the field of spin button r, c, as the field
// table says.
static int spin_keyword(int r, int c)
{
    return edit_field_of(FIELD_SPIN, r, c).keyword;
}

// A world's size line holds its world size, which the Size fields do not show.
static bool line_holds_field(const map_object &o, int code)
{
    return !(o.type == OBJ_WORLD && code == TOK_SIZE);
}

bool edit_spin_in_map(const map_object &o, int r, int c)
{
    int code = spin_keyword(r, c);
    if (code == 0)
        return true;
    return line_holds_field(o, code) && field_present(o, code);
}

void edit_spin_mark(map_object &o, int r, int c)
{
    int code = spin_keyword(r, c);
    if (code != 0 && line_holds_field(o, code))
        mark_keyword(o, code);
}
