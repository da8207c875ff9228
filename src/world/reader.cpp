// The map file reader: one block into one object, and the load of a whole file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <climits>
#include <cstring>

#include "world/format.h"
#include "world/reading.h"

// Whether the last read_object found a block. The loader's final pass normally
// finds none and leaves an empty object behind; when the map's last "end" is
// the file's last byte, the pass that read the last block is the final one and
// its object must stay.
static bool block_found;

static bool at_end()
{
    return g.lex.ch == -1;
}

static bool is_line_end(int c)
{
    return c == '\n' || c == '\r';
}

static bool is_number_char(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// ---------------------------------------------------------------- kept text

static bool starts_something(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || is_number_char(c) ||
           c == '#';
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
    g.kept_texts.push_back({g.last, line, blank_after});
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
    map_object &o = *objs[g.last];
    block_found = false;
    o.from_file = 1;
    for (;;) {
        g.lex.want_int = 0;
        g.lex.eol_stop = 0;
        next_token();
        if (at_end())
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

// The text not yet read, from the line after the look-ahead character on
// (the look-ahead is the line end after the last block read).
static std::string unread_text()
{
    if (at_end())
        return "";
    std::string rest = g.lex.text.substr(std::min(g.lex.text_pos, g.lex.text.size()));
    return is_line_end(g.lex.ch) ? rest : std::string(1, char(g.lex.ch)) + rest;
}

static bool only_blanks_and_comments(const std::string &text)
{
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        if (text[at] != '#')
            return false;
        at = text.find('\n', at);
    }
    return true;
}

// A map with more blocks than the table holds keeps the rest as written; a
// save writes it back after everything else.
// The text from its first line that holds more than blanks: the blank lines
// between blocks are the writer's own, written again after the last object.
static std::string without_leading_blank_lines(const std::string &text)
{
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        size_t used = text.find_first_not_of(" \t\r", start);
        if (end == std::string::npos)
            return used == std::string::npos ? "" : text.substr(start);
        if (used < end)
            return text.substr(start);
        start = end + 1;
    }
}

static void keep_overflow()
{
    std::string rest = without_leading_blank_lines(unread_text());
    if (only_blanks_and_comments(rest)) {
        g.trailing_comments = take_comments();
        g.overflow_text = rest;
        return;
    }
    g.overflow_text = rest;
    log_printf("more than %i objects: the rest of the map is kept as written\n", MAX_OBJECTS);
    g.load_warnings.push_back(
        "This map holds more than " + std::to_string(MAX_OBJECTS) +
        " objects. The objects after line " + std::to_string(g.lex.line_no) +
        " are not shown and cannot be edited, but they are kept: a save writes them back "
        "unchanged.");
}

// Reads every block of the open map file into objs from slot 0 on.
static void read_blocks()
{
    while (!at_end()) {
        if (g.last == MAX_OBJECTS) {
            keep_overflow();
            g.lex.ch = -1;
            break;
        }
        new_object();
        read_object();
        g.last++;
    }
    if (g.last > 0 && !block_found) {
        dispose_object(g.last - 1);
        g.last -= 2;
    } else {
        g.last -= 1;
    }
    // What comes after the last object is written after every object.
    for (kept_text &t : g.kept_texts)
        if (t.slot > g.last)
            t.slot = MAX_OBJECTS;
    if (g.overflow_text.empty())
        g.trailing_comments = take_comments();
}

void reset_load_counters()
{
    g.last = 0;
    g.n_boxes = 0;
    g.n_pyramids = 0;
    g.n_bases = 0;
    g.n_zones = 0;
    g.n_teleporters = 0;
    g.n_links = 0;
    g.n_options = 0;
    g.got_world = 0;
    g.kept_texts.clear();
    g.trailing_comments.clear();
    g.overflow_text.clear();
    g.load_warnings.clear();
}

static void print_summary(const std::string &path)
{
    printf("Done Reading file %s\n", path.c_str());
    printf("Read: \n");
    printf("%i objects\n", g.last + 1);
    printf("%i boxes\n", g.n_boxes);
    printf("%i pyramids\n", g.n_pyramids);
    printf("%i bases\n", g.n_bases);
    printf("%i teleports\n", g.n_teleporters);
    printf("%i links\n", g.n_links);
    printf("%i options\n", g.n_options);
    printf("%i zones\n", g.n_zones);
    if (g.got_world)
        printf("Got World Tag; World Size %f\n", double(g.world_size));
}

// The whole text of the map file at path. Only a plain file is a map: a
// folder, a pipe or a device is refused (opened without waiting, so a pipe
// with no writer cannot hang the program).
static bool read_whole_file(const std::string &path, std::string &text)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
        text.reserve(size_t(st.st_size));
    char chunk[1 << 16];
    while (ok) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(chunk, size_t(n));
    }
    close(fd);
    return ok;
}

static bool read_blocks_of(const std::string &path)
{
    std::string text;
    if (!read_whole_file(path, text))
        return false;
    reset_load_counters();
    block_found = false;
    log_hold();
    tokenizer_start_text(std::move(text));
    read_blocks();
    log_release();
    // The text is all in the objects now; a big map need not hold it twice.
    std::string().swap(g.lex.text);
    g.lex.text_pos = 0;
    g.lex.line_begin = g.lex.line_end = 0;
    return true;
}

bool read_map_file(const std::string &path)
{
    if (!read_blocks_of(path)) {
        printf("failed to open file %s\n", path.c_str());
        return false;
    }
    print_summary(path);
    return true;
}

bool read_map_file_quietly(const std::string &path)
{
    log_silence(true);
    bool ok = read_blocks_of(path);
    log_silence(false);
    return ok;
}
