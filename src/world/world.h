// What only the world's files (the lexer, the reader, the writer, the check) and their
// tests use.
#pragma once

#include "wirestead.h"

// ---------------------------------------------------------------- world/check.cpp

// The problems of the objects the last read left in objs (links to teleporter
// faces that do not exist, objects outside the world, names used twice),
// with the lines the scan of the same file gives them.
std::vector<map_problem> check_objects(const map_scan &scan);

// Reads path with the program's reader, without a word on the console, and
// gives its problems in line order. False when it cannot be read.
bool check_map_file(const std::string &path, std::vector<map_problem> &problems);
// The problems of text, whose objects the last read left in objs, in line
// order; block_lines, when given, gets the line of each top-level block.
std::vector<map_problem> check_read_text(const std::string &text, const std::string &folder,
                                         std::vector<int> *block_lines = nullptr);

// ---------------------------------------------------------------- world/check_syntax.cpp

// Scans the text of a map file line by line for what the game would not
// read: unknown blocks and property lines, blocks not closed, values that do
// not read as numbers or end too soon, matref and phydrv lines naming no
// material or physics driver defined above them, included files that cannot
// be found (looked for in map_folder, then in the current folder).
map_scan scan_map_text(const std::string &text, const std::string &map_folder);

// The line of the last property line with keyword in b, or b's own line.
int property_line(const scanned_block &b, const char *keyword);

// ---------------------------------------------------------------- world/lex_text.cpp

// The rest of the line after the look-ahead character; none at the end of the file.
std::optional<std::string> read_line();

// The current line as far as it is read, in its own case; a zero byte in it
// reads as a blank. g.lex.tok_start, g.lex.word_start and g.lex.word_end
// count from its start.
std::string current_line();

// Its length so far, and the character at offset k of it.
int current_line_length();
char current_line_char(int k);

// Passes over blanks, tabs and zero bytes without leaving the current line.
void skip_line_blanks();

// Reads, echoing, up to the end of the current line (nothing when g.lex.ch
// already ends it) and returns the whole line. A line that the
// end of the file cuts off is returned too.
std::string finish_line();

// The whole line after the current one, echoed; none at the end of the file.
std::optional<std::string> next_line();

// The current line once read to its end, with the CR of a CR LF line end
// kept as its last character: a line kept as written and saved with a line
// feed after it keeps its own line end.
std::string line_as_written();

// The whole of the current line in the text, however far it is read, without
// its line end; crlf, when given, tells whether that is CR LF.
std::string_view whole_current_line(bool *crlf = nullptr);

// ---------------------------------------------------------------- world/number_text.cpp

// Appends v as the writer's "%.2f" where that text reads back as exactly v,
// else as the shortest text that does (nine significant digits at most).
void append_fixed_number(std::string &out, float v);

// Appends the shortest text that reads back as exactly v.
void append_shortest_number(std::string &out, float v);

// ---------------------------------------------------------------- world/object.cpp

// Releases the object in slot i and empties the slot.
void dispose_object(int i);

// Stores text as option slot n of o and marks the slot used.
void set_option(map_object &o, int n, const std::string &text);

// Whether option slot n of o holds a line.
bool option_used(const map_object &o, int n);

// Whether o's block had the keyword with token code code; marks it.
bool read_keyword(const map_object &o, int code);

// ---------------------------------------------------------------- world/read_file.cpp

// The same read without a word on the console: no echo, no summary, and no
// line when the file cannot be opened.
bool read_map_file_quietly(const std::string &path);

// ---------------------------------------------------------------- world/read_log.cpp

// The console output of reading a map: the tokenizer's echo and the reader's
// lines. Between log_hold and log_release (the read of a whole file) it is
// gathered and written in large pieces rather than a write per line; the
// bytes and their order are the same as printing each at once.
void log_hold();
void log_release();

// While silenced the echo and the reader's lines are dropped (a map checked
// from the command line prints only its problems).
void log_silence(bool on);
void log_char(int c);
void log_text(const char *text, size_t n);
void log_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "symble Number %i\n" for every word read, without the cost of a format.
void log_symbol(int token);

// ---------------------------------------------------------------- world/reader.cpp

// Reads the next block of the map file into doc.objs[doc.last].
void read_object();

// ---------------------------------------------------------------- world/tokenizer.cpp

// Takes text as the map to read, reads its first character into g.lex.ch and
// empties g.lex.tok_buf: the start of reading a map. The calls below read it.
void tokenizer_start_text(std::string text);

// Reads the next token; 1 normally, 0 at the end of the file, -1 at a line end
// while g.lex.eol_stop is 1. Afterwards g.lex.tok_buf holds the word or number the call
// read (the number when a word was glued to one), empty when it read neither.
int next_token();

// Returns g.lex.tok_num, then reads the next token.
float take_number();

// When a comment follows on the current line, reads it into g.lex.comments.
void take_line_comment();
