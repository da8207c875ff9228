// A text held as parts: runs of texts that stay in memory while it is used
// (a document's lines, which a save writes without copying them) and the
// text written anew. A save of a map nobody changed is then one run of the
// text as read, and goes to the disk in one write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct text_parts {
    struct part {
        const char *from;  // nullptr: the run of made at `at`
        size_t at, size;
    };
    std::string made;
    std::vector<part> parts;
};

// Appends kept, which must outlive the parts: it is not copied. A run that
// goes on where the last one ended joins it.
void add_kept(text_parts &t, std::string_view kept);
// Appends text, copied.
void add_made(text_parts &t, std::string_view text);
// What was appended to t.made since it was from bytes long, as a part.
void note_made(text_parts &t, size_t from);
// The character back places from the end (0 the last), or 0 when there is none.
char char_from_end(const text_parts &t, size_t back);
bool parts_empty(const text_parts &t);
// The whole text, in one string.
std::string joined(const text_parts &t);
// The parts in order, as views.
std::vector<std::string_view> part_views(const text_parts &t);
