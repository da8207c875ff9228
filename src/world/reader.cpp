// The map file reader: one block into one object, the top-level lines that
// belong to none kept where they stand. The whole file is read in read_file.cpp.
#include <algorithm>

#include "world/format.h"
#include "world/kept_place.h"
#include "world/lex_text.h"
#include "world/reading.h"
#include "world/world.h"

// Whether the last read_object found a block (read_found_block).
static bool block_found;

// ---------------------------------------------------------------- kept text

static bool starts_something(char c)
{
    return is_word_char(c) || is_number_char(c) || c == '#';
}

// Where a kept line begins in the current line: at its start,
// indentation and all, when only characters that start no token come before
// the word or number just read; else at that word or number.
static int kept_line_start()
{
    int start = std::max(g.lex.tok_start, 0);
    for (int k = 0; k < start && k < current_line_length(); k++)
        if (starts_something(current_line_char(k)))
            return start;
    return 0;
}

// The line of the word or number just read, kept as written up to its end.
std::string keep_rest()
{
    int start = kept_line_start();
    finish_line();
    std::string line = line_as_written();
    return line.substr(std::min(size_t(start), line.size()));
}

// The comments the tokenizer passed over, taken from it.
std::vector<std::string> take_comments()
{
    std::vector<std::string> taken;
    taken.swap(g.lex.comments);
    g.lex.comment_gaps.clear();
    return taken;
}

static void keep_top_text(const std::string &line, flag_t blank_after)
{
    doc.kept_texts.push_back({doc.last, line, blank_after});
}

// Comments that a blank line sets apart from what follows stay where they
// are at the top level instead of going with the next block, each with the
// blank line after it.
void keep_loose_comments()
{
    size_t loose = 0;
    for (size_t k = 0; k < g.lex.comment_gaps.size(); k++)
        if (g.lex.comment_gaps[k])
            loose = k + 1;
    for (size_t k = 0; k < loose && k < g.lex.comments.size(); k++)
        keep_top_text(g.lex.comments[k], g.lex.comment_gaps[k]);
    loose = std::min(loose, g.lex.comments.size());
    g.lex.comments.erase(g.lex.comments.begin(), g.lex.comments.begin() + loose);
    g.lex.comment_gaps.erase(g.lex.comment_gaps.begin(), g.lex.comment_gaps.begin() + loose);
}

// Whether the word the last next_token read is the whole first word of its
// line, as the game reads words: "boxes" and "box#1" open no box.
static bool word_is_whole()
{
    size_t begin, end;
    stream_word(whole_current_line(), 0, begin, end);
    return g.lex.word_start >= 0 && begin == size_t(g.lex.word_start) && end == size_t(g.lex.word_end);
}

// The block that the word the last next_token read opens at the top level,
// as the game reads words: a whole word, the first of its line ("boxes" and
// "box#1" open no box); B_UNKNOWN for none.
static block_kind top_block_read()
{
    if (!word_is_whole())
        return B_UNKNOWN;
    std::string_view line = whole_current_line();
    std::string_view word = line.substr(size_t(g.lex.word_start), size_t(g.lex.word_end - g.lex.word_start));
    return block_opened(lower_word(word), B_KIND_COUNT);
}

// A top-level line that is not a block of ours, with the comments before it.
static void keep_top_lines(const std::vector<std::string> &lines)
{
    keep_loose_comments();
    for (const std::string &c : take_comments())
        keep_top_text(c, 0);
    for (const std::string &line : lines)
        keep_top_text(line, 0);
}

void read_object()
{
    map_object &o = *doc.objs[doc.last];
    block_found = false;
    o.from_file = 1;
    for (;;) {
        g.lex.want_int = 0;
        g.lex.eol_stop = 0;
        next_token();
        if (reader_at_end())
            return;
        // The keyword's own line: g.lex.ch has moved past it when it ended its line.
        o.line = g.lex.line_done ? g.lex.line_no - 1 : g.lex.line_no;
        block_kind kind = top_block_read();
        if (kind != B_UNKNOWN && block_rule_of(kind).kept) {
            // The comments before the block are taken first: a blank line
            // among the block's own lines must not set them apart from it.
            keep_loose_comments();
            std::vector<std::string> lead = take_comments();
            std::vector<std::string> lines = read_kept_block(kind);
            block_found = true;
            o.lead = std::move(lead);
            o.type = block_rule_of(kind).type;
            o.block_lines = std::move(lines);
            // The list and Object Edit show where the block stands.
            kept_show_place(o);
            return;
        }
        if (kind != B_UNKNOWN) {
            block_found = true;
            read_block(o, kind);
            return;
        }
        // An include line, or anything else that opens no block.
        keep_top_lines({keep_rest()});
    }
}

bool read_found_block()
{
    return block_found;
}
