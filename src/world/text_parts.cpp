/*
 * Builds a text as a list of runs, joining a new run to the last one where the two touch. Kept
 * runs are found by address, made runs by offset into t.made, since that string may move as it
 * grows. Empty runs are dropped on the way in, and readers turn both sorts into views through
 * view_of.
 */
#include "world/text_parts.h"

namespace {

void add_part(text_parts &t, const char *from, size_t at, size_t size)
{
    if (size == 0)
        return;
    if (!t.parts.empty()) {
        text_parts::part &last = t.parts.back();
        if (last.from == from && last.at + last.size == at) {
            last.size += size;
            return;
        }
    }
    t.parts.push_back({from, at, size});
}

std::string_view view_of(const text_parts &t, const text_parts::part &p)
{
    return p.from ? std::string_view(p.from + p.at, p.size) : std::string_view(t.made).substr(p.at, p.size);
}

} // namespace

void add_kept(text_parts &t, std::string_view kept)
{
    // A kept run is known by its address: from is where it begins, at 0, so
    // that the next run right after it in the same text joins it.
    if (kept.empty())
        return;
    if (!t.parts.empty()) {
        text_parts::part &last = t.parts.back();
        // With a last run of 10 bytes at address p, a text starting at p + 10 only lengthens it. A
        // made run has a null from and never joins a kept one.
        if (last.from && last.from + last.at + last.size == kept.data()) {
            last.size += kept.size();
            return;
        }
    }
    t.parts.push_back({kept.data(), 0, kept.size()});
}

void add_made(text_parts &t, std::string_view text)
{
    size_t from = t.made.size();
    t.made += text;
    note_made(t, from);
}

void note_made(text_parts &t, size_t from)
{
    add_part(t, nullptr, from, t.made.size() - from);
}

char char_from_end(const text_parts &t, size_t back)
{
    for (auto p = t.parts.rbegin(); p != t.parts.rend(); ++p) {
        if (back < p->size)
            return view_of(t, *p)[p->size - 1 - back];
        // With runs of 3 and 2 characters, back 3 passes the last run, becomes 1 and picks index 1
        // of the first.
        back -= p->size;
    }
    return 0;
}

bool parts_empty(const text_parts &t)
{
    return t.parts.empty();
}

std::string joined(const text_parts &t)
{
    size_t size = 0;
    for (const text_parts::part &p : t.parts)
        size += p.size;
    std::string text;
    text.reserve(size);
    for (const text_parts::part &p : t.parts)
        text += view_of(t, p);
    return text;
}

std::vector<std::string_view> part_views(const text_parts &t)
{
    std::vector<std::string_view> views;
    views.reserve(t.parts.size());
    for (const text_parts::part &p : t.parts)
        views.push_back(view_of(t, p));
    // A view of a made run points into t.made, so appending made text afterwards can leave it
    // dangling.
    return views;
}
