// One map document: the objects of one map and what its load counted and
// kept beside them. The map being edited is doc; a paste, a copy, the check
// and each included file read into a document of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/object.h"
#include "world/text_parts.h"

// The slots of a document's objects. A slot that was never used reads as an
// empty one; writing to one makes room for it, up to MAX_OBJECTS.
struct object_table {
    std::vector<std::unique_ptr<map_object>> slots;

    std::unique_ptr<map_object> &operator[](size_t i)
    {
        if (i >= slots.size())
            slots.resize(i + 1);
        return slots[i];
    }
    const std::unique_ptr<map_object> &operator[](size_t i) const
    {
        static const std::unique_ptr<map_object> none;
        return i < slots.size() ? slots[i] : none;
    }
    size_t size() const { return slots.size(); }
    auto begin() { return slots.begin(); }
    auto end() { return slots.end(); }
    auto begin() const { return slots.begin(); }
    auto end() const { return slots.end(); }
    void clear() { slots.clear(); }
};

// A number no other document of the run has: what was worked out from one
// document's objects (the solid view's faces) is known to be another's.
inline uint64_t next_document_serial()
{
    static uint64_t serial;
    return ++serial;
}

struct map_document {
    object_table objs;
    int last = 0;  // the last slot in use; an object's slot is its identity
    uint64_t serial = next_document_serial();

    // load counters
    int n_boxes = 0;
    int n_pyramids = 0;
    int n_bases = 0;
    int n_zones = 0;
    int n_teleporters = 0;
    int n_links = 0;
    int n_options = 0;
    flag_t got_world = 0;
    int world_size = 800;

    // The map's first line ends with CR LF: the lines a save writes anew
    // take that line end.
    flag_t map_crlf = 0;
    // The text of the map as read, which the objects' lines lie in, and the
    // top-level lines after its last block. The objects up to file_last
    // stand in the file where they were read (those of included files
    // among them); a save writes the ones after it after the tail.
    std::shared_ptr<const std::string> text;
    text_piece tail;
    int file_last = -1;
    // What the last load has to tell the user beyond the console (a map that
    // outgrew a limit, lines it could not read), one message each, for a
    // dialog after the load.
    std::vector<std::string> load_warnings;
    // The files the map's include lines name, as the lines name them, which
    // the objects read from them point into (map_object::included).
    std::vector<std::string> included_files;
};

// The map being edited.
extern map_document doc;

// The line end of lines a save writes anew: that of the map's first line.
inline const char *new_line_end(const map_document &d)
{
    return d.map_crlf ? "\r\n" : "\n";
}

// ---------------------------------------------------------------- world/document.cpp

// Makes an object with the creation defaults in slot doc.last.
void new_object();
// Releases the object in slot i and empties the slot.
void dispose_object(int i);

// ---------------------------------------------------------------- world/read_file.cpp, reader.cpp

// Reads text into d, as the game reads a map; with echo the console shows
// the trace of the load that a load has always left there.
void read_map_text(map_document &d, std::string text, bool echo);
void read_document(map_document &d, std::shared_ptr<const std::string> text, bool echo);
// The same for the file at path; false, with d as it was, when it cannot be
// read (errno says why).
bool read_map_into(map_document &d, const std::string &path, bool echo);
// The whole file, or false when it cannot be read (errno says why): only a
// plain file is a map.
bool read_whole_file(const std::string &path, std::string &text);
// Why text is no map file (it holds NUL bytes, or not one of its lines begins
// with a word of the format); "" for a map, an empty one included.
std::string map_refusal(std::string_view text);

// ---------------------------------------------------------------- world/writer.cpp

// The text a save writes of d, and the lines of the blocks it closes: those
// the end of the file left open. The parts hold d's lines without copying
// them: they serve while d stands unchanged.
struct map_save {
    text_parts parts;
    std::vector<int> closed_lines;  // as read
    std::vector<int> closed_slots;
};
map_save format_document(const map_document &d);
