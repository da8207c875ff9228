// The texts a save writes for numbers: the writer's own "%.2f" wherever it
// reads back as the value stored, else the shortest text that does.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "world/format.h"
#include "world/object.h"
#include "world/world.h"

// Whether text reads back as exactly v, as the map's values are read.
static bool reads_back(const char *text, float v)
{
    float read = 0;
    return read_number_text(text, read) && read == v;
}

// The shortest text that reads back as v; nine significant digits always do.
static std::string shortest_text(float v)
{
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = 0;
    if (!reads_back(buf, v))
        snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

// Appends v in "%.2f" when that text reads back as v, worked out without a
// round trip through text (a save formats hundreds of thousands of numbers):
// the hundredths r are exact in a double, and r / 100 is the text's value
// to a double's precision. A reader that rounds the text straight to a float
// reads v as long as r / 100 lies nearer to v than half the step to the
// floats beside it; else, as when v needs more decimals, the answer is "no"
// and the slow way decides.
// Half the distance from v to the nearer of the two floats beside it (the
// one below is nearer just above a power of two); 0 where floats thin out.
static double half_step(float v)
{
    uint32_t bits;
    memcpy(&bits, &v, sizeof bits);
    int exponent = int(bits >> 23 & 0xff);
    if (exponent == 0 || exponent == 0xff)
        return 0;
    bool power_of_two = (bits & 0x7fffff) == 0;
    // 2 to the power of the float's exponent less 24 (or 25), built as a
    // double's bits: always a normal double.
    uint64_t half = uint64_t(exponent - 127 - (power_of_two ? 25 : 24) + 1023) << 52;
    double step;
    memcpy(&step, &half, sizeof step);
    return step;
}

static bool append_quick_two_decimals(std::string &text_out, float v)
{
    if (v == 0) {
        text_out += std::signbit(v) ? "-0.00" : "0.00";
        return true;
    }
    double hundredths = double(v) * 100;
    if (!(std::fabs(hundredths) < 1e15))
        return false;
    long long r = (long long)(hundredths + (hundredths < 0 ? -0.5 : 0.5));
    double back = double(r) / 100;
    double error = std::fabs(back - double(v)) + std::fabs(back) * 0x1p-52;
    if (!(error < half_step(v)))
        return false;
    char buf[32];
    char *end = buf;
    if (r < 0) {
        *end++ = '-';
        r = -r;
    }
    end = std::to_chars(end, buf + sizeof buf, r / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + r % 100 / 10);
    *end++ = char('0' + r % 10);
    text_out.append(buf, end);
    return true;
}

// Appends a value in the writer's "%.2f", as long as that reads back as the
// value stored; else the shortest text that does, so a save changes no number.
void append_fixed_number(std::string &text_out, float v)
{
    if (append_quick_two_decimals(text_out, v))
        return;
    char buf[64];
    if (!std::isfinite(v)) {
        text_out += "0.00";
        return;
    }
    snprintf(buf, sizeof buf, "%.2f", double(v));
    text_out += reads_back(buf, v) ? std::string(buf) : shortest_text(v);
}

void append_shortest_number(std::string &text_out, float v)
{
    text_out += std::isfinite(v) ? shortest_text(v) : "0";
}
