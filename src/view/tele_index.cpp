// The teleporters as the ends of links find them: the objects by number,
// sorted once instead of a pass over the table for every end, and the
// teleporters the map named, by name.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "view.h"

namespace {

// The objects with a number other than 0, sorted by number and then slot,
// as two runs side by side; the last object numbered 0; and the named
// teleporters by name (the first in slot order where names repeat).
struct tele_index {
    std::vector<int> numbers;
    std::vector<int> slots;
    int last_unnumbered = -1;
    bool names_built = false;
    std::unordered_map<std::string, int> named;
};
tele_index teles;

// Every object counts, deleted ones too.
void build_number_index()
{
    std::vector<std::pair<int, int>> numbered;
    teles.last_unnumbered = -1;
    teles.names_built = false;
    for (int j = 0; j <= last_walked_slot(); j++) {
        const map_object *o = doc.objs[j].get();
        if (!o)
            continue;
        if (o->tele_num == 0)
            teles.last_unnumbered = j;
        else
            numbered.emplace_back(o->tele_num, j);
    }
    std::sort(numbered.begin(), numbered.end());
    teles.numbers.clear();
    teles.slots.clear();
    for (auto [number, slot] : numbered) {
        teles.numbers.push_back(number);
        teles.slots.push_back(slot);
    }
}

// The slots the numbers index, as a number end sees them (deleted ones too).
void build_name_index()
{
    teles.named.clear();
    for (int j = 0; j <= last_walked_slot(); j++) {
        const map_object *o = doc.objs[j].get();
        if (!o || o->type != OBJ_TELEPORTER || !o->name_from_map)
            continue;
        std::string name = without_comment(o->name);
        if (!name.empty())
            teles.named.emplace(std::move(name), j);
    }
    teles.names_built = true;
}

} // namespace

void tele_index_for_link()
{
    if (!walk.active || !walk.teles_indexed)
        build_number_index();
    walk.teles_indexed = true;
}

tele_run tele_numbered(int n)
{
    auto first = std::lower_bound(teles.numbers.begin(), teles.numbers.end(), n);
    auto last = std::upper_bound(first, teles.numbers.end(), n);
    const int *slots = teles.slots.data();
    return tele_run{slots + (first - teles.numbers.begin()), slots + (last - teles.numbers.begin())};
}

int tele_last_unnumbered()
{
    return teles.last_unnumbered;
}

int tele_named(const std::string &name)
{
    if (!teles.names_built)
        build_name_index();
    auto it = teles.named.find(name);
    return it == teles.named.end() ? -1 : it->second;
}
