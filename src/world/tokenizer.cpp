// The map file's tokenizer: keywords, numbers and comments, read one character
// at a time with g.lex.ch as the look-ahead from the map's whole text, walked
// in lex_text.cpp. All of its state is in g.lex; its keyword codes are the
// format's table's, and its numbers are read by the format's number reader.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "world/format.h"
#include "world/lex_text.h"
#include "world/world.h"

static int fold(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The one way text enters a buffer: c is kept only while there is room for it
// and the terminator, so an overlong word or line is cut, never overflows.
static void save(char *buf, int size, int &len, int c)
{
    if (len < size - 1)
        buf[len++] = char(c);
    buf[len] = 0;
}

// ---------------------------------------------------------------- token steps

// Skips the comment whose "#" is in g.lex.ch, echoing it up to and including the
// line end that closes it, and adds its text, "#" included and the line end
// left out, to g.lex.comments; a zero byte in it is kept as a blank, as in every
// line kept as written. False when the file ends first.
static bool skip_comment()
{
    // A comment line is kept whole, indentation and all; a comment after
    // something else on its line from its "#".
    std::string text = only_blanks_before(ch_offset()) ? current_line() : "#";
    bool closed = read_rest_of_line(&text, true);
    if (closed && g.lex.ch == '\n' && g.lex.eol_crlf)
        text.push_back('\r');
    g.lex.comments.push_back(std::move(text));
    g.lex.comment_gaps.push_back(0);
    return closed;
}

// Skips blanks, "/", comments and every character that starts no token (",",
// "+", quotes, zero bytes), so a call always moves on. 1 when a word or a
// number is next, 0 at the end of the file, -1 at a line end in line mode.
static int skip_blanks()
{
    while (!is_word_char(g.lex.ch) && !is_number_char(g.lex.ch)) {
        if (g.lex.ch == '#') {
            if (!skip_comment())
                return 0;
        } else {
            skip_spaces();
            g.lex.ch = read_char();
        }
        if (is_line_end(g.lex.ch) && g.lex.eol_stop)
            return -1;
        if (g.lex.ch == -1)
            return 0;
    }
    return 1;
}

// Collects a word, folded to lower case, into tok_buf. False when the end of
// the file cuts it off; the word is then dropped.
static bool read_word()
{
    int len = 0, taken = 0;
    g.lex.word_start = g.lex.tok_start = ch_offset();
    if (ch_in_text()) {
        size_t from = g.lex.text_pos - 1, end = take_run(is_word_char, false);
        for (size_t k = from; k < end; k++)
            save(g.lex.tok_buf, TOK_BUF_SIZE, len, fold((unsigned char)g.lex.text[k]));
        taken = int(end - from);
        g.lex.ch = read_char();
    }
    while (is_word_char(g.lex.ch)) {
        save(g.lex.tok_buf, TOK_BUF_SIZE, len, fold(g.lex.ch));
        taken++;
        g.lex.ch = read_char();
    }
    g.lex.word_end = std::min(g.lex.word_start + taken, current_line_length());
    if (g.lex.ch == -1) {
        g.lex.tok_buf[0] = 0;
        return false;
    }
    g.lex.ch = fold(g.lex.ch);
    return true;
}

static void look_up_keyword(const char *word)
{
    g.lex.word_match = WORD_UNKNOWN;
    if (int code = keyword_code(word)) {
        g.lex.token = code;
        g.lex.word_match = WORD_EXACT;
    }
}

static bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Whether g.lex.ch begins an exponent: "e" or "E", an optional sign, a digit.
static bool exponent_next()
{
    if (g.lex.ch != 'e' && g.lex.ch != 'E')
        return false;
    int next = peek_char(1);
    return is_digit(next) || ((next == '+' || next == '-') && is_digit(peek_char(2)));
}

// Takes g.lex.ch into the number and reads the next character, echoed.
static void take_number_char(int &len)
{
    save(g.lex.tok_buf, TOK_BUF_SIZE, len, g.lex.ch);
    g.lex.ch = read_char();
    if (g.lex.ch != -1)
        log_char(g.lex.ch);
}

// The number characters from g.lex.ch on, taken from the text at once: their
// echo (all but the first) goes out in one piece.
static void take_number_run(int &len)
{
    if (!ch_in_text())
        return;
    size_t from = g.lex.text_pos - 1, end = take_run(is_number_char, false);
    // All but the last, which the caller takes; as many as tok_buf holds.
    size_t n = std::min(end - from - 1, size_t(TOK_BUF_SIZE - 1 - len));
    memcpy(g.lex.tok_buf + len, g.lex.text.data() + from, n);
    len += int(n);
    g.lex.tok_buf[len] = 0;
    if (end - from > 1)
        log_text(g.lex.text.data() + from + 1, end - from - 1);
}

// Collects a number into tok_buf, echoing every character read after its
// first, and converts it. An exponent ("4.0e+01", "1E2") is part of the
// number. False when the end of the file cuts it off; the number is then
// dropped and tok_num is 0.
static bool read_number()
{
    int len = 0;
    g.lex.tok_num = 0;
    if (g.lex.tok_start < 0)
        g.lex.tok_start = ch_offset();
    take_number_run(len);
    while (is_number_char(g.lex.ch))
        take_number_char(len);
    if (exponent_next()) {
        take_number_char(len);
        if (g.lex.ch == '+' || g.lex.ch == '-')
            take_number_char(len);
        while (is_digit(g.lex.ch))
            take_number_char(len);
    }
    if (g.lex.ch == -1) {
        g.lex.tok_buf[0] = 0;
        return false;
    }
    if (g.lex.echo_only)
        return true;
    if (g.lex.want_int)
        g.lex.tok_int = stream_int_value(g.lex.tok_buf);
    g.lex.tok_num = stream_float_value(g.lex.tok_buf);
    return true;
}

// ---------------------------------------------------------------- interface

void tokenizer_start_text(std::string text)
{
    g.lex.text = std::move(text);
    g.lex.eol_crlf = 0;
    g.lex.text_pos = 0;
    g.lex.tok_buf[0] = 0;
    g.lex.line_begin = g.lex.line_end = 0;
    g.lex.line_done = 0;
    g.lex.comments.clear();
    g.lex.comment_gaps.clear();
    g.lex.blank_ends = 0;
    g.lex.line_no = 1;
    g.lex.ch = read_char();
}

int next_token()
{
    g.lex.tok_buf[0] = 0;
    g.lex.tok_start = g.lex.word_start = g.lex.word_end = -1;
    g.lex.word_match = WORD_NONE;
    if (g.lex.ch == -1)
        return 0;
    int skipped = skip_blanks();
    if (skipped != 1)
        return skipped;
    if (is_word_char(g.lex.ch)) {
        if (!read_word())
            return 0;
        look_up_keyword(g.lex.tok_buf);
        log_symbol(g.lex.token);
        if (is_line_end(g.lex.ch) && g.lex.eol_stop)
            return -1;
    }
    if (is_number_char(g.lex.ch) && !read_number())
        return 0;
    return is_line_end(g.lex.ch) && g.lex.eol_stop ? -1 : 1;
}

float take_number()
{
    float value = g.lex.tok_num;
    next_token();
    return value;
}

void take_line_comment()
{
    skip_line_blanks();
    if (g.lex.ch == '#')
        skip_comment();
}
