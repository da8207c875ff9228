// The console echo of reading a map, one line at a time. The echo was made
// by a walk over the text a character at a time with one character of
// look-ahead, and its form follows that walk: a word is letters and "_", a
// number digits, "." and "-" (with an exponent), and each step echoes what
// it reads past the look-ahead. Nothing here decides what the map means:
// the reader has read the line already; this only says what the console
// shows of it.
#include "world/read_echo.h"

#include <cstring>

#include "world/format.h"
#include "world/world.h"

namespace {

// The longest word or number the echo's walk kept of a token.
constexpr size_t TOKEN_KEPT = 299;

bool is_word_char(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool is_number_char(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

bool is_line_end(int c)
{
    return c == '\n' || c == '\r';
}

long length(const echo_line &l)
{
    return long(l.text.size());
}

// The look-ahead character: the line end before the line, a character of
// it, its own line end, or -1 at the end of the file.
int ch(const echo_line &l)
{
    if (l.at < 0)
        return '\n';
    if (l.at < length(l))
        return (unsigned char)l.text[size_t(l.at)];
    return l.eol ? l.eol : -1;
}

int char_at(const echo_line &l, long k)
{
    return k >= 0 && k < length(l) ? (unsigned char)l.text[size_t(k)] : -1;
}

// Echoes the line from k on, zero bytes left out unless kept.
void echo_from(const echo_line &l, long k, bool zeros)
{
    if (k >= length(l))
        return;
    std::string_view rest = l.text.substr(size_t(k));
    if (zeros) {
        log_text(rest.data(), rest.size());
        return;
    }
    for (;;) {
        size_t zero = rest.find('\0');
        log_text(rest.data(), std::min(zero, rest.size()));
        if (zero == std::string_view::npos)
            return;
        rest.remove_prefix(zero + 1);
    }
}

void echo_eol(const echo_line &l)
{
    if (l.eol)
        log_char(l.eol);
}

// A comment from the "#" in ch: echoed after it, zero bytes too, with its
// line end. False when the file ends first.
bool echo_comment(echo_line &l)
{
    echo_from(l, l.at + 1, true);
    l.at = length(l);
    echo_eol(l);
    return l.eol != 0;
}

// Passes blanks, comments and every character that starts no token. Done
// when a word or a number is next; else how the token read ends.
bool skip_to_token(echo_line &l, bool stop, echo_token &t)
{
    while (!is_word_char(ch(l)) && !is_number_char(ch(l))) {
        if (ch(l) == '#') {
            if (!echo_comment(l)) {
                t.result = ECHO_END_OF_FILE;
                return false;
            }
        } else if (l.at >= length(l)) {
            // Past the line end: the token is on a line after this one.
            t.result = ch(l) == -1 ? ECHO_END_OF_FILE : ECHO_LINE_END;
            return false;
        } else {
            l.at++;
        }
        if (is_line_end(ch(l)) && stop) {
            t.result = ECHO_LINE_END;
            return false;
        }
        if (ch(l) == -1) {
            t.result = ECHO_END_OF_FILE;
            return false;
        }
    }
    return true;
}

// A word: its keyword's code becomes the echo's token, and every word
// echoes the token. False when the file ends inside it: it is dropped.
bool read_word(echo_line &l, echo_state &s)
{
    long start = l.at;
    while (is_word_char(char_at(l, l.at)))
        l.at++;
    if (ch(l) == -1)
        return false;
    std::string_view word = l.text.substr(size_t(start), size_t(l.at - start));
    if (int code = keyword_code(word.substr(0, TOKEN_KEPT)))
        s.token = code;
    log_symbol(s.token);
    return true;
}

// A number, echoed after its first character with the one that ends it.
// False when the file ends inside it.
bool read_number(echo_line &l, echo_token &t, bool want_whole)
{
    long start = l.at;
    while (is_number_char(char_at(l, l.at)))
        l.at++;
    int e = char_at(l, l.at), next = char_at(l, l.at + 1);
    if ((e == 'e' || e == 'E') &&
        (is_digit(next) || ((next == '+' || next == '-') && is_digit(char_at(l, l.at + 2))))) {
        l.at += next == '+' || next == '-' ? 2 : 1;
        while (is_digit(char_at(l, l.at)))
            l.at++;
    }
    log_text(l.text.data() + start + 1, size_t(l.at - start - 1));
    if (ch(l) == -1)
        return false;
    log_char(ch(l));
    std::string_view number = l.text.substr(size_t(start), size_t(l.at - start));
    t.number = true;
    if (want_whole)
        t.whole = stream_int_value(number.substr(0, TOKEN_KEPT));
    return true;
}

} // namespace

echo_line echo_line_of(std::string_view text, std::string_view line_end)
{
    echo_line l;
    l.text = text;
    l.eol = line_end.empty() ? 0 : line_end == "\r" ? '\r' : '\n';
    return l;
}

bool echo_at_line_end(const echo_line &l)
{
    return is_line_end(ch(l)) || ch(l) == -1;
}

bool echo_at_file_end(const echo_line &l)
{
    return ch(l) == -1;
}

bool echo_at_word(const echo_line &l)
{
    return is_word_char(ch(l));
}

echo_token echo_next_token(echo_line &l, echo_state &s, bool stop_at_line_end, bool want_whole)
{
    echo_token t;
    if (!l.on)
        return t;
    if (ch(l) == -1) {
        t.result = ECHO_END_OF_FILE;
        return t;
    }
    if (!skip_to_token(l, stop_at_line_end, t))
        return t;
    if (is_word_char(ch(l))) {
        if (!read_word(l, s)) {
            t.result = ECHO_END_OF_FILE;
            return t;
        }
        if (is_line_end(ch(l)) && stop_at_line_end) {
            t.result = ECHO_LINE_END;
            return t;
        }
    }
    if (is_number_char(ch(l)) && !read_number(l, t, want_whole)) {
        t.result = ECHO_END_OF_FILE;
        return t;
    }
    t.result = is_line_end(ch(l)) && stop_at_line_end ? ECHO_LINE_END : ECHO_READ;
    return t;
}

void echo_finish_line(echo_line &l)
{
    if (!l.on)
        return;
    if (echo_at_line_end(l))
        return;
    echo_from(l, l.at + 1, false);
    l.at = length(l);
    echo_eol(l);
}

void echo_whole_line(echo_line &l)
{
    if (!l.on)
        return;
    l.at = -1;
    echo_from(l, 0, false);
    l.at = length(l);
    echo_eol(l);
}

void echo_skip_blanks(echo_line &l)
{
    if (!l.on)
        return;
    while (ch(l) == ' ' || ch(l) == '\t' || ch(l) == 0)
        l.at++;
}

void echo_rest_of_line(echo_line &l, echo_state &s)
{
    if (!l.on)
        return;
    while (!echo_at_line_end(l) && echo_next_token(l, s, true).result == ECHO_READ) {
    }
}

void echo_team_numbers(echo_line &l, echo_state &s, const char *format)
{
    if (!l.on)
        return;
    echo_result result = ECHO_READ;
    while (result == ECHO_READ && !echo_at_line_end(l)) {
        echo_token t = echo_next_token(l, s, true, true);
        result = t.result;
        if (result != ECHO_END_OF_FILE && t.number)
            log_printf(format, t.whole);
    }
}

bool echo_finds_token(std::string_view line)
{
    for (char c : line) {
        if (is_word_char((unsigned char)c) || is_number_char(c))
            return true;
        if (c == '#')
            return false;
    }
    return false;
}

void echo_set_token(echo_state &s, int code)
{
    s.token = code;
}
