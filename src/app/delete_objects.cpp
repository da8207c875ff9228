// What a Delete marks: the objects chosen first, then, in one pass over the
// links, those that join a teleporter going without a live twin. Looking for
// them one teleporter at a time would look over the whole map for each,
// twice.
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "app/app.h"
#include "world/document.h"
#include "world/visibility.h"

namespace {

// What a teleporter answers to: its number and, when the map named it, its name.
using tele_key = std::tuple<int, flag_t, std::string>;

tele_key key_of(const map_object &t)
{
    return {t.tele_num, t.name_from_map, t.name_from_map ? t.name : std::string()};
}

// The numbers and the names by which links name the teleporters gone.
struct gone_ends {
    std::unordered_set<int> numbers;
    std::unordered_set<std::string> names;
};

// The slots a Delete marks, marked by slot.
using marks = std::vector<uint8_t>;

// A live object of type that the Delete does not mark.
const map_object *staying(int i, int type, const marks &going)
{
    const map_object *o = doc.objs[i].get();
    return o && o->type == type && !o->deleted && !going[i] ? o : nullptr;
}

// The ends that the teleporters of deleted take with them.
gone_ends ends_gone(const std::vector<int> &deleted, const marks &going)
{
    std::set<tele_key> live;
    for (int i = 0; i <= doc.last; i++)
        if (const map_object *o = staying(i, OBJ_TELEPORTER, going))
            live.insert(key_of(*o));
    gone_ends gone;
    for (int i : deleted) {
        const map_object &t = *doc.objs[i];
        // A live twin (a duplicate) carries the links on.
        if (t.type != OBJ_TELEPORTER || live.count(key_of(t)))
            continue;
        if (t.tele_num > 0)
            gone.numbers.insert(t.tele_num);
        if (t.name_from_map)
            gone.names.insert(without_comment(t.name));
    }
    return gone;
}

bool end_gone(int value, const std::string &text, const gone_ends &gone)
{
    if (!text.empty())
        return gone.names.count(read_link_end_name(text).name) > 0;
    return value >= 0 && gone.numbers.count(value / 2 + 1) > 0;
}

} // namespace

std::vector<int> slots_deleted_with(const std::vector<int> &slots)
{
    std::vector<int> deleted;
    // The one object shown is deleted again if it was (Delete still says so);
    // of several, only the live ones.
    for (int i : slots)
        if (doc.objs[i] && (slots.size() == 1 || !doc.objs[i]->deleted))
            deleted.push_back(i);
    // Only the slots up to last are looked over.
    marks going(size_t(doc.last + 1), 0);
    for (int i : deleted)
        if (i <= doc.last)
            going[i] = 1;
    gone_ends gone = ends_gone(deleted, going);
    if (gone.numbers.empty() && gone.names.empty())
        return deleted;
    for (int i = 0; i <= doc.last; i++) {
        const map_object *o = staying(i, OBJ_LINK, going);
        if (o && !read_only(*o) && !slot_locked(i) &&
            (end_gone(o->from, o->from_text, gone) || end_gone(o->to, o->to_text, gone)))
            deleted.push_back(i);
    }
    return deleted;
}
