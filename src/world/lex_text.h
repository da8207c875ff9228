// What the tokenizer's two halves share: the walk over the map's text
// (lex_text.cpp) and the tokens read from it (tokenizer.cpp); and the
// tokenizer's classes of characters, which the reader asks too.
#pragma once

#include <string>

#include "wirestead.h"

inline bool is_line_end(int c)
{
    return c == '\n' || c == '\r';
}

// A word is letters and "_"; a number is digits, "." and "-".
inline bool is_word_char(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline bool is_number_char(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The next character of the text, or -1 at the end; a CR LF pair reads as
// one line feed. The current line follows it.
int read_char();
// The character ahead characters after the one in g.lex.ch, -1 past the end.
int peek_char(size_t ahead);
// Where in the current line the character in g.lex.ch sits.
int ch_offset();
// Whether only blanks stand in the current line before offset k.
bool only_blanks_before(int k);
// Whether g.lex.ch is the character just before g.lex.text_pos, as it is
// unless a line end pair was read as one: only then may a run be taken.
bool ch_in_text();
// Takes the run of characters that pass is_in, the one in g.lex.ch first, as
// read_char would take them one by one, and returns where it ends in the
// text; g.lex.ch is then the run's last character. None of them may be a
// line end, so the line only grows; a run of blanks leaves the count of
// blank line ends as it was.
size_t take_run(bool (*is_in)(int), bool blanks);
// Passes over the spaces and tabs that follow g.lex.ch within its line, so
// that the next read_char reads what comes after them.
void skip_spaces();
// Reads up to and including the next line end, echoing every character;
// kept, when given, gets them without the line end, a zero byte as a blank.
// Zero bytes are echoed only with echo_zero. False when the text ends first.
bool read_rest_of_line(std::string *kept, bool echo_zero);
