// The map reader: a document's text, line by line, into its objects. Each
// block becomes one object that keeps its lines as a piece of the text, with
// the top-level lines before it; what follows the last block is the
// document's tail. Nothing of the text is dropped, so that a save of a map
// nobody changed writes it back byte for byte.
#include <algorithm>

#include "world/kept_place.h"
#include "world/reading.h"
#include "world/world.h"

namespace {

// The block that line opens at the top level, as the game reads words: its
// whole first word ("boxes" and "box#1" open no box); B_UNKNOWN for none.
block_kind block_of_line(const text_line &line)
{
    size_t begin, end;
    stream_word(line.text, 0, begin, end);
    if (begin == end)
        return B_UNKNOWN;
    block_kind kind = block_opened(lower_word(line.text.substr(begin, end - begin)), B_KIND_COUNT);
    // A block of no object type (a named transform) stays among the lines
    // between the objects.
    return kind != B_UNKNOWN && block_rule_of(kind).type < 0 ? B_UNKNOWN : kind;
}

// A top-level line that opens no block (an include line, a comment, a blank
// line): it stays in the text between the blocks, echoed as read.
void pass_top_line(reading &r, const text_line &line)
{
    echo_line e = echo_of(r, line);
    if (echo_next_token(e, r.echo, false).result == ECHO_READ)
        echo_finish_line(e);
}

// The block of kind whose block line is line, into a new object.
void read_one_block(reading &r, block_kind kind, const text_line &line, size_t before)
{
    map_document &d = r.d;
    d.objs[size_t(++d.last)] = std::make_unique<map_object>();
    map_object &o = *d.objs[size_t(d.last)];
    o.from_file = 1;
    o.line = line.no;
    o.before = piece_of(d.text, before, line.begin - before);
    echo_line e = echo_of(r, line);
    echo_next_token(e, r.echo, false);
    size_t end = block_rule_of(kind).kept ? read_kept_block(r, o, kind, line, e)
                                          : read_block(r, o, kind, line, e);
    o.lines = piece_of(d.text, line.begin, end - line.begin);
    if (block_rule_of(kind).kept)
        kept_show_place(o);
}

void warn_of_overflow(reading &r, const text_line &line)
{
    log_printf("more than %i objects: the rest of the map is kept as written\n", MAX_READ_OBJECTS);
    r.d.load_warnings.push_back(
        "This map holds more than " + std::to_string(MAX_READ_OBJECTS) +
        " objects. The objects after line " + std::to_string(line.no) +
        " are not shown and cannot be edited, but they are kept: a save writes them back "
        "unchanged.");
}

} // namespace

void read_document(map_document &d, std::shared_ptr<const std::string> text, bool echo)
{
    d.text = std::move(text);
    d.last = -1;
    reading r{d, *d.text, 0, 1, {}, true};
    r.echoing = echo;
    text_line first = line_at(r.text, 0, 1);
    d.map_crlf = first.end == "\r\n";
    // Where the top-level lines not yet given to a block begin.
    size_t before = 0;
    while (more_lines(r)) {
        size_t at = r.pos;
        text_line line = take_line(r);
        block_kind kind = block_of_line(line);
        if (kind == B_UNKNOWN) {
            pass_top_line(r, line);
            continue;
        }
        if (d.last + 1 == MAX_READ_OBJECTS) {
            warn_of_overflow(r, line);
            r.pos = at;
            break;
        }
        read_one_block(r, kind, line, before);
        const map_object &o = *d.objs[size_t(d.last)];
        before = o.lines.at + o.lines.size;
    }
    d.tail = piece_of(d.text, before, r.text.size() - before);
    d.file_last = d.last;
}
