// Reading a whole map file: its text read at once, every block into objs,
// the rest of a map with more blocks than the table holds kept as written,
// and the summary of the load.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "world/reading.h"
#include "world/world.h"

// The text not yet read, from the line after the look-ahead character on
// (the look-ahead is the line end after the last block read).
static std::string unread_text()
{
    if (reader_at_end())
        return "";
    std::string rest = g.lex.text.substr(std::min(g.lex.text_pos, g.lex.text.size()));
    return reader_line_end(g.lex.ch) ? rest : std::string(1, char(g.lex.ch)) + rest;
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
        doc.trailing_comments = take_comments();
        doc.overflow_text = rest;
        return;
    }
    doc.overflow_text = rest;
    log_printf("more than %i objects: the rest of the map is kept as written\n", MAX_READ_OBJECTS);
    doc.load_warnings.push_back(
        "This map holds more than " + std::to_string(MAX_READ_OBJECTS) +
        " objects. The objects after line " + std::to_string(g.lex.line_no) +
        " are not shown and cannot be edited, but they are kept: a save writes them back "
        "unchanged.");
}

// Reads every block of the open map file into objs from slot 0 on.
static void read_blocks()
{
    while (!reader_at_end()) {
        if (doc.last == MAX_READ_OBJECTS) {
            keep_overflow();
            g.lex.ch = -1;
            break;
        }
        new_object();
        read_object();
        doc.last++;
    }
    if (doc.last > 0 && !read_found_block()) {
        dispose_object(doc.last - 1);
        doc.last -= 2;
    } else {
        doc.last -= 1;
    }
    // What comes after the last object is written after every object.
    for (kept_text &t : doc.kept_texts)
        if (t.slot > doc.last)
            t.slot = MAX_OBJECTS;
    if (doc.overflow_text.empty())
        doc.trailing_comments = take_comments();
}

void reset_load_counters()
{
    doc.last = 0;
    doc.n_boxes = 0;
    doc.n_pyramids = 0;
    doc.n_bases = 0;
    doc.n_zones = 0;
    doc.n_teleporters = 0;
    doc.n_links = 0;
    doc.n_options = 0;
    doc.got_world = 0;
    doc.kept_texts.clear();
    doc.trailing_comments.clear();
    doc.overflow_text.clear();
    doc.load_warnings.clear();
    doc.included_files.clear();
}

static void print_summary(const std::string &path)
{
    printf("Done Reading file %s\n", path.c_str());
    printf("Read: \n");
    printf("%i objects\n", doc.last + 1);
    printf("%i boxes\n", doc.n_boxes);
    printf("%i pyramids\n", doc.n_pyramids);
    printf("%i bases\n", doc.n_bases);
    printf("%i teleports\n", doc.n_teleporters);
    printf("%i links\n", doc.n_links);
    printf("%i options\n", doc.n_options);
    printf("%i zones\n", doc.n_zones);
    if (doc.got_world)
        printf("Got World Tag; World Size %f\n", double(doc.world_size));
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
    log_hold();
    size_t first_end = text.find('\n');
    doc.map_crlf = first_end != std::string::npos && first_end > 0 && text[first_end - 1] == '\r';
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
