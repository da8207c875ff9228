// The walk over a document's text line by line that the parts of the reader
// share, and the echo of each line.
#include "world/reading.h"

bool more_lines(const reading &r)
{
    return r.pos < r.text.size();
}

text_line take_line(reading &r)
{
    text_line l = line_at(r.text, r.pos, r.line_no++);
    r.pos = l.next();
    return l;
}

echo_line echo_of(const reading &r, const text_line &line)
{
    echo_line e = echo_line_of(line.text, line.end);
    e.on = r.echoing;
    return e;
}

size_t end_of_cut_block(std::string_view text, size_t block_begin)
{
    size_t end = block_begin;
    for (size_t at = block_begin; at < text.size();) {
        text_line l = line_at(text, at, 0);
        if (!only_blanks(l.text))
            end = l.next();
        at = l.next();
    }
    return end;
}
