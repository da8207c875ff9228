// The road of an edit as a user goes it, focus changes and all: what the user
// did not change stays exactly as the map had it, a typed value is stored as
// typed, and only a changed field is put into the map.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <set>

#include "editor_support.h"
#include "object_fields.h"
#include "world/world.h"
#include "editor/editor.h"

enum { APPLY = 5 };

// Values a map maker writes and a float keeps only when nothing rounds them.
static const char *const AWKWARD_MAP =
    "box\nname pier\nposition 12.34 7.333 0.125\nrotation 9.6568542495\n"
    "shift -0.56 0.001 49999.99\nspin 0.3 0.7 0.1 33.3333\ndrivethrough\nend\n"
    "pyramid\nposition 60000 -123456 0.000123456\nsize 1234.5678 0.01 3.14159265\n"
    "shear 0.001 2 3\nscale 0.5 0.25 0.125\nend\n"
    "teleporter east\nposition -0.56 12.34 7.333\nend\n"
    "link\nfrom east:b\nto 0\nend\n"
    "link\nend\n"
    "base\nposition 1.1 2.2 3.3\nsize 4.44 5.55 6.66\ncolor 7\nend\n"
    "zone\nposition 100.01 -200.02 0.03\nsize 9.99 8.88 7.77\nteam 1 3\nflag GM\nend\n"
    "physics\nname slider\nlinear 0.1 0.2 0.3\nangular 1.23 4.56 7.89\nslide 0.07\nend\n"
    "meshbox\nposition 0.3 0.6 0.9\nsize 33.33 44.44 55.55\nphydrv slider\nend\n"
    "world\nname w\nsize 512.125\nend\n"
    "options\n-ms 3\nend\n";
constexpr int AWKWARD_OBJECTS = 11;

class EditExact : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
        load(AWKWARD_MAP);
    }

    static void load(const std::string &text)
    {
        std::string path = write_temp_file(text);
        ASSERT_TRUE(read_map_file_quietly(path));
        finish_listing();
        give_focus(g.edit_window);
    }
};

static std::string press(int button)
{
    return capture_stdout([&] { gtk_button_clicked(GTK_BUTTON(entrybox.button[button])); });
}

static void select_quietly(int i)
{
    capture_stdout([&] { select_object(i); });
}

static GtkWidget *focused()
{
    return gtk_window_get_focus(GTK_WINDOW(g.edit_window));
}

// Tabs from the type list through the window, as a user would, until the
// focus reaches the Apply button; the widgets passed on the way.
static std::set<GtkWidget *> tab_to_apply()
{
    gtk_widget_grab_focus(entrybox.combo);
    std::set<GtkWidget *> passed;
    for (int step = 0; step < 300 && focused() != entrybox.button[APPLY]; step++) {
        passed.insert(focused());
        send_key_to(g.edit_window, GDK_Tab);
    }
    EXPECT_EQ(focused(), entrybox.button[APPLY]);
    return passed;
}

static std::vector<std::pair<int, int>> shown_spins()
{
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 20; r++)
        for (int c = 0; c < 4; c++) {
            GtkWidget *w = entrybox.spinbutton[r][c];
            if (w && gtk_widget_is_drawable(w))
                out.push_back({r, c});
        }
    return out;
}

static std::string spin_text(int r, int c)
{
    return gtk_entry_get_text(GTK_ENTRY(entrybox.spinbutton[r][c]));
}

// Focuses a field and types text over what it holds, key by key.
static void type_into(int r, int c, const std::string &text)
{
    gtk_widget_grab_focus(entrybox.spinbutton[r][c]);
    gtk_editable_select_region(GTK_EDITABLE(entrybox.spinbutton[r][c]), 0, -1);
    for (char ch : text)
        send_key_to(g.edit_window, guint(ch));    // digits, '.' and '-' are their own keyvals
}

// Types text into a field and moves on to the next, as a user would.
static void enter_value(int r, int c, const std::string &text)
{
    type_into(r, c, text);
    send_key_to(g.edit_window, GDK_Tab);
}

