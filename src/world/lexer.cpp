// The one lexer of map text, as the game reads it: blanks, whole words, the
// comment of a line, its first word, and numbers as C++ stream extraction
// reads them, one value after another from where the last one stopped. The
// reader, the tokenizer's numbers, the kept blocks' geometry, the map check
// and the editor's number fields all read through here.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstring>
#include <cstdlib>

#include "world/format.h"
#include "world/keyword_codes.h"

// ---------------------------------------------------------------- words

bool is_stream_blank(char c)
{
    // A zero byte is a blank here as in every line kept as written, so that a
    // line reads the same before and after a save.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\0';
}

bool only_blanks(std::string_view text)
{
    for (char c : text)
        if (!is_stream_blank(c))
            return false;
    return true;
}

void stream_word(std::string_view text, size_t at, size_t &begin, size_t &end)
{
    begin = at;
    while (begin < text.size() && is_stream_blank(text[begin]))
        begin++;
    end = begin;
    while (end < text.size() && !is_stream_blank(text[end]))
        end++;
}

size_t comment_start(std::string_view line)
{
    for (size_t k = 0; k < line.size(); k++)
        if (line[k] == '#' && (k == 0 || is_stream_blank(line[k - 1])))
            return k;
    return std::string_view::npos;
}

static char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lower_word(std::string_view word)
{
    std::string out(word);
    for (char &c : out)
        c = ascii_lower(c);
    return out;
}

bool same_word(std::string_view word, std::string_view key)
{
    if (word.size() != key.size())
        return false;
    for (size_t k = 0; k < word.size(); k++)
        if (ascii_lower(word[k]) != key[k])
            return false;
    return true;
}

map_line split_map_line(std::string_view line)
{
    map_line l;
    l.body = line.substr(0, comment_start(line));
    size_t begin, end;
    stream_word(l.body, 0, begin, end);
    l.word = l.body.substr(begin, end - begin);
    l.values_at = end;
    return l;
}

std::string_view text_after_word(const map_line &l)
{
    size_t begin, end;
    stream_word(l.body, l.values_at, begin, end);
    size_t last = l.body.size();
    while (last > begin && is_stream_blank(l.body[last - 1]))
        last--;
    return l.body.substr(begin, last - begin);
}

text_line line_at(std::string_view text, size_t at, int no)
{
    text_line l;
    l.begin = at;
    l.no = no;
    // The next line feed, and a carriage return before it if there is one:
    // two quick searches rather than a look at every character.
    const char *from = text.data() + at, *stop = text.data() + text.size();
    const char *lf = static_cast<const char *>(memchr(from, '\n', size_t(stop - from)));
    const char *upto = lf ? lf : stop;
    const char *cr = static_cast<const char *>(memchr(from, '\r', size_t(upto - from)));
    size_t end = size_t((cr ? cr : upto) - text.data());
    l.text = text.substr(at, end - at);
    size_t eol = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2
                 : end < text.size() ? 1 : 0;
    l.end = text.substr(end, eol);
    return l;
}

// ---------------------------------------------------------------- numbers

namespace {

enum number_status { NUMBER_READ, NUMBER_NONE, NUMBER_OUT_OF_RANGE };

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number text at p: a sign, digits with an optional
// point, and with floats an exponent; 0 when it is no number. An "e"
// without digits after it spoils the number, as it does for a stream.
size_t number_length(std::string_view text, size_t p, bool whole)
{
    size_t k = p, digits = 0;
    auto digit_at = [&](size_t i) { return i < text.size() && is_digit(text[i]); };
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        k++;
    for (; digit_at(k); k++)
        digits++;
    if (!whole && k < text.size() && text[k] == '.')
        for (k++; digit_at(k); k++)
            digits++;
    if (digits == 0)
        return 0;
    if (!whole && k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        k++;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            k++;
        if (!digit_at(k))
            return 0;
        while (digit_at(k))
            k++;
    }
    return k - p;
}

// The usual map number ("-12.50": a sign, digits, a point, at most ten
// decimals, no exponent) worked out without a conversion call: a whole
// number of at most 2^24 divided by a power of ten up to 10^10 is exact in
// both operands, so the one rounding of the float division gives the
// correctly rounded float, as the conversion does. False for anything else.
bool quick_float(std::string_view number, float &out)
{
    static const float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                   1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const uint32_t exact_max = uint32_t(1) << 24;
    size_t k = 0;
    bool negative = number[0] == '-';
    if (number[0] == '-' || number[0] == '+')
        k++;
    uint32_t whole = 0;
    int decimals = -1;
    for (; k < number.size(); k++) {
        char c = number[k];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!is_digit(c))
            return false;
        whole = whole * 10 + uint32_t(c - '0');
        if (whole > exact_max || decimals >= 10)
            return false;
        if (decimals >= 0)
            decimals++;
    }
    float v = float(whole) / powers[decimals < 0 ? 0 : decimals];
    out = negative ? -v : v;
    return true;
}

