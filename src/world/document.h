// One map document: the objects of one map and what its load counted and
// kept beside them. The map being edited is doc; a paste, a copy, the check
// and each included file read into a document of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/object.h"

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

struct map_document {
    object_table objs;
    int last = 0;  // the last slot in use; an object's slot is its identity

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
    // Top-level lines that belong to no object, in file order, and the
    // comments after the last block.
    std::vector<kept_text> kept_texts;
    std::vector<std::string> trailing_comments;
    // The rest of a map with more blocks than the table holds, as written:
    // saved after everything else, so nothing of the map is lost.
    std::string overflow_text;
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