static std::string tooltip(int r, int c)
{
    EXPECT_TRUE(gtk_widget_get_has_tooltip(entrybox.spinbutton[r][c]));
    return edit_spin_note(r, c);
}

// Whether the field shows the mark of a field the map left out: its text greyed.
static bool greyed(int r, int c)
{
    GtkRcStyle *style = gtk_widget_get_modifier_style(entrybox.spinbutton[r][c]);
    return style->color_flags[GTK_STATE_NORMAL] & GTK_RC_TEXT;
}

static bool marked_absent(int r, int c)
{
    return greyed(r, c) && tooltip(r, c).find("Not set in the map") == 0;
}

// Every object, tabbed through field by field and applied, is the object it was.
TEST_F(EditExact, TabbingThroughEveryFieldAndApplyingChangesNothing)
{
    ASSERT_EQ(doc.last, AWKWARD_OBJECTS - 1);
    for (int i = 0; i <= doc.last; i++) {
        SCOPED_TRACE("object " + std::to_string(i) + ", " + type_word(doc.objs[i]->type));
        select_quietly(i);
        map_object before = *doc.objs[i];
        std::set<GtkWidget *> passed = tab_to_apply();
        for (auto [r, c] : shown_spins())
            EXPECT_TRUE(passed.count(entrybox.spinbutton[r][c])) << r << "," << c;
        EXPECT_EQ(press(APPLY), "Applyed Changes\nReplacing " + std::to_string(i) +
                                    " with new values\n");
        expect_same_object(before, *doc.objs[i]);
        // The refill shows the same, and a second road changes nothing either.
        tab_to_apply();
        press(APPLY);
        expect_same_object(before, *doc.objs[i]);
    }
}

// What a field shows: the shortest text that reads back as the value, with at
// least two decimals; a whole-number field a whole number.
TEST_F(EditExact, FieldsShowTheExactValue)
{
    struct row {
        int object, r, c;
        const char *text;
    };
    const row rows[] = {
        {0, 1, 0, "12.34"},     {0, 1, 1, "7.333"},   {0, 1, 2, "0.125"},
        {0, 3, 0, "9.656855"},  {0, 5, 0, "-0.56"},   {0, 5, 1, "0.001"},
        {0, 5, 2, "49999.99"},  {0, 4, 3, "33.3333"}, {0, 2, 0, "10.00"},
        {1, 1, 0, "50000.00"},  {1, 1, 1, "-50000.00"}, {1, 1, 2, "0.000123456"},
        {1, 2, 0, "1234.5677"}, {1, 2, 2, "3.1415927"}, {1, 6, 0, "0.001"},
        {3, 8, 1, "0"},         {5, 8, 3, "4"},        {5, 2, 0, "4.44"},
    };
    for (const row &w : rows) {
        select_quietly(w.object);
        EXPECT_EQ(spin_text(w.r, w.c), w.text) << w.object << ": " << w.r << "," << w.c;
    }
}

// The fill takes every value exactly, also one within 1e-10 of the value
// before it, which GTK's own setter would take for the same.
TEST_F(EditExact, FillTakesCloseValuesExactly)
{
    doc.objs[0]->rot = 1e-11f;
    doc.objs[1]->rot = 3e-11f;
    select_quietly(0);
    select_quietly(1);
    EXPECT_EQ(spin_value(3, 0), double(3e-11f));
    EXPECT_EQ(spin_text(3, 0), "0.00000000003");
    tab_to_apply();
    press(APPLY);
    EXPECT_EQ(doc.objs[1]->rot, 3e-11f);
}

// A value beyond a field's range shows clamped, says what the map holds, and
// stays as the map had it unless the user changes it.
TEST_F(EditExact, ValueBeyondTheRangeIsKeptAndSaysSo)
{
    select_quietly(1);
    EXPECT_EQ(spin_value(1, 0), 50000);
    EXPECT_EQ(tooltip(1, 0), "The map holds 60000.00, beyond the range of this field: it is "
                             "kept unless changed here.");
    select_quietly(5);
    EXPECT_EQ(tooltip(8, 3), "The map holds 7, beyond the range of this field: it is kept "
                             "unless changed here.");

    select_quietly(1);
    enter_value(1, 0, "-7.5");
    EXPECT_EQ(tooltip(1, 0), "");
    press(APPLY);
    EXPECT_EQ(doc.objs[1]->pos[0], -7.5f);
    EXPECT_EQ(doc.objs[1]->pos[1], -123456);
}

