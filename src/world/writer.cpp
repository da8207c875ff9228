// Saving: every live object in its block format, in the order of the file it
// was read from (objects made in the editor after the last block read), with
// the top-level lines kept between them, formatted into one buffer and
// written at once over the map (map_file.cpp).
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "world/writing.h"

// The map being formatted.
static std::string text_out;

// A line kept as written holds the CR of its CR LF line end.
static void out_kept_line(const std::string &line)
{
    text_out += line;
    text_out += '\n';
}

// The top-level lines kept before slot (all that are left when slot is past
// the last object), from text on; the index after them. gap tells whether a
// blank line is still owed between the last of them and what follows.
static size_t write_top_texts(size_t text, int slot, bool &gap)
{
    const std::vector<kept_text> &texts = g.kept_texts;
    for (; text < texts.size() && texts[text].slot <= slot; text++) {
        out_kept_line(texts[text].line);
        if (texts[text].blank_after)
            text_out += new_line_end();
        gap = !texts[text].blank_after;
    }
    return text;
}

// A blank line sets the kept top-level lines apart from the block after them.
static void close_gap(bool &gap)
{
    if (gap)
        text_out += new_line_end();
    gap = false;
}

std::string format_map()
{
    // About the size of the last map written: few reallocations.
    static size_t last_size;
    text_out.clear();
    text_out.reserve(last_size + last_size / 8);
    place_teleporters();
    int last = std::min(g.last, MAX_OBJECTS - 1);
    size_t text = 0;
    bool gap = false;
    for (int i = 0; i <= last; i++) {
        text = write_top_texts(text, i, gap);
        if (objs[i] && is_written(*objs[i])) {
            close_gap(gap);
            write_object(text_out, *objs[i]);
        }
    }
    write_top_texts(text, MAX_OBJECTS, gap);
    for (const std::string &line : g.trailing_comments)
        out_kept_line(line);
    text_out += g.overflow_text;
    last_size = text_out.size();
    std::string map;
    map.swap(text_out);
    return map;
}

bool write_map(const std::string &path)
{
    int error = replace_file(path, format_map());
    // The caller reads the reason from errno, which printf may change.
    int reason = error < 0 ? errno : error;
    if (error < 0) {
        printf("failed to open file %s\n", path.c_str());
        errno = reason;
        return false;
    }
    if (error) {
        printf("failed to write file %s: %s\n", path.c_str(), strerror(error));
        errno = reason;
        return false;
    }
    printf("saved\n");
    return true;
}
