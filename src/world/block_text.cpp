// The Map Text: blocks written as a save writes them, and read back as a
// load reads a map, checked as --check checks one in the place they take.
#include "world/block_text.h"

#include <algorithm>

#include "world/check.h"
#include "world/document.h"
#include "world/edits.h"
#include "world/format.h"
#include "world/kept_block.h"
#include "world/map_text.h"
#include "world/writer.h"
#include "world/writing.h"

namespace {

std::vector<uint8_t> marks_of(const std::vector<int> &slots)
{
    std::vector<uint8_t> marked(size_t(std::max(doc.last + 1, 0)), 0);
    for (int i : slots)
        if (i >= 0 && i <= doc.last)
            marked[size_t(i)] = 1;
    return marked;
}

std::string first_word_of(std::string_view text)
{
    size_t begin, end;
    stream_word(text, 0, begin, end);
    return std::string(text.substr(begin, end - begin));
}

// ---------------------------------------------------------------- the map around the text

void note_around(map_context &c, const map_object &o, bool above)
{
    switch (o.type) {
    case OBJ_MATERIAL:
        if (above)
            c.materials.push_back(first_word_of(kept_block_name(o)));
        break;
    case OBJ_PHYSICS:
        if (above && o.name_from_map)
            c.physics.push_back(first_word_of(without_comment(o.name)));
        break;
    case OBJ_DEFINE: c.defines.push_back(first_word_of(kept_block_name(o))); break;
    case OBJ_TELEPORTER:
        if (read_only(o))
            break;
        c.teleporters++;
        if (o.name_from_map)
            c.teleporter_names.push_back(without_comment(o.name));
        break;
    }
}

// What the rest of the map gives the text of slots: the names defined
// above the first of them, every define, the other teleporters.
map_context context_around(const std::vector<int> &slots)
{
    map_context c;
    std::vector<uint8_t> taken = marks_of(slots);
    bool above = true;
    for (int i : written_slots(true)) {
        if (taken[size_t(i)]) {
            above = false;
            continue;
        }
        note_around(c, *doc.objs[size_t(i)], above);
    }
    return c;
}

// ---------------------------------------------------------------- refusals

// The number of the first line of text from at on (at the start of a
// line) that holds more than blanks; 0 for none. The text's line ends are
// the map's: each ends with a line feed.
int first_full_line(std::string_view text, size_t at)
{
    int before = int(std::count(text.begin(), text.begin() + long(at), '\n'));
    int found = 0;
    for_each_map_line(text.substr(at), [&](int k, std::string_view line) {
        if (!found && !only_blanks(line))
            found = before + k;
    });
    return found;
}

std::string refusal_of(const map_document &own, const std::vector<map_problem> &problems,
                       size_t slots)
{
    std::string error = first_error(problems);
    if (!error.empty())
        return error;
    if (!own.load_warnings.empty())
        return "the text holds more than " + std::to_string(MAX_READ_OBJECTS) + " blocks";
    if (int line = own.tail.empty() ? 0 : first_full_line(*own.text, own.tail.at))
        return "line " + std::to_string(line) +
               " of the text follows the last block's end, where no block keeps it";
    size_t blocks = size_t(own.last + 1);
    size_t room = size_t(MAX_OBJECTS - 1 - std::max(doc.last, -1));
    if (blocks > slots && blocks - slots > room)
        return "the map has room for " + std::to_string(room) + " more objects";
    return "";
}

// ---------------------------------------------------------------- the records

// Leading blank lines left out: those the text sets between two blocks.
std::string_view without_blank_lines_first(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        text_line l = line_at(text, at, 0);
        if (!only_blanks(l.text))
            break;
        at = l.next();
    }
    return text.substr(at);
}

// The record takes old's place: the lines before old's block stay, but for
// the comments right before it, which the text showed and now gives anew.
void keep_place(map_object &o, const map_object &old)
{
    std::string_view lead = without_blank_lines_first(o.before.view());
    std::string_view kept = old.before.view();
    kept = kept.substr(0, kept.size() - lead_of(old).size());
    if (lead.empty() && kept.size() == old.before.view().size())
        o.before = old.before;
    else
        o.before = own_piece(std::string(kept) + std::string(lead));
    o.line = old.line;
}

// A teleporter keeps the number of the one it replaces, so that the links
// that name it still do; one more gets a number of its own.
void number_teleporter(map_object &o, const map_object *old, int &next_number)
{
    if (o.type != OBJ_TELEPORTER)
        return;
    if (old && old->type == OBJ_TELEPORTER && old->tele_num > 0)
        o.tele_num = old->tele_num;
    else
        o.tele_num = ++next_number;
}

