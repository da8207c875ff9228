// The blocks of the objects the editor models, in their formats. A block read
// from a map is written line by line as it stood, each field line in the
// writer's form; a field that an edit gave the block goes before its end
// line. An object made in the editor is written in the block's own order.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "world/block_fields.h"
#include "world/format.h"
#include "world/writing.h"
#include "world/world.h"

namespace {

// The block being formatted goes here.
std::string *text_out;

void out(std::string_view text)
{
    *text_out += text;
}

void out_int(int v)
{
    char buf[16];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    text_out->append(buf, r.ptr);
}

const char *line_end(bool crlf)
{
    return crlf ? "\r\n" : "\n";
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
        form(*text_out, v[k]);
    }
}

// ---------------------------------------------------------------- link ends

// Where each teleporter read from the file stands among the teleporters the
// save writes, by tele_num; -1 for one that is not written. The game numbers
// teleporter faces by that place, so a link's numbers follow it there.
std::vector<int> saved_place;

// The face number a link end writes for value: the same face of the same
// teleporter in the saved file. A face of no teleporter read stays as it is.
int saved_face(int value)
{
    if (value < 0)
        return value;
    size_t tele_num = size_t(value / 2) + 1;
    if (tele_num >= saved_place.size() || saved_place[tele_num] < 0)
        return value;
    return saved_place[tele_num] * 2 + value % 2;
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

// One field's line in the writer's form, and what the map had after its
// values; line is its place in the layout, nullptr for a line written anew.
void write_field_line(const map_object &o, int code, bool in_format, const layout_line *line)
{
    bool short_word = line && (line->flags & LINE_SHORT);
    out(field_word(code, short_word));
    out_field_values(o, code, fixed_form(code, in_format));
    if (line && (line->flags & LINE_REST) && line->text >= 0)
        out(o.line_texts[size_t(line->text)]);
    out(line ? line_end(line->flags & LINE_CRLF) : new_line_end());
}

// ---------------------------------------------------------------- block lines

// A teleporter named on its block line keeps the name there; an edited name
// is written there too.
void write_block_line(const map_object &o, const char *eol)
{
    out(block_keyword(o.type));
    std::string_view rest = o.block_rest.view();
    if (o.type == OBJ_TELEPORTER && o.name_on_block) {
        size_t begin = rest.find_first_not_of(" \t");
        size_t end = begin == std::string_view::npos ? begin : rest.find_first_of(" \t", begin);
        std::string_view named = begin == std::string_view::npos ? std::string_view()
                                                                  : rest.substr(begin, end - begin);
        if (!o.name_from_map || o.name.empty())
            rest = {};
        else if (named != o.name)
            rest = {}, out(" "), out(o.name);
    }
    out(rest);
    out(eol);
}

bool name_on_block_line(const map_object &o)
{
    return o.type == OBJ_TELEPORTER && o.name_on_block && o.name_from_map && !o.name.empty();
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

// ---------------------------------------------------------------- as laid out

// The last line of each field's code in the layout that the writer formats;
// a line of the same field before it is overwritten by it in the game.
// Kept on the stack: a save works this out for every block it writes.
struct layout_places {
    std::array<int, 128> last_formatted;
    std::array<flag_t, 128> has_line{};
    // The fields an edit gave the block that it has no line for, in the
    // order of the block's fields: most blocks have none.
    std::vector<const block_field *> without_line;
};

bool wanted_without_line(const map_object &o, const block_field &f, const layout_places &p);

layout_places places_of(const map_object &o)
{
    layout_places p;
    p.last_formatted.fill(-1);
    for (size_t k = 0; k < o.layout.size(); k++) {
        const layout_line &l = o.layout[k];
        p.has_line[l.code & 127] = 1;
        if (!(l.flags & LINE_AS_WRITTEN))
            p.last_formatted[l.code & 127] = int(k);
    }
    for (const block_field &f : block_fields(o.type))
        if (wanted_without_line(o, f, p))
            p.without_line.push_back(&f);
    return p;
}

bool wanted_without_line(const map_object &o, const block_field &f, const layout_places &p)
{
    if (p.has_line[f.code] || !field_wanted(o, f.code, f.in_format))
        return false;
    return !(f.code == TOK_NAME && name_on_block_line(o));
}

// The fields an edit gave the block that it had no line for: the transforms
// of the ranks from `from` up to `to` (so that the game applies them in the
// order Object Edit shows), or with every other field when `to` is past the
// last rank.
void write_fields_without_line(const map_object &o, const layout_places &p, int from, int to)
{
    for (const block_field *f : p.without_line) {
        int rank = transform_rank(f->code);
        bool due = rank < 0 ? to > TRANSFORM_RANKS : rank >= from && rank < to;
        if (due)
            write_field_line(o, f->code, f->in_format, nullptr);
    }
}

void write_end_line(const map_object &o, const layout_line *line)
{
    out("end");
    if (line && (line->flags & LINE_REST) && line->text >= 0)
        out(o.line_texts[size_t(line->text)]);
    out(line ? line_end(line->flags & LINE_CRLF) : new_line_end());
}

// Writes the k-th line of the block's layout; transforms tells how many
// ranks of transforms are out, those without a line included.
void write_laid_out_line(const map_object &o, size_t k, const layout_places &p, size_t &kept,
                         int &transforms)
{
    const layout_line &l = o.layout[k];
    int rank = transform_rank(l.code);
    if (rank >= transforms) {
        write_fields_without_line(o, p, transforms, rank);
        transforms = rank + 1;
    }
    if (l.code == LAYOUT_KEPT) {
        if (kept < o.kept.size())
            out_kept_line(o.kept[kept++]);
    } else if (l.code == LAYOUT_BLOCK) {
        write_block_line(o, line_end(l.flags & LINE_CRLF));
        if (o.type == OBJ_OPTIONS)
            write_option_lines(o);
    } else if (l.code == TOK_OPTIONS) {
        out("options");
        out(line_end(l.flags & LINE_CRLF));
        write_option_lines(o);
    } else if (l.flags & LINE_AS_WRITTEN) {
        out_kept_line(o.line_texts[size_t(l.text)]);
    } else if (int(k) == p.last_formatted[l.code] && flag_of(o, l.code) != 0) {
        write_field_line(o, l.code, in_format(o.type, l.code), &l);
    }
}

void write_laid_out(const map_object &o)
{
    layout_places p = places_of(o);
    size_t kept = 0;
    int transforms = 0;
    for (size_t k = 0; k < o.layout.size(); k++) {
        const layout_line &l = o.layout[k];
        if (l.code != TOK_END) {
            write_laid_out_line(o, k, p, kept, transforms);
            continue;
        }
        for (; kept < o.kept.size(); kept++)
            out_kept_line(o.kept[kept]);
        write_fields_without_line(o, p, transforms, TRANSFORM_RANKS + 1);
        write_end_line(o, &l);
        return;
    }
    // A block that the end of the file cut off gets its end line.
    for (; kept < o.kept.size(); kept++)
        out_kept_line(o.kept[kept]);
    write_fields_without_line(o, p, transforms, TRANSFORM_RANKS + 1);
    write_end_line(o, nullptr);
}

// ---------------------------------------------------------------- made anew

void write_made(const map_object &o)
{
    write_block_line(o, new_line_end());
    if (o.type == OBJ_OPTIONS) {
        write_option_lines(o);
        write_end_line(o, nullptr);
        return;
    }
    for (const block_field &f : block_fields(o.type))
        if (field_wanted(o, f.code, f.in_format) && !(f.code == TOK_NAME && name_on_block_line(o)))
            write_field_line(o, f.code, f.in_format, nullptr);
    for (const std::string &line : o.kept)
        out_kept_line(line);
    // Option lines in a block that is not an options block. Their "options"
    // line goes last, since the line that ends the options ends the block too.
    if (holds_options(o)) {
        out("options");
        out(new_line_end());
        write_option_lines(o);
    }
    write_end_line(o, nullptr);
}

} // namespace

const char *new_line_end()
{
    return line_end(doc.map_crlf);
}

void place_teleporters(bool with_included)
{
    saved_place.assign(1, -1);
    int last = std::min(doc.last, MAX_OBJECTS - 1);
    for (int i = 0; i <= last; i++)
        if (doc.objs[i] && doc.objs[i]->type == OBJ_TELEPORTER && doc.objs[i]->from_file)
            saved_place.resize(std::max(saved_place.size(), size_t(doc.objs[i]->tele_num) + 1), -1);
    int place = 0;
    for (int i = 0; i <= last; i++) {
        if (!doc.objs[i] || !(with_included ? is_block(*doc.objs[i]) : is_written(*doc.objs[i])) ||
            doc.objs[i]->type != OBJ_TELEPORTER)
            continue;
        const map_object &o = *doc.objs[i];
        // A duplicate carries its source's number: the first one written keeps the place.
        if (o.from_file && o.tele_num > 0 && saved_place[o.tele_num] < 0)
            saved_place[o.tele_num] = place;
        place++;
    }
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
        return !o.block_lines.empty();
    return block_keyword(o.type) != nullptr;
}

void write_object(std::string &into, const map_object &o)
{
    text_out = &into;
    for (const std::string &line : o.lead)
        out_kept_line(line);
    if (type_kept_as_text(o.type)) {
        for (const std::string &line : o.block_lines)
            out_kept_line(line);
    } else if (o.layout.empty()) {
        write_made(o);
    } else {
        write_laid_out(o);
    }
    // Two blank lines after every block.
    out(new_line_end());
    out(new_line_end());
}
