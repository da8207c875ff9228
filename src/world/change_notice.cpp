// The listeners of the change notice, in the order they registered.
#include "world/change_notice.h"

#include <algorithm>

namespace {

std::vector<change_listener> &listeners()
{
    static std::vector<change_listener> registered;
    return registered;
}

}  // namespace

void listen_to_changes(change_listener listener)
{
    std::vector<change_listener> &all = listeners();
    if (std::find(all.begin(), all.end(), listener) == all.end())
        all.push_back(listener);
}

void tell_change(const map_change &change)
{
    // A listener registered while the change is told hears of the next one.
    std::vector<change_listener> now = listeners();
    for (change_listener listener : now)
        listener(change);
}
