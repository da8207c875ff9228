// Saving: the text of the map as it was read, block by block: each block's
// lines as they stand (rewritten where an edit changed them), the top-level
// lines between the blocks as they were, and what the editor made or pasted
// after the rest. A map nobody changed is written back byte for byte.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "world/format.h"
#include "world/map_file.h"
#include "world/writing.h"

namespace {

bool is_line_end(char c)
{
    return c == '\n' || c == '\r';
}

bool ends_line(const text_parts &text)
{
    return parts_empty(text) || is_line_end(char_from_end(text, 0));
}

// Whether the text so far ends with a blank line, or is empty.
bool ends_blank_line(const text_parts &text)
{
    if (parts_empty(text))
        return true;
    char last = char_from_end(text, 0), before = char_from_end(text, 1);
    return (last == '\n' && (before == '\n' || (before == '\r' && char_from_end(text, 2) == '\n'))) ||
           (last == '\r' && before == '\r');
}

bool starts_blank_line(std::string_view text)
{
    return !text.empty() && (text[0] == '\n' || text[0] == '\r');
}

// An object written after the map's own text begins on a line of its own,
// set apart from what stands before it by a blank line, but for a block
// pasted right after another of the same text, which keeps the lines
// between them as pasted.
void start_appended(text_parts &out, const map_document &d, const map_object &o,
                    const map_object *previous)
{
    if (!ends_line(out))
        add_made(out, new_line_end(d));
    bool same_paste = previous && o.before.source && o.before.source == previous->lines.source;
    if (!same_paste && !ends_blank_line(out) && !starts_blank_line(o.before.view()))
        add_made(out, new_line_end(d));
    add_kept(out, o.before.view());
}

// A map made from nothing is written in passes, as the editor always wrote
// it: the settings and kept blocks first, then the objects, then the links.
int pass_of(const map_object &o)
{
    switch (o.type) {
    case OBJ_LINK: return 2;
    case OBJ_OPTIONS: case OBJ_WORLD: case OBJ_PHYSICS: return 0;
    default: return type_kept_as_text(o.type) ? 0 : 1;
    }
}

bool made_from_nothing(const map_document &d)
{
    if (d.text && !d.text->empty())
        return false;
    for (int i = 0; i <= d.last; i++)
        if (d.objs[size_t(i)] && d.objs[size_t(i)]->from_file)
            return false;
    return true;
}

// The objects a save writes after the map's own text, in the order it
// writes them: as they were made, or in passes for a map made from nothing.
std::vector<int> appended_slots(const map_document &d)
{
    bool passes = made_from_nothing(d);
    std::vector<int> slots;
    for (int pass = 0; pass < (passes ? 3 : 1); pass++)
        for (int i = std::max(std::min(d.file_last, d.last) + 1, 0); i <= d.last; i++)
            if (const map_object *o = d.objs[size_t(i)].get();
                o && is_written(*o) && (!passes || pass_of(*o) == pass))
                slots.push_back(i);
    return slots;
}

// The block in slot i, and whether the save closes it.
void write_one(map_save &s, const map_document &d, int i, teleporter_places &places)
{
    size_t closed = s.closed_lines.size();
    write_block(s.parts, d, *d.objs[size_t(i)], places, &s.closed_lines);
    if (s.closed_lines.size() > closed)
        s.closed_slots.push_back(i);
}

} // namespace

map_save format_document(const map_document &d)
{
    map_save s;
    teleporter_places places = place_teleporters(d, false);
    int file_last = std::min(d.file_last, d.last);
    for (int i = 0; i <= file_last; i++) {
        const map_object *o = d.objs[size_t(i)].get();
        if (!o || read_only(*o))
            continue;
        add_kept(s.parts, o->before.view());
        if (is_block(*o))
            write_one(s, d, i, places);
    }
    add_kept(s.parts, d.tail.view());
    const map_object *previous = nullptr;
    for (int i : appended_slots(d)) {
        const map_object &o = *d.objs[size_t(i)];
        start_appended(s.parts, d, o, previous);
        previous = &o;
        write_one(s, d, i, places);
        if (!ends_line(s.parts))
            add_made(s.parts, new_line_end(d));
    }
    return s;
}

std::string format_map()
{
    return joined(format_document(doc).parts);
}

bool write_map(const std::string &path, std::vector<int> *closed)
{
    map_save save = format_document(doc);
    if (closed)
        *closed = save.closed_lines;
    int error = replace_file(path, part_views(save.parts));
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
    std::vector<int> slots;
    for (int i = 0; i <= std::min(doc.file_last, doc.last); i++)
        if (doc.objs[size_t(i)] && (with_included ? is_block(*doc.objs[size_t(i)])
                                                  : is_written(*doc.objs[size_t(i)])))
            slots.push_back(i);
    for (int i : appended_slots(doc))
        slots.push_back(i);
    return slots;
}