// The teleporter at each place of the saved file once records stand in the
// place of slots, by its number (0 for one no link can name by number): a
// face number of the text counts the teleporters of the file it makes.
std::vector<int> teleporters_by_place(const std::vector<int> &slots,
                                      const std::vector<std::unique_ptr<map_object>> &records)
{
    std::vector<int> at_place;
    auto add = [&at_place](const map_object &o) {
        if (o.type == OBJ_TELEPORTER && !o.deleted)
            at_place.push_back(o.from_file && o.tele_num > 0 ? o.tele_num : 0);
    };
    std::vector<uint8_t> taken = marks_of(slots);
    size_t k = 0;
    for (int i : written_slots()) {
        if (!taken[size_t(i)]) {
            add(*doc.objs[size_t(i)]);
            continue;
        }
        if (k < records.size())
            add(*records[k]);
        if (++k == slots.size())
            for (size_t extra = slots.size(); extra < records.size(); extra++)
                add(*records[extra]);
    }
    return at_place;
}

// A face number as the save writes it names the teleporter at that place:
// the link keeps it by that teleporter's number.
void follow_saved_face(int &value, const rare_text &text, int text_value,
                       const std::vector<int> &at_place)
{
    if ((!text.empty() && value == text_value) || value < 0)
        return;
    size_t place = size_t(value / 2);
    if (place < at_place.size() && at_place[place] > 0)
        value = 2 * (at_place[place] - 1) + value % 2;
}

std::vector<std::unique_ptr<map_object>> records_of(map_document &own, const std::vector<int> &slots)
{
    int next_number = teleporter_numbers_in_use();
    std::vector<std::unique_ptr<map_object>> records;
    std::vector<map_object> as_read;
    for (int i = 0; i <= own.last; i++) {
        std::unique_ptr<map_object> &o = own.objs[size_t(i)];
        if (!o)
            continue;
        size_t k = records.size();
        const map_object *old = k < slots.size() ? doc.objs[size_t(slots[k])].get() : nullptr;
        as_read.push_back(*o);
        if (old)
            keep_place(*o, *old);
        else
            o->line = 0;  // a line of the text, not of the map's file
        number_teleporter(*o, old, next_number);
        records.push_back(std::move(o));
    }
    std::vector<int> at_place = teleporters_by_place(slots, records);
    for (size_t k = 0; k < records.size(); k++) {
        map_object &o = *records[k];
        if (o.type == OBJ_LINK) {
            follow_saved_face(o.from, o.from_text, o.from_text_value, at_place);
            follow_saved_face(o.to, o.to_text, o.to_text_value, at_place);
        }
        note_edits(as_read[k], o);
    }
    return records;
}

std::string with_last_line_ended(std::string text)
{
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += '\n';
    return text;
}

}  // namespace

std::vector<int> in_file_order(const std::vector<int> &slots)
{
    if (slots.size() == 1) {
        int i = slots[0];
        bool held = i >= 0 && i <= doc.last && doc.objs[size_t(i)] && is_block(*doc.objs[size_t(i)]);
        return held ? slots : std::vector<int>();
    }
    std::vector<uint8_t> chosen = marks_of(slots);
    std::vector<int> out;
    for (int i : written_slots(true))
        if (chosen[size_t(i)])
            out.push_back(i);
    return out;
}

std::string blocks_text(const std::vector<int> &slots)
{
    teleporter_places places = place_teleporters(doc, false);
    std::string text;
    for (size_t k = 0; k < slots.size(); k++) {
        if (k > 0)
            text += new_line_end(doc);
        append_lead_and_block(text, doc, *doc.objs[size_t(slots[k])], places);
    }
    return text;
}

block_text_read read_block_text(const std::string &text, const std::vector<int> &slots,
                                const std::string &folder)
{
    block_text_read r;
    map_document own;
    read_map_text(own, with_map_line_ends(with_last_line_ended(text)), false);
    if (!own.got_world)
        own.world_size = doc.world_size;
    r.problems = check_text_in_map(own, folder, context_around(slots));
    r.refusal = refusal_of(own, r.problems, slots.size());
    if (r.refusal.empty())
        r.records = records_of(own, slots);
    return r;
}

table_splice splice_in_place_of(const std::vector<int> &slots)
{
    table_splice s;
    s.slots = slots;
    s.insert_at = slots.empty() ? doc.last + 1 : slot_after(doc, slots.back());
    return s;
}
