// Copy and paste as map text. A copy writes its blocks through the save's own
// writer, the copied objects a document of their own, so that the writer
// numbers their teleporters as it would number a map's. A paste reads the
// text through the load's own reader and the check through --check's, into
// a document of its own.
#include "world/format.h"
#include "world/map_text.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "world/check.h"
#include "world/edits.h"
#include "world/world.h"
#include "world/writer.h"
#include "world/writing.h"

namespace {

using object_list = std::vector<std::unique_ptr<map_object>>;

bool written_at(int i)
{
    // A copy takes the objects of included files too: its text is the map's own.
    return i >= 0 && i <= doc.last && i < MAX_OBJECTS && doc.objs[i] && is_block(*doc.objs[i]);
}

// ---------------------------------------------------------------- link ends

// A link end the writer writes as the name the map gave: the number beside
// it is still the one the load left there.
bool end_is_name(const rare_text &text, int value, int text_value)
{
    return !text.empty() && value == text_value;
}

// The teleporters a copy takes, as link ends name them.
struct copied_teleporters {
    std::set<int> numbers;  // tele_num
    std::set<std::string> names;
};

void add_teleporter(copied_teleporters &t, const map_object &o)
{
    if (o.tele_num > 0)
        t.numbers.insert(o.tele_num);
    if (o.name_from_map)
        t.names.insert(without_comment(o.name));
}

bool end_is_copied(int value, const rare_text &text, int text_value, const copied_teleporters &t)
{
    if (end_is_name(text, value, text_value))
        return t.names.count(read_link_end_name(text).name) > 0;
    return value >= 0 && t.numbers.count(value / 2 + 1) > 0;
}

bool link_goes(const map_object &link, const copied_teleporters &t)
{
    return end_is_copied(link.from, link.from_text, link.from_text_value, t) &&
           end_is_copied(link.to, link.to_text, link.to_text_value, t);
}

} // namespace

// ---------------------------------------------------------------- copy

std::vector<int> copied_slots(const std::vector<int> &slots)
{
    std::vector<flag_t> chosen(size_t(std::max(doc.last + 1, 0)), 0);
    copied_teleporters teleporters;
    for (int i : slots)
        if (written_at(i) && doc.objs[i]->type != OBJ_LINK) {
            chosen[size_t(i)] = 1;
            if (doc.objs[i]->type == OBJ_TELEPORTER)
                add_teleporter(teleporters, *doc.objs[i]);
        }
    std::vector<int> out;
    for (int i : written_slots(true)) {
        const map_object &o = *doc.objs[i];
        if (o.type == OBJ_LINK ? link_goes(o, teleporters) : chosen[size_t(i)] != 0)
            out.push_back(i);
    }
    return out;
}

std::string_view lead_of(const map_object &o)
{
    std::string_view before = o.before.view();
    std::vector<size_t> starts;
    for (size_t at = 0; at < before.size(); at = line_at(before, at, 0).next())
        starts.push_back(at);
    size_t lead = before.size();
    for (size_t k = starts.size(); k-- > 0;) {
        std::string_view line = line_at(before, starts[k], 0).text;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] != '#')
            break;
        lead = starts[k];
    }
    return before.substr(lead);
}

std::string objects_as_text(const std::vector<int> &slots)
{
    std::vector<int> order = copied_slots(slots);
    // The copies stand for a whole map while the writer numbers the teleporters.
    map_document copy;
    copy.map_crlf = doc.map_crlf;
    for (size_t j = 0; j < order.size(); j++)
        copy.objs[j] = std::make_unique<map_object>(*doc.objs[size_t(order[j])]);
    copy.last = int(order.size()) - 1;
    teleporter_places places = place_teleporters(copy, true);
    std::string text;
    for (size_t j = 0; j < order.size(); j++) {
        const map_object &o = *copy.objs[j];
        append_lead_and_block(text, copy, o, places);
        if (!o.lines.empty())
            text += new_line_end(copy);
    }
    return text;
}

void append_lead_and_block(std::string &text, const map_document &d, const map_object &o,
                           teleporter_places &places)
{
    text += lead_of(o);
    write_block(text, d, o, places, nullptr);
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += new_line_end(d);
}

std::string with_map_line_ends(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t k = 0; k < text.size(); k++) {
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            continue;
        if (text[k] == '\n' && doc.map_crlf)
            out += '\r';
        out += text[k];
    }
    return out;
}

std::string first_error(const std::vector<map_problem> &problems)
{
    std::vector<const map_problem *> errors;
    for (const map_problem &p : problems)
        if (p.severity == PROBLEM_ERROR)
            errors.push_back(&p);
    if (errors.empty())
        return "";
    std::string reason = "line " + std::to_string(errors[0]->line) + " of the text: " + errors[0]->message;
    if (errors.size() > 1)
        reason += " (and " + std::to_string(errors.size() - 1) + " more errors)";
    return reason;
}

// ---------------------------------------------------------------- reading a paste

