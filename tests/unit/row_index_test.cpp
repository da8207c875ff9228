// The Object List's row index against a plain sorted list of the listed slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "list/list.h"
#include "list/list.h"

namespace {

// Every slot's row and every row's slot agree with the sorted list.
void expect_same(const row_index &ri, const std::vector<int> &sorted, int slots)
{
    ASSERT_EQ(ri.rows, int(sorted.size()));
    for (int r = 0; r < int(sorted.size()); r++)
        ASSERT_EQ(row_index_slot(ri, r), sorted[r]) << "row " << r;
    for (int s = 0; s < slots; s++) {
        auto at = std::lower_bound(sorted.begin(), sorted.end(), s);
        int row = at != sorted.end() && *at == s ? int(at - sorted.begin()) : -1;
        ASSERT_EQ(row_index_row(ri, s), row) << "slot " << s;
        auto after = std::upper_bound(sorted.begin(), sorted.end(), s);
        ASSERT_EQ(row_index_next(ri, s), after == sorted.end() ? -1 : *after) << "after " << s;
    }
    ASSERT_EQ(row_index_next(ri, -1), sorted.empty() ? -1 : sorted.front());
}

} // namespace

TEST(RowIndex, EmptyHasNoRows)
{
    row_index ri;
    EXPECT_EQ(ri.rows, 0);
    EXPECT_EQ(row_index_slot(ri, 0), -1);
    EXPECT_EQ(row_index_row(ri, 0), -1);
    EXPECT_FALSE(row_index_erase(ri, 3));
    EXPECT_FALSE(row_index_insert(ri, -1));
}

TEST(RowIndex, InsertAndEraseSayWhetherTheyChangedAnything)
{
    row_index ri;
    EXPECT_TRUE(row_index_insert(ri, 5));
    EXPECT_FALSE(row_index_insert(ri, 5));
    EXPECT_TRUE(row_index_erase(ri, 5));
    EXPECT_FALSE(row_index_erase(ri, 5));
    EXPECT_EQ(ri.rows, 0);
}

// A load appends slot after slot, past every size the index grows through;
// then deletions, restored slots and more appends in random order.
// Slots far apart, as after many deletions: the next one is still found.
TEST(RowIndex, NextSlotAcrossLongGaps)
{
    row_index ri;
    std::vector<int> sorted = {0, 1, 40, 41, 200, 1000, 4095};
    for (int s : sorted)
        row_index_insert(ri, s);
    expect_same(ri, sorted, 5000);
}

TEST(RowIndex, AgreesWithASortedListThroughGrowthAndChanges)
{
    const int slots = 5000;
    row_index ri;
    std::vector<int> sorted;
    for (int s = 0; s < 1500; s++) {
        row_index_insert(ri, s);
        sorted.push_back(s);
    }
    expect_same(ri, sorted, slots);

    std::mt19937 rng(7);
    for (int step = 0; step < 4000; step++) {
        int s = int(rng() % slots);
        auto at = std::lower_bound(sorted.begin(), sorted.end(), s);
        bool listed = at != sorted.end() && *at == s;
        EXPECT_EQ(row_index_listed(ri, s), listed);
        if (listed) {
            EXPECT_TRUE(row_index_erase(ri, s));
            sorted.erase(at);
        } else {
            EXPECT_TRUE(row_index_insert(ri, s));
            sorted.insert(at, s);
        }
        if (step % 500 == 0)
            expect_same(ri, sorted, slots);
    }
    expect_same(ri, sorted, slots);
}
