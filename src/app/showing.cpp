// Showing again what the user chooses in the list or a command makes: an
// object chosen or made is shown, its mark of hidden gone and the kinds that
// hide it shown again.
#include "app/showing.h"

#include "app/notice.h"
#include "app/seen_file.h"
#include "world/document.h"
#include "world/visibility.h"

namespace {

// Shows the objects of slots that are hidden: their marks go, and the kinds
// they are hidden by are shown again. The slots whose marks changed are
// added to changed; true when anything was shown.
bool show_again(const std::vector<int> &slots, std::vector<int> &changed)
{
    bool kinds = false;
    for (int i : slots) {
        const object_table &objs = doc.objs;
        const map_object *o = i >= 0 ? objs[size_t(i)].get() : nullptr;
        if (!o)
            continue;
        if (set_mark(i, MARK_HIDDEN, false))
            changed.push_back(i);
        int k = kind_of(*o);
        // The display toggles of zones and links are the user's to switch.
        for (int by : {k, o->included ? int(KIND_INCLUDED) : KIND_NONE})
            if (by != KIND_NONE && !seen.toggle[by] && !kind_flag(by)) {
                kind_flag(by) = 1;
                kinds = true;
            }
    }
    return kinds || !changed.empty();
}

} // namespace

void show_chosen(const std::vector<int> &slots)
{
    std::vector<int> changed;
    if (!show_again(slots, changed))
        return;
    notice_seen(changed);
    seen_keep_soon();
}

void show_made(const std::vector<int> &slots)
{
    for (int i : slots)
        forget_slot(i);
    show_chosen(slots);
}
