// The console echo of reading a map. A load has always left a trace of the
// file on the console: the characters of each number after its first, a
// "symble Number %i" line for each word (the code of the last keyword read
// before it), comments after their "#", and the rest of each line that is
// taken as text. The reader reads the map line by line through the format's
// lexer; for each line it hands here what it did with it, and this prints
// the very echo that reading the line a character at a time gave.
#pragma once

#include <string_view>

// The echo's walk over one line of the map. The look-ahead character, ch,
// stands at `at` in the line: -1 is the line end before it, the line's
// length its own line end (or the end of the file).
struct echo_line {
    std::string_view text;  // without its line end
    char eol = '\n';        // how its line end echoes: '\n', '\r', or 0 at the end of the file
    long at = -1;
    bool on = true;  // false when nothing is echoed: every step is then passed over
};

// The keyword code that every word echoes until the next keyword.
struct echo_state {
    int token = 0;
};

echo_line echo_line_of(std::string_view text, std::string_view line_end);

// Whether ch is the line's end, or the end of the file.
bool echo_at_line_end(const echo_line &l);
bool echo_at_file_end(const echo_line &l);
bool echo_at_word(const echo_line &l);

// What a token read gave: a word (keyword or not), a number, or nothing.
enum echo_result { ECHO_END_OF_FILE = 0, ECHO_READ = 1, ECHO_LINE_END = -1 };
struct echo_token {
    echo_result result = ECHO_READ;
    bool number = false;  // the last thing read was a number
    int whole = 0;        // the number as a whole number, when asked for
};

// The next token from ch on, passing blanks and comments; a line end ends
// it only with stop_at_line_end (else the line is passed whole and the
// result is ECHO_LINE_END too: the caller goes on with the next line).
echo_token echo_next_token(echo_line &l, echo_state &s, bool stop_at_line_end, bool want_whole = false);
// The rest of the line after ch, echoed to and with its line end; nothing
// when ch is a line end.
void echo_finish_line(echo_line &l);
// The whole line with its line end, as a line kept as written is echoed.
void echo_whole_line(echo_line &l);
// Passes over the blanks after ch within the line.
void echo_skip_blanks(echo_line &l);
// The tokens up to the line's end, as a value line's values are echoed.
void echo_rest_of_line(echo_line &l, echo_state &s);
// A team or safety line's numbers: each one read logs format with it.
void echo_team_numbers(echo_line &l, echo_state &s, const char *format);
// Whether the echo's walk stops in line: a word or a number stands in it
// before any comment. Lines without one it passes.
bool echo_finds_token(std::string_view line);
// The keyword code of the echo's last keyword becomes code (an options
// block's end line).
void echo_set_token(echo_state &s, int code);
