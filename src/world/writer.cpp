// Saving: every live object in its block format, in the order of the file it
// was read from (objects made in the editor after the last block read), with
// the top-level lines kept between them, formatted into one buffer and
// written at once over the map (map_file.cpp). A map made from nothing is
// written in passes.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "world/format.h"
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
    const std::vector<kept_text> &texts = doc.kept_texts;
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

// A map made from nothing is written in passes, as the editor always wrote
// it: the settings and kept blocks first, then the objects, then the links.
static int pass_of(const map_object &o)
{
    switch (o.type) {
    case OBJ_LINK: return 2;
    case OBJ_OPTIONS: case OBJ_WORLD: case OBJ_PHYSICS: return 0;
    default: return type_kept_as_text(o.type) ? 0 : 1;
    }
}

static bool holds_blocks_read(int last)
{
    for (int i = 0; i <= last; i++)
        if (doc.objs[i] && doc.objs[i]->from_file)
            return true;
    return false;
}

// The blocks read stay in the order read, and what was made since follows
// in the order made; a map made from nothing is written in passes.
static bool in_file_order(int last)
{
    return holds_blocks_read(last) || !doc.kept_texts.empty();
}

std::string format_map()
{
    // About the size of the last map written: few reallocations.
    static size_t last_size;
    text_out.clear();
    text_out.reserve(last_size + last_size / 8);
    place_teleporters();
    // The top-level lines kept stand between the blocks they stood between.
    size_t text = 0;
    bool gap = false;
    for (int i : written_slots()) {
        text = write_top_texts(text, i, gap);
        close_gap(gap);
        write_object(text_out, *doc.objs[i]);
    }
    write_top_texts(text, MAX_OBJECTS, gap);
    for (const std::string &line : doc.trailing_comments)
        out_kept_line(line);
    text_out += doc.overflow_text;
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

std::vector<int> written_slots(bool with_included)
{
    int last = std::min(doc.last, MAX_OBJECTS - 1);
    std::vector<int> slots;
    bool file_order = in_file_order(last);
    for (int pass = 0; pass < (file_order ? 1 : 3); pass++)
        for (int i = 0; i <= last; i++)
            if (doc.objs[i] && (with_included ? is_block(*doc.objs[i]) : is_written(*doc.objs[i])) &&
                (file_order || pass_of(*doc.objs[i]) == pass))
                slots.push_back(i);
    return slots;
}
