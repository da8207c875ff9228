// The ends of a link as the map view draws them. A number end labels every
// object with that teleporter number and ends at the last of them. A name
// end ("gate:f") is drawn at the teleporter it names, as the number end of
// that teleporter's number is, but over the objects that carry the name as
// well: both faces of a teleporter are at its one position, so the face only
// has to be one of f, b and *. A wildcard name ("*:f", "g?te:b") stands for
// teleporters the view does not pick out: it draws no end.
//
// Both indexes are built at most once per redraw: the numbers at the first
// link, the names at the first name end.
#include <glib.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "wirestead.h"

namespace {

// The objects with a number other than 0 as (number, slot) pairs sorted by
// number and then slot, the last object numbered 0, and the named
// teleporters by name (the first in slot order where names repeat).
struct tele_index {
    std::vector<std::pair<int, int>> numbered;
    int last_zero = -1;
    bool names_built = false;
    std::unordered_map<std::string, int> named;
};
tele_index teles;

int last_slot()
{
    return std::min(g.last, MAX_OBJECTS - 1);
}

void build_number_index()
{
    teles.numbered.clear();
    teles.last_zero = -1;
    teles.names_built = false;
    for (int j = 0; j <= last_slot(); j++) {
        const map_object *o = objs[j].get();
        if (!o)
            continue;
        if (o->tele_num == 0)
            teles.last_zero = j;
        else
            teles.numbered.emplace_back(o->tele_num, j);
    }
    std::sort(teles.numbered.begin(), teles.numbered.end());
}

// Whether o is a teleporter that the map named name.
bool carries_name(const map_object &o, const std::string &name)
{
    return o.type == OBJ_TELEPORTER && o.name_from_map && without_comment(o.name) == name;
}

// The slots the numbers index, as a number end sees them (deleted ones too).
void build_name_index()
{
    teles.named.clear();
    for (int j = 0; j <= last_slot(); j++) {
        const map_object *o = objs[j].get();
        if (!o || o->type != OBJ_TELEPORTER || !o->name_from_map)
            continue;
        std::string name = without_comment(o->name);
        if (!name.empty())
            teles.named.emplace(std::move(name), j);
    }
    teles.names_built = true;
}

// The teleporter a name end names, as its name and number; the number is -1
// when the name is no teleporter's or a wildcard, that teleporter has no
// number (made here, not read), or the face is not f, b or *. An end with no
// face lets the game use either, as * does.
std::pair<std::string, int> named_teleporter(const std::string &text)
{
    if (!teles.names_built)
        build_name_index();
    std::string end = without_comment(text);
    size_t colon = end.rfind(':');
    std::string face = colon == std::string::npos ? "*" : without_comment(end.substr(colon + 1));
    std::string name = without_comment(end.substr(0, colon));
    if (face != "f" && face != "F" && face != "b" && face != "B" && face != "*")
        return {name, -1};
    if (name.find_first_of("*?") != std::string::npos)
        return {name, -1};
    auto it = teles.named.find(name);
    if (it == teles.named.end() || objs[it->second]->tele_num <= 0)
        return {name, -1};
    return {name, objs[it->second]->tele_num};
}

// Labels every object numbered n (numbers above 0 only), in slot order, and
// gives the position of the last one; with name, only the teleporters the
// map named so count. False when no object counts.
bool number_end(int n, const Transform &m, float out[3], const std::string *name = nullptr)
{
    if (n == 0) {
        if (teles.last_zero < 0)
            return false;
        transform_apply(m, objs[teles.last_zero]->pos, out);
        return true;
    }
    auto first = std::lower_bound(teles.numbered.begin(), teles.numbered.end(),
                                  std::make_pair(n, -1));
    bool found = false;
    for (auto it = first; it != teles.numbered.end() && it->first == n; ++it) {
        if (name && !carries_name(*objs[it->second], *name))
            continue;
        transform_apply(m, objs[it->second]->pos, out);
        if (n > 0)
            draw_view_label(g_strdup_printf("%i", n), out);
        found = true;
    }
    return found;
}

// One end of a link: its name while the number is the one the load left
// beside it, else its number (as a save writes it).
bool link_end(int value, const rare_text &text, int text_value, const Transform &m,
              float out[3])
{
    if (text.empty() || value != text_value)
        return number_end(value, m, out);
    auto [name, number] = named_teleporter(text);
    return number > 0 && number_end(number, m, out, &name);
}

} // namespace

bool link_ends(const map_object &link, const Transform &m, bool rebuild, float from[3],
               float to[3])
{
    if (rebuild)
        build_number_index();
    bool has_from = link_end(link.from, link.from_text, link.from_text_value, m, from);
    bool has_to = link_end(link.to, link.to_text, link.to_text_value, m, to);
    return has_from && has_to;
}