namespace {

// What the read of a paste gave: a document of its own.
struct own_map {
    map_document d;
    size_t lines_after = 0;  // top-level lines after the last block
    bool overflow = false;   // more blocks than the table holds
    std::vector<map_problem> problems;
};

size_t lines_holding_more_than_blanks(std::string_view text)
{
    size_t n = 0;
    for_each_map_line(text, [&n](int, std::string_view line) { n += !only_blanks(line); });
    return n;
}

// Reads and checks text as a map of its own.
own_map read_own_map(const std::string &text, const std::string &folder)
{
    own_map m;
    read_map_text(m.d, text, false);
    m.problems = check_read_text(m.d, folder);
    m.lines_after = lines_holding_more_than_blanks(m.d.tail.view());
    m.overflow = !m.d.load_warnings.empty();
    return m;
}

// ---------------------------------------------------------------- what a paste takes


std::string table_full_reason(size_t count)
{
    int room = MAX_OBJECTS - 1 - std::max(doc.last, -1);
    return "Nothing pasted: the map has room for " + std::to_string(room) + " more objects of the " +
           std::to_string(MAX_OBJECTS) + " it can hold, and the text holds " +
           (count > size_t(MAX_OBJECTS) ? "more than " + std::to_string(MAX_OBJECTS)
                                        : std::to_string(count));
}

bool fits(size_t count)
{
    return count <= size_t(MAX_OBJECTS - 1 - std::max(doc.last, -1));
}

void refuse(pasted_text &p, const std::string &reason)
{
    p.objects.clear();
    p.refused = true;
    p.message = reason;
}

// "; the world block left out: the map keeps its own" for each such block.
std::string left_out_note(int type)
{
    return std::string("; the ") + (type == OBJ_WORLD ? "world" : "options") +
           " block left out: the map keeps its own";
}

// The objects of the text, the top-level lines before each with it: a save
// writes them as pasted.
void take_objects(pasted_text &p, own_map &m)
{
    std::string notes;
    for (int i = 0; i <= m.d.last; i++) {
        std::unique_ptr<map_object> &o = m.d.objs[size_t(i)];
        if (!o)
            continue;
        if (o->type == OBJ_WORLD || o->type == OBJ_OPTIONS) {
            notes += left_out_note(o->type);
            continue;
        }
        o->line = 0;  // a line of the text, not of the map's file
        p.objects.push_back(std::move(o));
    }
    if (m.lines_after > 0)
        notes += "; " + std::to_string(m.lines_after) + " lines after the last block left out";
    p.message = notes;
}

} // namespace

pasted_text read_pasted(const std::string &text, const std::string &folder)
{
    pasted_text p;
    std::string own_text = with_map_line_ends(text);
    own_map m = read_own_map(own_text, folder);
    if (m.d.last < 0) {
        refuse(p, "Nothing to paste: the text holds no map block");
        return p;
    }
    std::string errors = first_error(m.problems);
    if (!errors.empty()) {
        refuse(p, "Nothing pasted: " + errors);
        return p;
    }
    take_objects(p, m);
    if (p.objects.empty())
        refuse(p, "Nothing pasted: " + p.message.substr(2));
    else if (m.overflow || !fits(p.objects.size())) {
        refuse(p, table_full_reason(m.overflow ? size_t(MAX_OBJECTS) + 1 : p.objects.size()));
        p.table_full = true;
    }
    return p;
}

// ---------------------------------------------------------------- appending a paste

namespace {

// Numbers of teleporters that links may count up to; a larger one names
// none the editor could make.
constexpr long TELE_NUMBERS = 4L * MAX_OBJECTS;

// A face number of the text names teleporter value / 2 of the text; in the
// map that is the teleporter numbered base after it.
void renumber_end(int &value, const rare_text &text, int &text_value, int base)
{
    if (end_is_name(text, value, text_value) || value < 0 || value > INT_MAX - 2 * base)
        return;
    value += 2 * base;
}

} // namespace

int teleporter_numbers_in_use()
{
    long used = 0;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++) {
        const map_object *o = doc.objs[i].get();
        if (!o)
            continue;
        if (o->type == OBJ_TELEPORTER)
            used = std::max(used, long(o->tele_num));
        if (o->type != OBJ_LINK)
            continue;
        for (int v : {o->from, o->to})
            if (v >= 0 && v / 2 + 1 <= TELE_NUMBERS)
                used = std::max(used, long(v / 2 + 1));
    }
    return int(std::min(used, TELE_NUMBERS));
}

void renumber_teleporters(map_object &o, int base)
{
    if (o.type == OBJ_TELEPORTER && o.tele_num > 0)
        o.tele_num += base;
    if (o.type == OBJ_LINK) {
        renumber_end(o.from, o.from_text, o.from_text_value, base);
        renumber_end(o.to, o.to_text, o.to_text_value, base);
    }
}

paste_result append_pasted(pasted_text &p)
{
    paste_result r;
    r.table_full = p.table_full;
    if (!p.refused && !fits(p.objects.size())) {
        refuse(p, table_full_reason(p.objects.size()));
        r.table_full = true;
    }
    if (p.refused) {
        r.message = p.message;
        return r;
    }
    int base = teleporter_numbers_in_use();
    for (std::unique_ptr<map_object> &o : p.objects) {
        map_object as_pasted = *o;
        renumber_teleporters(*o, base);
        note_edits(as_pasted, *o);
        doc.objs[++doc.last] = std::move(o);
        r.slots.push_back(doc.last);
    }
    p.objects.clear();
    r.message = "Pasted " + std::to_string(r.slots.size()) + (r.slots.size() == 1 ? " object" : " objects") +
                p.message;
    return r;
}

paste_result paste_objects(const std::string &text, const std::string &folder)
{
    pasted_text p = read_pasted(text, folder);
    return append_pasted(p);
}
