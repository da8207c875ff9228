// The texts of values an edit sets: a value typed is written as typed, a
// value moved as a person would write the sum, with as many decimals as the
// value or the step has (29.00001 moved by 8 is 37.00001, not the float
// sum's 37.000008).
#include <cmath>
#include <cstdio>

#include "world/block_fields.h"
#include "world/edits.h"
#include "world/format.h"
#include "world/world.h"

namespace {

// A float holds nine significant digits at most: more decimals say nothing.
constexpr int MOST_DECIMALS = 9;

// How many decimals a number's text has: "29.00001" 5, "8" 0, "2.5e-1" 2.
int decimals_of(std::string_view text)
{
    size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    size_t point = mantissa.find('.');
    int decimals = point == std::string_view::npos ? 0 : int(mantissa.size() - point - 1);
    if (e != std::string_view::npos)
        decimals -= atoi(std::string(text.substr(e + 1)).c_str());
    return std::max(0, std::min(decimals, MOST_DECIMALS));
}

std::string shortest(double v)
{
    std::string text;
    append_shortest_number(text, float(v));
    return text;
}

// v with decimals decimals (a mirrored zero keeps its sign, as the field does).
std::string fixed_text(double v, int decimals)
{
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

void add_hint(map_object &o, int code, int index, const std::string &text)
{
    std::vector<value_hint> hints = o.hints;
    hints.push_back({uint8_t(code), uint8_t(index), text});
    o.hints = std::move(hints);
}

} // namespace

void give_value_text(map_object &o, int code, int index, float &field, const std::string &text)
{
    float v;
    if (code <= 0 || !read_number_text(text, v))
        return;
    size_t begin = text.find_first_not_of(" \t"), end = text.find_last_not_of(" \t");
    field = v;
    add_hint(o, code, index, text.substr(begin, end - begin + 1));
}

// The text of -v from the text of v.
std::string negated(const std::string &text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        return (text[0] == '-' ? "" : "-") + text.substr(1);
    return "-" + text;
}

void set_moved_value(map_object &o, const map_object &before, int code, int index, float &field,
                     double value, double step)
{
    std::string was = written_value_text(before, code, index);
    numbers_of held_before = field_numbers(before, code);
    if (was.empty())
        was = shortest(index < held_before.n ? held_before.v[index] : value - step);
    double exact = strtod(was.c_str(), nullptr);
    double held = float(exact);
    if (step == 0 && value == -held) {
        give_value_text(o, code, index, field, negated(was));
        return;
    }
    // The sum of the texts, not of the floats that hold them: 23.000001 is
    // a float a little above it.
    if (std::fabs(value - (held + step)) <= 1e-9 * std::max(1.0, std::fabs(value)))
        value = exact + step;
    int decimals = std::max(decimals_of(was), step == 0 ? 0 : decimals_of(shortest(step)));
    // Far from the numbers maps hold, a fixed text would run long: the float says it.
    std::string text = std::fabs(value) < 1e9 && std::isfinite(value) ? fixed_text(value, decimals)
                                                                      : shortest(value);
    give_value_text(o, code, index, field, text);
}