// The number text after the blanks at p: where it begins and its length, 0
// when there is none there; p then moves past it.
std::string_view number_text_at(std::string_view text, size_t &p, bool whole)
{
    size_t at = p;
    while (at < text.size() && is_stream_blank(text[at]))
        at++;
    size_t n = number_length(text, at, whole);
    if (n > 0)
        p = at + n;
    return text.substr(at, n);
}

number_status extract_float(std::string_view text, size_t &p, float &out)
{
    std::string_view number_view = number_text_at(text, p, false);
    if (number_view.empty())
        return NUMBER_NONE;
    if (quick_float(number_view, out))
        return NUMBER_READ;
    std::string number(number_view);
    errno = 0;
    float v = strtof(number.c_str(), nullptr);
    // Out of a float's range the stream stores the largest float and fails.
    if (errno == ERANGE && (v > 1 || v < -1)) {
        out = v > 0 ? FLT_MAX : -FLT_MAX;
        return NUMBER_OUT_OF_RANGE;
    }
    out = v;
    return NUMBER_READ;
}

number_status extract_int(std::string_view text, size_t &p, int &out)
{
    std::string_view number = number_text_at(text, p, true);
    if (number.empty())
        return NUMBER_NONE;
    bool negative = number[0] == '-';
    long long v = 0;
    for (size_t k = number[0] == '-' || number[0] == '+'; k < number.size(); k++) {
        v = v * 10 + (number[k] - '0');
        if (v > -(long long)INT_MIN) {
            out = negative ? INT_MIN : INT_MAX;
            return NUMBER_OUT_OF_RANGE;
        }
    }
    v = negative ? -v : v;
    if (v > INT_MAX) {
        out = INT_MAX;
        return NUMBER_OUT_OF_RANGE;
    }
    out = int(v);
    return NUMBER_READ;
}

} // namespace

// A value read at p, which moves past it only when it reads.
template <typename T>
bool read_value(std::string_view text, size_t &p, T &out,
                number_status (*extract)(std::string_view, size_t &, T &))
{
    size_t at = p;
    T v;
    if (extract(text, at, v) != NUMBER_READ)
        return false;
    out = v;
    p = at;
    return true;
}

bool read_stream_float(std::string_view text, size_t &p, float &out)
{
    return read_value(text, p, out, extract_float);
}

bool read_stream_int(std::string_view text, size_t &p, int &out)
{
    return read_value(text, p, out, extract_int);
}

float stream_float_value(std::string_view text)
{
    size_t p = 0;
    float v = 0;
    return extract_float(text, p, v) == NUMBER_NONE ? 0 : v;
}

int stream_int_value(std::string_view text)
{
    size_t p = 0;
    int v = 0;
    return extract_int(text, p, v) == NUMBER_NONE ? 0 : v;
}

bool read_number_text(std::string_view text, float &out)
{
    size_t p = 0;
    float v;
    if (!read_stream_float(text, p, v))
        return false;
    while (p < text.size() && is_stream_blank(text[p]))
        p++;
    if (p != text.size())
        return false;
    out = v;
    return true;
}
