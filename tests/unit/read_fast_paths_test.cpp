// The quick ways a big map is read give exactly what the plain ways give: the
// numbers atof would make, and the console output in the order it was printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "map_support.h"
#include "world/format.h"
#include "world/world.h"

namespace {

// The number the map's one number reader makes of text.
float token_number(const std::string &text)
{
    return stream_float_value(text);
}

// Equal as stored: the same bits, so -0 differs from 0 and every NaN matches.
bool same_float(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

float atof_float(const std::string &text)
{
    double v = atof(text.c_str());
    if (v > 3.4028234663852886e38)
        return 3.4028234663852886e38f;
    if (v < -3.4028234663852886e38)
        return -3.4028234663852886e38f;
    return float(v);
}

} // namespace

TEST(ReadNumbers, EqualAtofForEveryShape)
{
    const char *const texts[] = {
        "0", "-0", "0.0", "-0.00", "1", "-1", "12.50", "-780.00", ".5", "-.5", "5.", "-5.",
        "007", "0.1", "0.3", "2.675", "1.005", "9007199254740992", "9007199254740993",
        "90071992547409.93", "123456789012345678901234567890", "0.0000000000000000000001",
        "0.00000000000000000000001", "1.0000000000000000000000",
        "340282356779733661637539395458142568448", "-340282356779733661637539395458142568448",
        "1.5.2", "3-4", "-", ".", "--5", "-.", "1..2", "0.99999999999999999999",
        "16777217", "16777216.5", "0.1000000000000000055511151231257827",
    };
    for (const char *text : texts)
        EXPECT_TRUE(same_float(token_number(text), atof_float(text))) << text;
}

// Numbers as maps write them: signs, whole parts and decimals of every length.
TEST(ReadNumbers, EqualAtofForASweepOfDecimals)
{
    uint32_t s = 12345;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    std::string text;
    for (int k = 0; k < 3000; k++) {
        text = next() % 2 ? "-" : "";
        text += std::to_string(next() % 100000);
        int decimals = int(next() % 9);
        if (decimals > 0) {
            text += ".";
            for (int d = 0; d < decimals; d++)
                text += char('0' + next() % 10);
        }
        ASSERT_TRUE(same_float(token_number(text), atof_float(text))) << text;
    }
}

// Held output comes out whole and in order, across the pieces it is written in.
TEST(ReadLog, HeldOutputKeepsItsBytesAndOrder)
{
    std::string expected;
    std::string out = capture_stdout([&] {
        printf("before\n");
        expected += "before\n";
        log_hold();
        for (int k = 0; k < 20000; k++) {
            log_printf("line %i: %s\n", k, "text");
            expected += "line " + std::to_string(k) + ": text\n";
            log_char('0' + k % 10);
            expected += char('0' + k % 10);
        }
        std::string long_name(3000, 'n');
        log_printf("\nobject name: %s\n", long_name.c_str());
        expected += "\nobject name: " + long_name + "\n";
        log_release();
        printf("after\n");
        expected += "after\n";
        // Not held: each piece goes out at once, between the prints around it.
        log_char('x');
        printf("y");
        log_printf("%s", "z\n");
        expected += "xyz\n";
    });
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
}
