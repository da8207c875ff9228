// The blocks a save writes: a block read from a map (or pasted, or copied
// from one) as its lines stand, and an object made in the editor in its
// block's own format.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "world/block_edit.h"
#include "world/block_fields.h"
#include "world/format.h"
#include "world/keyword_codes.h"
#include "world/text_parts.h"
#include "world/world.h"
#include "world/writing.h"

namespace {

// The block being formatted goes here, and the line end it takes.
text_parts *text_out;
const char *eol = "\n";

void out(std::string_view text)
{
    add_made(*text_out, text);
}

// Lines of the map's text as they stand: not copied.
void out_as_read(std::string_view lines)
{
    add_kept(*text_out, lines);
}

void out_int(int v)
{
    char buf[16];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out(std::string_view(buf, size_t(r.ptr - buf)));
}

// A line kept as written holds the CR of its CR LF line end.
void out_kept_line(std::string_view line)
{
    out(line);
    out("\n");
}

void out_numbers(const float *v, int n, void (*form)(std::string &, float))
{
    for (int k = 0; k < n; k++) {
        out(" ");
        size_t from = text_out->made.size();
        form(text_out->made, v[k]);
        note_made(*text_out, from);
    }
}

// ---------------------------------------------------------------- link ends

// The places of the teleporters in the save being written.
teleporter_places *places;

// The face number a link end writes for value: the same face of the same
// teleporter in the saved file. A face of no teleporter read stays as it is.
int saved_face(int value)
{
    if (value < 0)
        return value;
    const std::vector<int> &place = teleporter_place_of(*places);
    size_t tele_num = size_t(value / 2) + 1;
    if (tele_num >= place.size() || place[tele_num] < 0)
        return value;
    return place[tele_num] * 2 + value % 2;
}

// from or to: the name the map gave, while the number is still the one the
// load left beside it; else the number.
void out_link_end(int value, std::string_view name, int name_value)
{
    out(" ");
    if (!name.empty() && value == name_value)
        out(name);
    else
        out_int(saved_face(value));
}

// " 1 3" or " 2": each set team's number.
void out_teams(const flag_t *teams, int first, int count)
{
    for (int k = 0; k < count; k++)
        if (teams[k]) {
            out(" ");
            out_int(first + k);
        }
}

// What follows a field's keyword on its line.
void out_field_values(const map_object &o, int code, bool fixed)
{
    numbers_of n = field_numbers(o, code);
    if (n.n > 0) {
        out_numbers(n.v, n.n, fixed ? append_fixed_number : append_shortest_number);
        return;
    }
    switch (code) {
    case TOK_FROM: out_link_end(o.from, o.from_text.view(), o.from_text_value); return;
    case TOK_TO: out_link_end(o.to, o.to_text.view(), o.to_text_value); return;
    case TOK_TEAM: out_teams(o.team, 0, 5); return;
    case TOK_SAFETY: out_teams(o.safety, 1, 4); return;
    case TOK_DIVISIONS: case TOK_RATIO: case TOK_ANGLE: case TOK_COLOR:
        out(" ");
        out_int(field_int(o, code));
        return;
    }
    if (code == TOK_NAME || !field_text(o, code).empty() || flag_of(o, code) >= 0) {
        std::string_view text = field_text(o, code);
        if (code == TOK_NAME || code == TOK_PHYDRV || code == TOK_MATREF || code == TOK_ZONEFLAG ||
            code == TOK_FLAG || code == TOK_DEATH || code == TOK_ONCAP) {
            out(" ");
            out(text);
        }
    }
}

// The numbers of the geometry and of a physics driver that the block's own
// format holds are written with two decimals; the others as they read.
bool fixed_form(int code, bool in_format)
{
    return in_format && code != TOK_NAME && code != TOK_COLOR && code != TOK_FROM && code != TOK_TO;
}

// One field's line in the writer's form.
void write_field_line(const map_object &o, int code, bool in_format)
{
    out(field_word(code, false));
    out_field_values(o, code, fixed_form(code, in_format));
    out(eol);
}

// ---------------------------------------------------------------- block lines

void write_block_line(const map_object &o)
{
    out(block_keyword(o.type));
    out(eol);
}

// The option lines of o, as many slots as the map counts.
void write_option_lines(const map_object &o)
{
    int slots = std::min(doc.n_options, int(o.option.size()));
    for (int n = 0; n < slots; n++)
        if (option_used(o, n))
            out_kept_line(o.option[n]);
}

bool holds_options(const map_object &o)
{
    for (int n = 0; n < doc.n_options; n++)
        if (option_used(o, n))
            return true;
    return false;
}

// ---------------------------------------------------------------- made anew

void write_end_line()
{
    out("end");
    out(eol);
}

void write_made(const map_object &o)
{
    write_block_line(o);
    if (o.type == OBJ_OPTIONS) {
        write_option_lines(o);
        write_end_line();
    } else {
        for (const block_field &f : block_fields(o.type))
            if (field_wanted(o, f.code, f.in_format))
                write_field_line(o, f.code, f.in_format);
        // Option lines in a block that is not an options block. Their
        // "options" line goes last, since the line that ends the options
        // ends the block too.
        if (holds_options(o)) {
            out("options");
            out(eol);
            write_option_lines(o);
        }
        write_end_line();
    }
    // Two blank lines after every block.
    out(eol);
    out(eol);
}

// ---------------------------------------------------------------- as read

// A link's face numbers name teleporters by their place in the file: where
// the save moves a teleporter (one before it deleted, say), the link's line
// follows it.
void write_link_lines(const map_object &o)
{
    int from = o.from_text.empty() || o.from != o.from_text_value ? saved_face(o.from) : o.from;
    int to = o.to_text.empty() || o.to != o.to_text_value ? saved_face(o.to) : o.to;
    if (from == o.from && to == o.to) {
        out_as_read(o.lines.view());
        return;
    }
    map_object moved = o;
    moved.from = from;
    moved.to = to;
    out(rewritten_lines(o, moved));
}

// The closer lines of a block the end of the file cut off: those of its
// inner blocks (a mesh's drawinfo and lod), then its own.
void close_cut_block(const map_object &o)
{
    char last = char_from_end(*text_out, 0);
    if (!parts_empty(*text_out) && last != '\n' && last != '\r')
        out(eol);
    for (int k = 1; k < o.unclosed; k++) {
        out(block_rule_of(B_LOD).closer);
        out(eol);
    }
    out(block_rule_of(block_kind_of_type(o.type)).closer);
    out(eol);
}

} // namespace

