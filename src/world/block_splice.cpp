// New blocks in the place of old ones: records into the slots of the objects
// they replace, the ones beyond them into slots opened after the last.
#include "world/block_splice.h"

#include <algorithm>

namespace {

// Moves the objects of slots at and after at up by by slots.
void open_slots(map_document &d, int at, int by)
{
    // The table grows first: a move into a slot past its end would leave
    // the slot moved from behind in the old storage.
    d.objs[size_t(d.last + by)];
    for (int i = d.last; i >= at; i--)
        d.objs[size_t(i + by)] = std::move(d.objs[size_t(i)]);
    d.last += by;
    // Records put right after an object of the file are the file's too.
    if (at <= d.file_last + 1)
        d.file_last += by;
}

void leave_out(map_object &o, bool clear_before)
{
    o.deleted = 1;
    if (clear_before)
        o.before = text_piece();
}

}  // namespace

int splice_opens(const table_splice &s, size_t records)
{
    return records > s.slots.size() ? int(records - s.slots.size()) : 0;
}

std::vector<int> splice_writes(const map_document &d, const table_splice &s,
                               const std::vector<std::unique_ptr<map_object>> &records)
{
    std::vector<int> out;
    for (size_t k = 0; k < s.slots.size(); k++)
        if (k >= records.size() || records[k])
            out.push_back(s.slots[k]);
    int extra = splice_opens(s, records.size());
    if (extra > 0)
        for (int i = s.insert_at; i <= d.last + extra; i++)
            out.push_back(i);
    return out;
}

std::vector<int> carry_out_splice(map_document &d, const table_splice &s,
                                  std::vector<std::unique_ptr<map_object>> records)
{
    std::vector<int> placed;
    for (size_t k = 0; k < s.slots.size(); k++) {
        int slot = s.slots[k];
        if (k >= records.size()) {
            if (d.objs[size_t(slot)])
                leave_out(*d.objs[size_t(slot)], s.clear_before);
            continue;
        }
        if (records[k])
            d.objs[size_t(slot)] = std::move(records[k]);
        placed.push_back(slot);
    }
    int extra = splice_opens(s, records.size());
    if (extra == 0)
        return placed;
    open_slots(d, s.insert_at, extra);
    for (int k = 0; k < extra; k++) {
        d.objs[size_t(s.insert_at + k)] = std::move(records[s.slots.size() + size_t(k)]);
        placed.push_back(s.insert_at + k);
    }
    return placed;
}

int slot_after(const map_document &d, int slot)
{
    int j = slot + 1;
    while (j <= d.last && d.objs[size_t(j)] && d.objs[size_t(j)]->define_back != 0 &&
           j - int(d.objs[size_t(j)]->define_back) >= slot)
        j++;
    return j;
}

document_frame frame_of(const map_document &d, const std::vector<int> &line_slots)
{
    document_frame f;
    for (int slot : line_slots)
        if (slot >= 0 && slot <= d.last && d.objs[size_t(slot)])
            f.lines.push_back({slot, d.objs[size_t(slot)]->line});
    f.file_last = d.file_last;
    f.tail = d.tail;
    f.text = d.text;
    f.map_crlf = d.map_crlf;
    f.included_files = d.included_files;
    f.world_size = d.world_size;
    f.got_world = d.got_world;
    f.n_options = d.n_options;
    return f;
}

void put_frame(map_document &d, const document_frame &f)
{
    d.file_last = f.file_last;
    d.tail = f.tail;
    d.text = f.text;
    d.map_crlf = f.map_crlf;
    d.included_files = f.included_files;
    d.world_size = f.world_size;
    d.got_world = f.got_world;
    d.n_options = f.n_options;
    for (const auto &[slot, line] : f.lines)
        if (slot >= 0 && slot <= d.last && d.objs[size_t(slot)])
            d.objs[size_t(slot)]->line = line;
}

bool same_frame(const document_frame &a, const document_frame &b)
{
    return a.file_last == b.file_last && a.tail.view() == b.tail.view() && a.map_crlf == b.map_crlf &&
           a.included_files == b.included_files && a.world_size == b.world_size &&
           a.got_world == b.got_world && a.n_options == b.n_options && a.lines == b.lines;
}
