// What only the world's files (the lexer, the reader, the writer, the check) and their
// tests use.
#pragma once

#include <string>
#include <vector>

#include "world/document.h"
#include "world/map_problem.h"
#include "world/object.h"

// ---------------------------------------------------------------- world/check_syntax.cpp

// Scans the text of a map file line by line for what the game would not
// read: unknown blocks and property lines, blocks not closed, values that do
// not read as numbers or end too soon, matref and phydrv lines naming no
// material or physics driver defined above them, included files that cannot
// be found (looked for in map_folder, then in the current folder).
map_scan scan_map_text(const std::string &text, const std::string &map_folder);

// The line of the last property line with keyword in b, or b's own line.
int property_line(const scanned_block &b, const char *keyword);

// ---------------------------------------------------------------- world/number_text.cpp

// Appends v as the writer's "%.2f" where that text reads back as exactly v,
// else as the shortest text that does (nine significant digits at most).
void append_fixed_number(std::string &out, float v);

// Appends the shortest text that reads back as exactly v.
void append_shortest_number(std::string &out, float v);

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

