// A text of blocks taken in the place of the objects it was taken from: the
// Map Text window's Apply and a save in the user's text editor both come
// this way, through the one commit of every change.
#include "app/app.h"
#include "app/commit.h"
#include "app/map_text.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "world/block_text.h"
#include "world/check_scan.h"
#include "world/document.h"

namespace {

// A step of more objects than this lets the list's rows be while they change.
const size_t MANY_ROWS = 500;

bool all_live(const std::vector<int> &slots)
{
    for (int i : slots)
        if (i < 0 || i > doc.last || !doc.objs[size_t(i)] || doc.objs[size_t(i)]->deleted)
            return false;
    return true;
}

// Why the objects the text was taken from cannot take it now; "" when they can.
std::string why_not_now(const std::vector<int> &slots, const std::string &shown)
{
    if (!all_live(slots))
        return slots.size() == 1 ? "its object was deleted meanwhile (or its making undone)"
                                 : "its objects were deleted meanwhile (or their making undone)";
    if (blocks_text(slots) != shown)
        return std::string(slots.size() == 1 ? "its object" : "its objects") +
               " changed in the map meanwhile (an undo, or an edit there)";
    std::vector<int> own;
    return read_only_left(slots, own);
}

std::vector<int> put_in_place(const std::vector<int> &slots, block_text_read &read, const char *label)
{
    table_splice splice = splice_in_place_of(slots);
    object_change change;
    change.label = label;
    change.slots = splice_writes(doc, splice, read.records);
    change.rows_aside = change.slots.size() > MANY_ROWS;
    // More blocks than objects move the end of the file's own objects.
    change.frame = true;
    change.opens_at = splice.insert_at;
    change.opens = splice_opens(splice, read.records.size());
    std::vector<int> placed;
    change.write = [&] { placed = carry_out_splice(doc, splice, std::move(read.records)); };
    change.select = [&placed] { set_selection(placed, placed.empty() ? -1 : placed.front()); };
    commit_change(change);
    return placed;
}

}  // namespace

std::string map_text_folder()
{
    std::string path = map_path();
    return path.empty() ? "." : folder_of(path);
}

std::string taken_note(const text_taken &t, size_t before)
{
    std::string note = count_text(t.slots.size(), "object");
    if (t.slots.size() != before)
        note += " where " + std::to_string(before) + " stood";
    return note;
}

text_taken take_map_text(const std::string &text, const std::vector<int> &slots,
                         const std::string &shown, const char *label)
{
    text_taken t;
    t.reason = why_not_now(slots, shown);
    if (!t.reason.empty())
        return t;
    block_text_read read = read_block_text(text, slots, map_text_folder());
    t.problems = std::move(read.problems);
    t.reason = read.refusal;
    if (!t.reason.empty())
        return t;
    t.slots = put_in_place(slots, read, label);
    t.taken = true;
    return t;
}
