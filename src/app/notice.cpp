// What the windows hear of a change. While a change is under way the notice
// gathers its slots, the selection it makes and the undo steps it moves; the
// windows hear of them once, when the outermost change ends, so that each is
// brought up to date once.
#include "app/notice.h"

#include <cstddef>

#include "world/selection_set.h"

namespace {

struct gathering {
    int depth = 0;  // changes under way, one inside another
    map_change pending;
};
gathering under_way;

// The notice of what was gathered, with the selection as it now stands;
// nothing when nothing changed.
void tell_gathered()
{
    map_change change = std::move(under_way.pending);
    under_way.pending = map_change();
    if (change.slots.empty() && change.selection == SELECTION_KEPT && !change.steps && !change.seen)
        return;
    change.primary = picked.primary;
    change.selected = selected_slots();
    tell_change(change);
}

}  // namespace

void notice_begin()
{
    under_way.depth++;
}

void notice_end()
{
    if (--under_way.depth == 0)
        tell_gathered();
}

void notice_slots(const std::vector<int> &slots, const std::vector<bool> &was_live,
                  const char *said, bool rows_aside)
{
    for (size_t k = 0; k < slots.size(); k++)
        under_way.pending.slots.push_back({slots[k], was_live[k], said});
    under_way.pending.rows_aside = under_way.pending.rows_aside || rows_aside;
}

void notice_selection(selection_change how)
{
    notice_begin();
    under_way.pending.selection = how;
    notice_end();
}

void notice_steps()
{
    notice_begin();
    under_way.pending.steps = true;
    notice_end();
}

void notice_seen(const std::vector<int> &slots)
{
    notice_begin();
    under_way.pending.seen = true;
    std::vector<int> &to = under_way.pending.seen_slots;
    to.insert(to.end(), slots.begin(), slots.end());
    notice_end();
}
