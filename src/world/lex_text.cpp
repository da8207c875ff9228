// The tokenizer's walk over the map's text, one character at a time with
// g.lex.ch as the look-ahead: the current line and its bounds, the line
// count, the runs of characters taken in one step, and the one reader of the
// rest of a line, which echoes what it reads.
#include <algorithm>

#include "world/lex_text.h"
#include "world/world.h"

// Keeps c in the current line's text. A line end closes the line: the next
// character starts a new one. Line ends with only blanks between them count
// towards a blank line, which sets the comments read so far apart from what
// follows.
static void note_char(int c)
{
    if (g.lex.line_done) {
        g.lex.line_begin = g.lex.line_end = c == -1 ? g.lex.text_pos : g.lex.text_pos - 1;
        g.lex.line_done = 0;
    }
    if (c == -1)
        return;
    if (is_line_end(c)) {
        g.lex.line_done = 1;
        g.lex.line_no++;
        if (++g.lex.blank_ends >= 2 && !g.lex.comment_gaps.empty())
            g.lex.comment_gaps.back() = 1;
        return;
    }
    if (c != ' ' && c != '\t')
        g.lex.blank_ends = 0;
    g.lex.line_end = g.lex.text_pos;
}

int current_line_length()
{
    return int(g.lex.line_end - g.lex.line_begin);
}

char current_line_char(int k)
{
    char c = g.lex.text[g.lex.line_begin + size_t(k)];
    return c == 0 ? ' ' : c;
}

std::string current_line()
{
    std::string line = g.lex.text.substr(g.lex.line_begin, g.lex.line_end - g.lex.line_begin);
    // A zero byte would cut the kept text short wherever it is shown; it
    // stays a separator.
    std::replace(line.begin(), line.end(), '\0', ' ');
    return line;
}

// The character ahead characters after the one in g.lex.ch, -1 past the end.
int peek_char(size_t ahead)
{
    size_t at = g.lex.text_pos + ahead - 1;
    return at < g.lex.text.size() ? (unsigned char)g.lex.text[at] : -1;
}

// The next character of the text, or -1 at the end. A carriage return and
// line feed pair reads as one line feed, so maps saved on Windows read like
// any other.
int read_char()
{
    int c = -1;
    if (g.lex.text_pos < g.lex.text.size()) {
        c = (unsigned char)g.lex.text[g.lex.text_pos++];
        if (c == '\r' && peek_char(1) == '\n') {
            g.lex.text_pos++;
            c = '\n';
            g.lex.eol_crlf = 1;
        } else if (is_line_end(c)) {
            g.lex.eol_crlf = 0;
        }
    }
    note_char(c);
    return c;
}

// Where in the current line the character in g.lex.ch sits.
int ch_offset()
{
    return g.lex.line_end == g.lex.line_begin ? 0 : current_line_length() - 1;
}

// Whether only blanks stand in the current line before offset k.
bool only_blanks_before(int k)
{
    for (int i = 0; i < k && i < current_line_length(); i++)
        if (current_line_char(i) != ' ' && current_line_char(i) != '\t')
            return false;
    return true;
}

// ---------------------------------------------------------------- runs

// Takes the run of characters that pass is_in, the one in g.lex.ch first, as
// read_char would take them one by one, and returns where it ends in the
// text; g.lex.ch is then the run's last character. None of them may be a line
// end, so the line only grows.
size_t take_run(bool (*is_in)(int), bool blanks)
{
    size_t end = g.lex.text_pos;
    while (end < g.lex.text.size() && is_in((unsigned char)g.lex.text[end]))
        end++;
    if (end > g.lex.text_pos) {
        g.lex.ch = (unsigned char)g.lex.text[end - 1];
        g.lex.text_pos = g.lex.line_end = end;
        if (!blanks)
            g.lex.blank_ends = 0;
    }
    return end;
}

// Whether g.lex.ch is the character just before g.lex.text_pos, as it is unless a
// line end pair was read as one: only then may a run be taken from the text.
bool ch_in_text()
{
    return g.lex.text_pos > 0 && (unsigned char)g.lex.text[g.lex.text_pos - 1] == g.lex.ch;
}

// Passes over the spaces and tabs that follow g.lex.ch within its line, as
// read_char would one by one, so that the next read_char reads what comes
// after them.
static bool is_space(int c)
{
    return c == ' ' || c == '\t';
}

void skip_spaces()
{
    if (!g.lex.line_done && ch_in_text())
        take_run(is_space, true);
}
// ---------------------------------------------------------------- kept lines

void skip_line_blanks()
{
    // A zero byte is kept as a blank, so it is passed over as one.
    while (g.lex.ch == ' ' || g.lex.ch == '\t' || g.lex.ch == 0)
        g.lex.ch = read_char();
}

bool read_rest_of_line(std::string *kept, bool echo_zero)
{
    for (;;) {
        g.lex.ch = read_char();
        if (g.lex.ch == -1)
            return false;
        if (g.lex.ch == 0 && !echo_zero)
            continue;
        log_char(g.lex.ch);
        if (is_line_end(g.lex.ch))
            return true;
        if (kept)
            kept->push_back(g.lex.ch == 0 ? ' ' : char(g.lex.ch));
    }
}

std::string finish_line()
{
    if (g.lex.ch != -1 && !is_line_end(g.lex.ch))
        read_rest_of_line(nullptr, false);
    return current_line();
}

std::optional<std::string> next_line()
{
    if (g.lex.ch != -1 && !is_line_end(g.lex.ch))
        finish_line();
    if (g.lex.ch == -1)
        return std::nullopt;
    size_t before = g.lex.text_pos;
    read_rest_of_line(nullptr, false);
    if (g.lex.text_pos == before)
        return std::nullopt;
    return line_as_written();
}

std::string line_as_written()
{
    std::string line = current_line();
    if (g.lex.line_done && g.lex.eol_crlf)
        line.push_back('\r');
    return line;
}

std::string_view whole_current_line(bool *crlf)
{
    size_t end = g.lex.line_begin;
    while (end < g.lex.text.size() && g.lex.text[end] != '\n' && g.lex.text[end] != '\r')
        end++;
    if (crlf)
        *crlf = end + 1 < g.lex.text.size() && g.lex.text[end] == '\r' && g.lex.text[end + 1] == '\n';
    return std::string_view(g.lex.text).substr(g.lex.line_begin, end - g.lex.line_begin);
}

std::optional<std::string> read_line()
{
    std::string line;
    if (g.lex.ch == -1 || !read_rest_of_line(&line, false))
        return std::nullopt;
    return line;
}