// Typed values are stored as typed, to a float's precision, and shown so
// after the refill; whole-number fields take no decimal point.
TEST_F(EditExact, TypedValuesAreStoredAsTyped)
{
    struct row {
        int r, c;
        const char *typed;
        float stored;
        const char *shown;
    };
    const row rows[] = {
        {1, 0, "0.56", 0.56f, "0.56"},
        {1, 1, "0.125", 0.125f, "0.125"},
        {1, 2, "12.34", 12.34f, "12.34"},
        {2, 0, "7.333", 7.333f, "7.333"},
        {2, 1, "-0.56", -0.56f, "-0.56"},
        {2, 2, "9.6568542495", 9.6568542495f, "9.656855"},
        {3, 0, "0.00000000002", 2e-11f, "0.00000000002"},
        {4, 0, "49999.99", 49999.99f, "49999.99"},
        {4, 1, "3", 3, "3.00"},
        {4, 3, "0.1", 0.1f, "0.10"},
    };
    select_quietly(0);
    for (const row &w : rows)
        type_into(w.r, w.c, w.typed);
    send_key_to(g.edit_window, GDK_Tab);
    press(APPLY);
    const map_object &o = *doc.objs[0];
    const float *fields[] = {nullptr, o.pos, o.size, &o.rot, o.spin};
    for (const row &w : rows) {
        SCOPED_TRACE(w.typed);
        float stored = w.r == 4 && w.c == 3 ? o.spin_angle : fields[w.r][w.c];
        EXPECT_EQ(stored, w.stored);
        EXPECT_EQ(spin_text(w.r, w.c), w.shown);
    }
    // The lines hold the values as typed, and the size the block lacked
    // gets a line. Its transforms, a shift before a spin, are more than the
    // fields can show: they stay as written.
    std::string saved = format_map();
    EXPECT_EQ(saved.substr(0, saved.find("pyramid")),
              "box\nname pier\nposition 0.56 0.125 12.34\nrotation 0.00000000002\n"
              "shift -0.56 0.001 49999.99\nspin 0.3 0.7 0.1 33.3333\ndrivethrough\n"
              "size 7.333 -0.56 9.6568542495\nend\n");

    // A small value typed over another that close to it (GTK's own spin button
    // takes values within 1e-10 for the same).
    enter_value(3, 0, "0.00000000001");
    enter_value(3, 0, "0.00000000003");
    press(APPLY);
    EXPECT_EQ(o.rot, 3e-11f);

    // A link's From takes whole numbers only: the decimal point is refused.
    select_quietly(3);
    enter_value(8, 1, "3.7");
    press(APPLY);
    EXPECT_EQ(doc.objs[3]->from, 37);
    EXPECT_EQ(spin_text(8, 1), "37");
}

// A text that is not a number leaves the field as it was.
TEST_F(EditExact, TextThatIsNoNumberKeepsTheValue)
{
    select_quietly(0);
    for (const char *text : {"", "-", ".", "1-2"}) {
        gtk_widget_grab_focus(entrybox.spinbutton[1][0]);
        gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]), FALSE);
        gtk_entry_set_text(GTK_ENTRY(entrybox.spinbutton[1][0]), text);
        gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(entrybox.spinbutton[1][0]), TRUE);
        send_key_to(g.edit_window, GDK_Tab);
        EXPECT_EQ(spin_text(1, 0), "12.34") << '"' << text << '"';
    }
    map_object before = *doc.objs[0];
    press(APPLY);
    expect_same_object(before, *doc.objs[0]);
}

