// Select Same: what each rule reads of an object, and the pass over the map
// that keeps the objects sharing it with the ones chosen.
#include "world/select_same.h"

#include <algorithm>
#include <set>

#include "world/format.h"
#include "world/kept_block.h"

namespace {

// The types whose fields are what the map shows of them: their matref is
// the field, which Apply and the reader keep in step with their lines.
bool modelled(int type)
{
    switch (type) {
    case OBJ_BOX: case OBJ_PYRAMID: case OBJ_BASE: case OBJ_TELEPORTER: case OBJ_ZONE:
    case OBJ_MESHBOX: case OBJ_MESHPYR:
        return true;
    default:
        return false;
    }
}

void add_once(std::vector<std::string_view> &names, std::string_view name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The matref lines of a block's text, as the game reads their words: in any
// case, the name after the word, the comment left out.
void add_matref_lines(std::string_view text, std::vector<std::string_view> &names)
{
    for (size_t at = 0; at < text.size();) {
        text_line line = line_at(text, at, 0);
        at = line.next();
        // Most lines are something else: only those whose word may be matref
        // are split.
        size_t first = line.text.find_first_not_of(" \t");
        if (first == std::string_view::npos || (line.text[first] | 0x20) != 'm')
            continue;
        map_line l = split_map_line(line.text);
        if (same_word(l.word, "matref"))
            add_once(names, text_after_word(l));
    }
}

// What rule reads of o, added to the values of the sources.
struct rule_values {
    std::set<int> numbers;                    // types, teams
    std::set<std::string, std::less<>> names;  // materials, defines
};

void note_values(const map_object &o, int rule, rule_values &v)
{
    switch (rule) {
    case SAME_KIND: v.numbers.insert(o.type); break;
    case SAME_MATERIAL:
        for (std::string_view name : object_materials(o))
            v.names.insert(std::string(name));
        break;
    case SAME_DEFINE:
        if (o.type == OBJ_GROUP || o.type == OBJ_DEFINE)
            v.names.insert(define_of(o));
        break;
    case SAME_TEAM:
        if (o.type == OBJ_BASE)
            v.numbers.insert(o.base_color);
        break;
    default: break;
    }
}

bool shares(const map_object &o, int rule, const rule_values &v)
{
    switch (rule) {
    case SAME_KIND: return v.numbers.count(o.type) > 0;
    case SAME_MATERIAL:
        // A box or a pyramid without a matref names nothing: no scan of lines.
        if (modelled(o.type) && !o.has_matref)
            return false;
        for (std::string_view name : object_materials(o))
            if (v.names.count(name))
                return true;
        return false;
    case SAME_DEFINE: return o.type == OBJ_GROUP && v.names.count(define_of(o)) > 0;
    case SAME_TEAM: return o.type == OBJ_BASE && v.numbers.count(o.base_color) > 0;
    default: return false;
    }
}

const map_object *live_in(const map_document &d, int slot)
{
    const map_object *o = slot >= 0 && slot <= d.last && slot < MAX_OBJECTS ? d.objs[size_t(slot)].get() : nullptr;
    return o && !o->deleted ? o : nullptr;
}

} // namespace

std::vector<std::string_view> object_materials(const map_object &o)
{
    std::vector<std::string_view> names;
    if (o.has_matref)
        add_once(names, o.matref.view());
    if (!modelled(o.type))
        add_matref_lines(o.lines.view(), names);
    return names;
}

std::string define_of(const map_object &o)
{
    return o.type == OBJ_GROUP || o.type == OBJ_DEFINE ? kept_block_name(o) : std::string();
}

std::vector<int> same_slots(const map_document &d, const std::vector<int> &sources, int rule,
                            bool (*left_out)(int slot))
{
    rule_values v;
    for (int i : sources)
        if (const map_object *o = live_in(d, i))
            note_values(*o, rule, v);
    std::vector<int> out;
    if (v.numbers.empty() && v.names.empty())
        return out;
    for (int i = 0; i <= d.last && i < MAX_OBJECTS; i++) {
        const map_object *o = live_in(d, i);
        if (o && shares(*o, rule, v) && !(left_out && left_out(i)))
            out.push_back(i);
    }
    return out;
}
