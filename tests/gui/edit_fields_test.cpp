// The table of Object Edit's fields: each row names a field its widget can
// show, no field or widget slot twice, and every widget built has its row.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/editor.h"
#include "editor_support.h"

namespace {

// Whether the kind of the field fits the widget: a whole-number spin button
// (a step of 1) writes an int, any other a float.
bool fits(const edit_field &f, const field_ref &ref)
{
    switch (f.widget) {
    case FIELD_TYPE_LIST: return std::holds_alternative<int *>(ref);
    case FIELD_CHECK: return std::holds_alternative<flag_t *>(ref);
    case FIELD_ENTRY:
        return std::holds_alternative<std::string *>(ref) ||
               std::holds_alternative<rare_text *>(ref);
    case FIELD_SPIN:
        return f.step >= 1 ? std::holds_alternative<int *>(ref)
                           : std::holds_alternative<float *>(ref);
    }
    return false;
}

const void *address_of(const field_ref &ref)
{
    return std::visit([](auto *p) -> const void * { return p; }, ref);
}

}  // namespace

TEST(EditFields, EachRowNamesAFieldItsWidgetShowsOnce)
{
    map_object o;
    std::set<const void *> fields;
    std::set<std::pair<int, std::pair<int, int>>> slots;
    for (const edit_field &f : edit_fields) {
        SCOPED_TRACE(std::string(f.text) + " " + std::to_string(f.slot) + "," +
                     std::to_string(f.column));
        field_ref ref = f.field(o);
        EXPECT_TRUE(fits(f, ref));
        EXPECT_TRUE(fields.insert(address_of(ref)).second) << "a field shown twice";
        EXPECT_TRUE(slots.insert({f.widget, {f.slot, f.column}}).second) << "a slot twice";
        EXPECT_EQ(&edit_field_of(f.widget, f.slot, f.column), &f);
    }
}

// Every entry, check button, spin button and the type list of the window is
// a row of the table, so that filling, reading and the marks reach it.
TEST(EditFields, EveryFieldWidgetOfTheWindowHasItsRow)
{
    fresh_editor();
    std::set<GtkWidget *> in_table;
    for (const edit_field &f : edit_fields)
        in_table.insert(edit_field_slot(f));
    std::vector<GtkWidget *> built(std::begin(entrybox.entry), std::end(entrybox.entry));
    built.insert(built.end(), std::begin(entrybox.checkbutton), std::end(entrybox.checkbutton));
    for (auto &row : entrybox.spinbutton)
        built.insert(built.end(), std::begin(row), std::end(row));
    built.push_back(entrybox.combo);
    size_t count = 0;
    for (GtkWidget *w : built)
        if (w) {
            count++;
            EXPECT_TRUE(in_table.count(w));
        }
    EXPECT_EQ(count, edit_fields.size());
}
