// Copy and paste as map text. A copy writes its blocks through the save's own
// writer, with the copied objects standing for a whole map for a moment, so
// that the writer numbers their teleporters as it would number a map's. A
// paste reads the text through the load's own reader and the check through
// --check's, into a table of their own while the map waits aside.
#include "world/map_text.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "world/world.h"
#include "world/writing.h"

namespace {

using object_list = std::vector<std::unique_ptr<map_object>>;

// The map's objects out of the table, by slot, so that a copy or a paste can
// use the first slots for a table of its own.
object_list take_table()
{
    object_list table;
    int last = std::min(doc.last, MAX_OBJECTS - 1);
    for (int i = 0; i <= last; i++)
        table.push_back(std::move(doc.objs[i]));
    return table;
}

void give_table_back(object_list &table)
{
    for (size_t i = 0; i < table.size(); i++)
        doc.objs[i] = std::move(table[i]);
}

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

std::string objects_as_text(const std::vector<int> &slots)
{
    std::vector<int> order = copied_slots(slots);
    int last = doc.last;
    object_list table = take_table();
    for (size_t j = 0; j < order.size(); j++)
        doc.objs[j] = std::move(table[size_t(order[j])]);
    // The copies are the whole map while the writer numbers the teleporters.
    doc.last = int(order.size()) - 1;
    place_teleporters(true);
    std::string text;
    for (size_t j = 0; j < order.size(); j++)
        write_object(text, *doc.objs[j]);
    for (size_t j = 0; j < order.size(); j++)
        table[size_t(order[j])] = std::move(doc.objs[j]);
    doc.last = last;
    give_table_back(table);
    return text;
}

// ---------------------------------------------------------------- reading a paste

namespace {

// The text with the map's line ends: its lines become the map's lines, and a
// save must not mix two kinds in one file.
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

// The reader reads maps from files: the text in a file of its own. Its path,
// or "" when none could be made.
std::string text_in_file(const std::string &text)
{
    const char *folder = getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/wirestead-paste-XXXXXX";
    int fd = mkstemp(path.data());
    FILE *file = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (!file) {
        if (fd >= 0)
            close(fd);
        return "";
    }
    // Read once and removed: it need not reach the disk.
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    if (fclose(file) != 0 || !written) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

// What the read of a paste left, taken out of its own table and state.
struct own_map {
    bool read = false;
    object_list objects;  // by the slot the read gave
    std::vector<kept_text> kept_texts;
    size_t lines_after = 0;  // top-level lines after the last block
    bool overflow = false;   // more blocks than the table holds
    std::vector<map_problem> problems;
};

void take_read(own_map &m)
{
    int last = std::min(doc.last, MAX_OBJECTS - 1);
    for (int i = 0; i <= last; i++)
        m.objects.push_back(std::move(doc.objs[i]));
    if (last + 1 < MAX_OBJECTS)
        doc.objs[last + 1].reset();
    for (kept_text &t : doc.kept_texts) {
        if (t.slot > last)
            m.lines_after++;
        else
            m.kept_texts.push_back(std::move(t));
    }
    m.lines_after += doc.trailing_comments.size();
    m.overflow = doc.overflow_text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Reads and checks text as a map of its own; the map's objects and state are
// as they were afterwards.
own_map read_own_map(const std::string &text, const std::string &folder)
{
    own_map m;
    std::string path = text_in_file(text);
    if (path.empty())
        return m;
    map_document map = std::move(doc);
    app_state map_state = std::move(g);
    g = app_state();
    doc = map_document();
    m.read = read_map_file_quietly(path);
    if (m.read)
        m.problems = check_read_text(text, folder);
    take_read(m);
    g = std::move(map_state);
    doc = std::move(map);
    unlink(path.c_str());
    return m;
}

// ---------------------------------------------------------------- what a paste takes

std::string error_reason(const std::vector<map_problem> &problems)
{
    std::vector<const map_problem *> errors;
    for (const map_problem &p : problems)
        if (p.severity == PROBLEM_ERROR)
            errors.push_back(&p);
    if (errors.empty())
        return "";
    std::string reason = "Nothing pasted: line " + std::to_string(errors[0]->line) +
                         " of the text: " + errors[0]->message;
    if (errors.size() > 1)
        reason += " (and " + std::to_string(errors.size() - 1) + " more errors)";
    return reason;
}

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

// The top-level lines of the text before a block go with that block: its
// lead, which a save writes right before it.
void lead_with_kept_lines(object_list &objects, const std::vector<kept_text> &texts)
{
    std::vector<std::vector<std::string>> before(objects.size());
    for (const kept_text &t : texts) {
        if (t.slot < 0 || size_t(t.slot) >= objects.size())
            continue;
        before[size_t(t.slot)].push_back(t.line);
        if (t.blank_after)
            before[size_t(t.slot)].push_back("");
    }
    for (size_t i = 0; i < objects.size(); i++) {
        if (before[i].empty() || !objects[i])
            continue;
        map_object &o = *objects[i];
        before[i].insert(before[i].end(), o.lead.begin(), o.lead.end());
        o.lead = std::move(before[i]);
    }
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

void take_objects(pasted_text &p, own_map &m)
{
    lead_with_kept_lines(m.objects, m.kept_texts);
    std::string notes;
    for (std::unique_ptr<map_object> &o : m.objects) {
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
    if (!m.read) {
        refuse(p, "Nothing pasted: no temporary file could be written to read the text from");
        return p;
    }
    if (m.objects.empty()) {
        refuse(p, "Nothing to paste: the text holds no map block");
        return p;
    }
    std::string errors = error_reason(m.problems);
    if (!errors.empty()) {
        refuse(p, errors);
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
        renumber_teleporters(*o, base);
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