teleporter_places place_teleporters(const map_document &d, bool with_included)
{
    teleporter_places p;
    p.d = &d;
    p.with_included = with_included;
    return p;
}

const std::vector<int> &teleporter_place_of(teleporter_places &p)
{
    if (p.placed)
        return p.by_number;
    p.placed = true;
    const map_document &d = *p.d;
    bool with_included = p.with_included;
    std::vector<int> &place_of = p.by_number;
    place_of.assign(1, -1);
    for (int i = 0; i <= d.last; i++)
        if (const map_object *o = d.objs[size_t(i)].get(); o && o->type == OBJ_TELEPORTER && o->from_file)
            place_of.resize(std::max(place_of.size(), size_t(std::max(o->tele_num, 0)) + 1), -1);
    int place = 0;
    for (int i = 0; i <= d.last; i++) {
        const map_object *o = d.objs[size_t(i)].get();
        if (!o || !(with_included ? is_block(*o) : is_written(*o)) || o->type != OBJ_TELEPORTER)
            continue;
        // A duplicate carries its source's number: the first one written keeps the place.
        if (o->from_file && o->tele_num > 0 && place_of[size_t(o->tele_num)] < 0)
            place_of[size_t(o->tele_num)] = place;
        place++;
    }
    return place_of;
}

bool is_written(const map_object &o)
{
    return is_block(o) && !read_only(o);
}

bool is_block(const map_object &o)
{
    if (o.deleted)
        return false;
    if (type_kept_as_text(o.type))
        return !o.lines.empty();
    return block_keyword(o.type) != nullptr;
}

void write_block(text_parts &into, const map_document &d, const map_object &o,
                 teleporter_places &p, std::vector<int> *closed_lines)
{
    text_out = &into;
    places = &p;
    eol = new_line_end(d);
    if (o.lines.empty()) {
        write_made(o);
        return;
    }
    if (o.type == OBJ_LINK)
        write_link_lines(o);
    else
        out_as_read(o.lines.view());
    if (o.unclosed) {
        close_cut_block(o);
        if (closed_lines)
            closed_lines->push_back(o.line);
    }
}

void write_block(std::string &into, const map_document &d, const map_object &o,
                 teleporter_places &p, std::vector<int> *closed_lines)
{
    text_parts block;
    write_block(block, d, o, p, closed_lines);
    into += joined(block);
}
