// Deleting objects within the undo step under way: every object marked
// first, then one pass over the links takes those that join a teleporter gone
// without a live twin. Deleting them one by one would look over the whole map
// for each teleporter, twice.
#include <gtk/gtk.h>

#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "wirestead.h"

namespace {

// What a teleporter answers to: its number and, when the map named it, its name.
using tele_key = std::tuple<int, flag_t, std::string>;

tele_key key_of(const map_object &t)
{
    return {t.tele_num, t.name_from_map, t.name_from_map ? t.name : std::string()};
}

void mark_deleted(int i)
{
    printf("Deleted Object\n");
    undo_note(i);
    list_remove(i);
    // The object keeps its slot and its values; only the mark changes.
    doc.objs[i]->deleted = 1;
}

// The numbers and the names by which links name the teleporters gone.
struct gone_ends {
    std::unordered_set<int> numbers;
    std::unordered_set<std::string> names;
};

gone_ends ends_gone(const std::vector<int> &deleted)
{
    std::set<tele_key> live;
    for (int i = 0; i <= doc.last; i++)
        if (const map_object *o = doc.objs[i].get(); o && !o->deleted && o->type == OBJ_TELEPORTER)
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

static void delete_marked_and_links(const std::vector<int> &slots)
{
    std::vector<int> deleted;
    // The one object shown is deleted again if it was (Delete still says so);
    // of several, only the live ones.
    for (int i : slots)
        if (doc.objs[i] && (slots.size() == 1 || !doc.objs[i]->deleted)) {
            mark_deleted(i);
            deleted.push_back(i);
        }
    gone_ends gone = ends_gone(deleted);
    if (gone.numbers.empty() && gone.names.empty())
        return;
    for (int i = 0; i <= doc.last; i++) {
        const map_object *o = doc.objs[i].get();
        if (o && !o->deleted && o->type == OBJ_LINK && !read_only(*o) &&
            (end_gone(o->from, o->from_text, gone) || end_gone(o->to, o->to_text, gone)))
            mark_deleted(i);
    }
}

void delete_objects(const std::vector<int> &slots)
{
    list_bulk_begin();
    delete_marked_and_links(slots);
    list_bulk_end();
}
