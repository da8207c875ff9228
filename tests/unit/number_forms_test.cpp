// One table of number forms, read by every reader of map values: the lexer
// itself, the reader of a modelled block, the geometry of a kept block, the
// map check and the editor's number field. Each reads a row the same way, as
// a stream extracts values: one after another, each from where the last one
// stopped, those past the first that does not read keeping what they had.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "map_support.h"
#include "world/format.h"
#include "world/world.h"

namespace {

struct number_row {
    const char *text;
    std::vector<float> values;  // what three values read from text give, in order
    bool one_number;            // the whole text is one number and nothing more
};

const number_row rows[] = {
    {"1.5.2 0 0", {1.5f, 0.2f, 0}, false},
    {"+10 .5 5.", {10, 0.5f, 5}, false},
    {"1e1 -2 3", {10, -2, 3}, false},
    {"-0.5 4.0E+01 2.5e-1", {-0.5f, 40, 0.25f}, false},
    {"5 6 7 8", {5, 6, 7}, false},
    {"10 abc 30", {10}, false},
    {"4 5", {4, 5}, false},
    {"1,5 2 3", {1}, false},
    {"0x10 1 2", {0}, false},
    {"10abc 1 2", {10}, false},
    {"- 1 2", {}, false},
    {"inf 1 2", {}, false},
    {"nan", {}, false},
    {"inf", {}, false},
    {"1e 2 3", {}, false},
    {"1e39 0 0", {}, false},
    {"--1", {}, false},
    {"abc", {}, false},
    {"", {}, false},
    {"12", {12}, true},
    {"-2.5", {-2.5f}, true},
    {"1e2", {100}, true},
    {"4.0E+01", {40}, true},
    {"2.5e-1", {0.25f}, true},
    {"+3", {3}, true},
    {".5", {0.5f}, true},
    {"7.", {7}, true},
    {" 7\t", {7}, true},
    {"1.5", {1.5f}, true},
};

// The three values as a block holding them ends up with: those read, then
// the start value 0 for the others.
std::vector<float> padded(const std::vector<float> &values)
{
    std::vector<float> out = values;
    out.resize(3, 0);
    return out;
}

}  // namespace

TEST(NumberForms, TheLexerReadsOneValueAfterAnother)
{
    for (const number_row &r : rows) {
        SCOPED_TRACE(r.text);
        std::vector<float> read;
        size_t p = 0;
        float v;
        while (read.size() < 3 && read_stream_float(r.text, p, v))
            read.push_back(v);
        EXPECT_EQ(read, r.values);
    }
}

TEST(NumberForms, TheReaderStoresAModelledBlocksValues)
{
    for (const number_row &r : rows) {
        SCOPED_TRACE(r.text);
        load_text(std::string("box\nposition ") + r.text + "\nend\n");
        ASSERT_EQ(doc.last, 0);
        const float *pos = doc.objs[0]->pos;
        EXPECT_EQ(std::vector<float>(pos, pos + 3), padded(r.values));
    }
}

TEST(NumberForms, AKeptBlocksGeometryTakesTheSameValues)
{
    for (const number_row &r : rows) {
        SCOPED_TRACE(r.text);
        kept_shape s = read_kept_shape(std::string("group g\nshift ") + r.text + "\nend\n");
        EXPECT_EQ(std::vector<float>(s.place.m + 9, s.place.m + 12), padded(r.values));
    }
}

TEST(NumberForms, TheCheckWarnsWhereFewerValuesRead)
{
    for (const number_row &r : rows) {
        SCOPED_TRACE(r.text);
        map_scan scan = scan_map_text(std::string("box\nposition ") + r.text + "\nend\n", ".");
        bool warned = false;
        for (const map_problem &p : scan.problems)
            warned = warned || (p.line == 2 && p.severity == PROBLEM_WARNING);
        EXPECT_EQ(warned, r.values.size() < 3);
    }
}

TEST(NumberForms, TheEditorsFieldTakesOneNumberOnly)
{
    for (const number_row &r : rows) {
        SCOPED_TRACE(r.text);
        float v = -99;
        EXPECT_EQ(read_number_text(r.text, v), r.one_number);
        if (r.one_number) {
            EXPECT_EQ(v, r.values.at(0));
        }
    }
}
