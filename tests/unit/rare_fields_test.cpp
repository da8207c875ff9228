// The object record's compact fields: the short-or-heap text, every way a
// text moves between the two keeping its characters, and the list that is
// only a pointer while empty. Nothing may leak (the sanitizer run checks).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "world/rare_list.h"
#include "world/rare_text.h"

namespace {

// At 48 characters it must stay longer than the in-place limit, or the tests that use it would no
// longer reach the heap form.
const std::string kLong = "a text well past what fits in place, on the heap";

}  // namespace

TEST(RareText, KeepsEveryLengthAcrossTheInPlaceLimit)
{
    // The lengths crowd around the limit, 13 to 16, where an end mark or a length that is off by
    // one would show.
    for (size_t n : {0u, 1u, 4u, 13u, 14u, 15u, 16u, 100u}) {
        SCOPED_TRACE(n);
        std::string s(n, 'x');
        // Letters that differ from place to place reveal shifted or swapped characters, which a
        // run of x would hide.
        for (size_t k = 0; k < n; k++)
            s[k] = char('a' + k % 26);
        rare_text t = s;
        EXPECT_EQ(t, s);
        EXPECT_EQ(t.size(), n);
        EXPECT_EQ(t.empty(), n == 0);
        EXPECT_STREQ(t.c_str(), s.c_str());
        EXPECT_EQ(std::string(t), s);
    }
}

TEST(RareText, AssignmentsBetweenShortAndLong)
{
    rare_text t;
    // One text lives through all the steps, so each row starts from what the row before left. The
    // order is part of the test: moving a row changes which switch between short and long it
    // covers.
    const struct {
        const char *what;
        std::string value;
    } steps[] = {
        {"empty to short", "None"}, {"short to long", kLong}, {"long to longer", kLong + kLong},
        {"long to short", "zf"},    {"short to empty", ""},   {"empty to long", kLong},
        {"long to empty", ""},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        t = step.value;
        EXPECT_EQ(t, step.value);
        EXPECT_EQ(t.size(), step.value.size());
    }
}

TEST(RareText, CopiesAndMovesStandApart)
{
    for (const std::string &value : {std::string("p"), kLong}) {
        SCOPED_TRACE(value);
        rare_text a = value;
        rare_text copy = a;
        a = "changed";
        EXPECT_EQ(copy, value);

        rare_text moved = std::move(copy);
        EXPECT_EQ(moved, value);
        // A text that was moved from must read as empty, for the short form as well as the long
        // one.
        EXPECT_TRUE(copy.empty());

        // The target already owns heap text, so the move has to give that up as well as take over
        // the new value.
        rare_text target = kLong;
        target = std::move(moved);
        EXPECT_EQ(target, value);

        // A second name for the same object, so both assignments have one text on each side.
        // Releasing the old characters before reading the source would lose the value.
        rare_text &same = target;
        target = same;
        EXPECT_EQ(target, value);
        target = std::move(same);
        EXPECT_EQ(target, value);
    }
}

TEST(RareText, TakesAPieceOfItself)
{
    rare_text t = kLong;
    t = t.substr(2, 5);
    EXPECT_EQ(t, kLong.substr(2, 5));
    t = "abcdefgh";
    // The source points into the text's own storage, so the piece has to be read before it is
    // overwritten: from the fourth letter on, abcdefgh leaves defgh.
    t = t.c_str() + 3;
    EXPECT_EQ(t, "defgh");
}

TEST(RareText, ComparesAndJoinsLikeAString)
{
    rare_text a = "portal:f", b = "portal:f", c = kLong;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a == std::string("portal:f"));
    EXPECT_TRUE(std::string("portal:b") != a);
    EXPECT_TRUE("portal:f" == a);
    EXPECT_FALSE(a == "portal");
    EXPECT_EQ("to " + a, "to portal:f");
    EXPECT_EQ(a + std::string("!"), "portal:f!");
    EXPECT_EQ(a.substr(7), "f");
}

TEST(RareList, ReadsAsTheVectorItHolds)
{
    rare_list<std::string> lines;
    // An empty list holds no vector, yet it must still lend one to code that expects a vector
    // reference.
    const std::vector<std::string> &none = lines;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.begin(), lines.end());

    lines.push_back("# the gate");
    lines.push_back("  texture planks");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "# the gate");
    EXPECT_EQ(lines.back(), "  texture planks");
    lines[1] = "  texture stone";
    EXPECT_EQ(lines, (std::vector<std::string>{"# the gate", "  texture stone"}));
    std::string joined;
    for (const std::string &l : lines)
        joined += l + "|";
    EXPECT_EQ(joined, "# the gate|  texture stone|");
}

TEST(RareList, CopiesStandApartAndEmptyIsEmptyHoweverReached)
{
    rare_list<std::string> a;
    a = {"mesh", "end"};
    rare_list<std::string> copy = a;
    // Writing through the first list must not reach the copy, which shows that each list owns its
    // lines and does not share a pointer.
    a[0] = "define";
    EXPECT_EQ(copy, (std::vector<std::string>{"mesh", "end"}));
    EXPECT_FALSE(copy == a);

    rare_list<std::string> moved = std::move(copy);
    EXPECT_EQ(moved.size(), 2u);

    // Clearing, assigning an empty vector and resizing to 0 must each end up equal to a list that
    // was never filled, so that comparing objects does not depend on how a list became empty.
    rare_list<std::string> never, cleared = moved, emptied = moved, resized = moved;
    cleared.clear();
    emptied = std::vector<std::string>{};
    resized.resize(0);
    for (const rare_list<std::string> *l : {&cleared, &emptied, &resized}) {
        EXPECT_TRUE(l->empty());
        EXPECT_TRUE(*l == never);
    }
}

TEST(RareList, GrowsWithItsFill)
{
    rare_list<uint8_t> used;
    used.resize(3, 0);
    used[2] = 1;
    // The fill value goes only into the two new places; the 1 written before must survive the
    // growth.
    used.resize(5, 0);
    EXPECT_EQ(used, (std::vector<uint8_t>{0, 0, 1, 0, 0}));
}

TEST(StampedLines, CopiesKeepTheStampEveryChangeMakesANewOne)
{
    // Stamps stand for content: a copy shares its source's stamp, and a list never filled has 0.
    stamped_lines a;
    EXPECT_EQ(a.stamp(), 0u);
    a = {"mesh", "end"};
    const uint64_t first = a.stamp();
    EXPECT_NE(first, 0u);

    stamped_lines copy = a, assigned;
    assigned = a;
    EXPECT_EQ(copy.stamp(), first);
    EXPECT_EQ(assigned.stamp(), first);

    std::vector<uint64_t> seen{first};
    // Compares the copy's current stamp with every earlier one, then records it, so a stamp used
    // before fails as well as an unchanged one. It must be called once after each change.
    auto changed = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), copy.stamp()), 0);
        seen.push_back(copy.stamp());
    };
    // Writing one line through the index counts as a change, although the number of lines stays
    // the same.
    copy[0] = "define d";
    changed("a line written");
    copy.push_back("enddef");
    changed("a line added");
    copy = std::vector<std::string>{"weapon", "end"};
    changed("new lines");
    copy.clear();
    changed("emptied");
    EXPECT_EQ(a.stamp(), first);
}