// A field the map left out is shown marked; a change puts it into the map,
// while the fields left alone stay out.
TEST_F(EditExact, ChangedFieldComesIntoTheMapUnchangedOnesStayOut)
{
    select_quietly(0);    // a box without size
    for (int c = 0; c < 3; c++) {
        EXPECT_TRUE(marked_absent(2, c)) << c;
        EXPECT_FALSE(greyed(1, c)) << c;
        EXPECT_EQ(tooltip(1, c), "") << c;
    }
    EXPECT_TRUE(marked_absent(6, 0));
    EXPECT_TRUE(marked_absent(7, 2));
    EXPECT_FALSE(greyed(4, 3));    // spin is in the map

    enter_value(2, 0, "12.5");
    EXPECT_FALSE(greyed(2, 0));    // the mark goes with the change
    EXPECT_TRUE(marked_absent(2, 1));
    press(APPLY);

    const map_object &o = *doc.objs[0];
    EXPECT_EQ(field_values(o.size), (std::vector<float>{12.5f, 10, 10}));
    EXPECT_TRUE(read_keyword(o, TOK_SIZE));
    for (int code : {TOK_SHEAR, TOK_SCALE, TOK_BORDER, TOK_FROM, TOK_TO, TOK_COLOR})
        EXPECT_FALSE(read_keyword(o, code)) << code;
    for (int c = 0; c < 3; c++)
        EXPECT_FALSE(greyed(2, c)) << c;    // the whole size line is in the map now
    EXPECT_TRUE(marked_absent(6, 0));

    // A teleporter without size or border, a link without from and to: only
    // the field that changed comes in.
    struct row {
        int object, r, c;
        const char *typed, *shown;
        int in, still_out;
    };
    const row rows[] = {
        {2, 8, 0, "0.25", "0.25", TOK_BORDER, TOK_SIZE},
        {4, 8, 2, "5", "5", TOK_TO, TOK_FROM},
    };
    for (const row &w : rows) {
        select_quietly(w.object);
        EXPECT_TRUE(marked_absent(w.r, w.c)) << w.typed;
        enter_value(w.r, w.c, w.typed);
        press(APPLY);
        EXPECT_TRUE(read_keyword(*doc.objs[w.object], w.in)) << w.typed;
        EXPECT_FALSE(read_keyword(*doc.objs[w.object], w.still_out)) << w.typed;
        EXPECT_EQ(spin_text(w.r, w.c), w.shown);
        EXPECT_FALSE(greyed(w.r, w.c));
    }
}

// The Size fields of a world are not its size line: never in the map, never marking it.
TEST_F(EditExact, WorldSizeFieldsDoNotTouchItsSizeLine)
{
    select_quietly(9);
    for (int c = 0; c < 3; c++)
        EXPECT_TRUE(marked_absent(2, c)) << c;
    float world_size = doc.objs[9]->world_size;
    enter_value(2, 0, "20");
    press(APPLY);
    EXPECT_EQ(doc.objs[9]->size[0], 20);
    EXPECT_EQ(doc.objs[9]->world_size, world_size);
    EXPECT_TRUE(read_keyword(*doc.objs[9], TOK_SIZE));    // from the map's own line
    doc.objs[9]->read_keywords[0] = doc.objs[9]->read_keywords[1] = 0;
    press(APPLY);
    EXPECT_FALSE(read_keyword(*doc.objs[9], TOK_SIZE));
}

// Objects made in the editor write every field: nothing is shown as left out.
TEST_F(EditExact, NewObjectHasNoFieldLeftOut)
{
    press(0);
    for (auto [r, c] : shown_spins())
        EXPECT_FALSE(greyed(r, c)) << r << "," << c;
}

// A typed value goes into its line as typed, its decimals and all; the
// values left alone keep their text.
TEST_F(EditExact, ATypedValueIsWrittenAsTyped)
{
    select_quietly(1);
    enter_value(1, 0, "12.50");
    press(APPLY);
    EXPECT_EQ(doc.objs[1]->pos[0], 12.5f);
    EXPECT_NE(format_map().find("pyramid\nposition 12.50 -123456 0.000123456\n"), std::string::npos)
        << format_map();
}
