// The blocks of the objects the editor models, in their formats. A block read
// from a map is written line by line as it stood, each field line in the
// writer's form; a field that an edit gave the block goes before its end
// line. An object made in the editor is written in the block's own order.
#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "world/writing.h"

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

bool all_equal(const float *v, int n, float value)
{
    for (int k = 0; k < n; k++)
        if (v[k] != value)
            return false;
    return true;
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

// ---------------------------------------------------------------- fields

// The keyword of a block with a position, a size and a rotation; none for the
// other types.
const char *geometric_keyword(int type)
{
    switch (type) {
    case OBJ_BASE: return "base";
    case OBJ_BOX: return "box";
    case OBJ_PYRAMID: return "pyramid";
    case OBJ_MESHBOX: return "meshbox";
    case OBJ_MESHPYR: return "meshpyr";
    case OBJ_TELEPORTER: return "teleporter";
    case OBJ_ZONE: return "zone";
    default: return nullptr;
    }
}

const char *block_keyword(int type)
{
    switch (type) {
    case OBJ_OPTIONS: return "options";
    case OBJ_WORLD: return "world";
    case OBJ_PHYSICS: return "physics";
    case OBJ_LINK: return "link";
    default: return geometric_keyword(type);
    }
}

// The fields of a block's format, in their order.
std::vector<int> format_codes(int type)
{
    if (type == OBJ_WORLD)
        return {TOK_NAME};
    if (type == OBJ_PHYSICS)
        return {TOK_NAME, TOK_LINEAR, TOK_ANGULAR, TOK_SLIDE, TOK_DEATH};
    if (type == OBJ_LINK)
        return {TOK_NAME, TOK_FROM, TOK_TO};
    std::vector<int> codes = {TOK_NAME, TOK_POSITION, TOK_SIZE, TOK_ROTATION};
    const std::vector<int> flags = {TOK_DRIVETHROUGH, TOK_SHOOTTHROUGH, TOK_PASSABLE, TOK_FLIPZ};
    switch (type) {
    case OBJ_BASE: codes.push_back(TOK_COLOR); break;
    case OBJ_BOX:
    case OBJ_PYRAMID: codes.insert(codes.end(), flags.begin(), flags.end()); break;
    case OBJ_MESHBOX:
    case OBJ_MESHPYR:
        codes.push_back(TOK_PHYDRV);
        codes.push_back(TOK_MATREF);
        codes.insert(codes.end(), flags.begin(), flags.end());
        break;
    case OBJ_TELEPORTER: codes.push_back(TOK_BORDER); break;
    case OBJ_ZONE: codes.insert(codes.end(), {TOK_ZONEFLAG, TOK_FLAG, TOK_TEAM, TOK_SAFETY}); break;
    }
    return codes;
}

// Every field the reader stores, in the order a block writes those its
// format leaves out.
const int all_field_codes[] = {
    TOK_POSITION, TOK_SIZE, TOK_ROTATION, TOK_SPIN, TOK_SHIFT, TOK_SHEAR, TOK_SCALE,
    TOK_LINEAR, TOK_ANGULAR, TOK_SLIDE, TOK_DEATH, TOK_BORDER, TOK_FLAGHEIGHT, TOK_FROM,
    TOK_TO, TOK_DIVISIONS, TOK_RATIO, TOK_ANGLE, TOK_DRIVETHROUGH, TOK_SHOOTTHROUGH,
    TOK_PASSABLE, TOK_FLIPZ, TOK_SMOOTHBOUNCE, TOK_FLATSHADING, TOK_PHYDRV, TOK_MATREF,
    TOK_ZONEFLAG, TOK_FLAG, TOK_TEAM, TOK_SAFETY, TOK_ONCAP,
};

// The fields of a block: its format's, then the others.
struct block_field {
    int code;
    bool in_format;
};

const std::vector<block_field> &block_fields(int type)
{
    static std::vector<block_field> by_type[OBJ_TYPE_COUNT];
    std::vector<block_field> &fields = by_type[type];
    if (fields.empty()) {
        std::vector<int> format = format_codes(type);
        for (int code : format)
            fields.push_back({code, true});
        for (int code : all_field_codes)
            if (std::find(format.begin(), format.end(), code) == format.end())
                fields.push_back({code, false});
    }
    return fields;
}

// The value a field holds as the list of numbers its line writes; n 0 for
// a field of another kind.
struct numbers_of {
    float v[4];
    int n = 0;
    float start = 0;  // the value of an object just made
};

numbers_of field_numbers(const map_object &o, int code)
{
    numbers_of r;
    auto take = [&](const float *v, int n, float start) {
        std::copy(v, v + n, r.v);
        r.n = n;
        r.start = start;
    };
    switch (code) {
    case TOK_POSITION: take(o.pos, 3, 0); break;
    case TOK_SIZE:
        if (o.type == OBJ_WORLD)
            take(&o.world_size, 1, 0);
        else
            take(o.size, 3, 10);
        break;
    case TOK_ROTATION: take(&o.rot, 1, 0); break;
    case TOK_SPIN: {
        float spin[4] = {o.spin[0], o.spin[1], o.spin[2], o.spin_angle};
        take(spin, 4, 0);
        break;
    }
    case TOK_SHIFT: take(o.shift, 3, 0); break;
    case TOK_SHEAR: take(o.shear, 3, 0); break;
    case TOK_SCALE: take(o.scale, 3, 0); break;
    case TOK_LINEAR: take(o.linear, 3, 0); break;
    case TOK_ANGULAR: take(o.angular, 3, 0); break;
    case TOK_SLIDE: take(&o.slide, 1, 0); break;
    case TOK_BORDER: take(&o.border, 1, 0); break;
    case TOK_FLAGHEIGHT: take(&o.flagheight, 1, 0); break;
    }
    return r;
}

int field_int(const map_object &o, int code)
{
    switch (code) {
    case TOK_DIVISIONS: return o.divisions;
    case TOK_RATIO: return o.ratio;
    case TOK_ANGLE: return o.angle;
    case TOK_COLOR: return o.base_color;
    case TOK_FROM: return o.from;
    case TOK_TO: return o.to;
    default: return 0;
    }
}

// A field that only its flag puts in the map (a flag line, a text, the
// physics values, a zone's teams): whether the flag is set; -1 for others.
int flag_of(const map_object &o, int code)
{
    switch (code) {
    case TOK_NAME: return o.name_from_map;
    case TOK_DRIVETHROUGH: return o.drivethrough;
    case TOK_SHOOTTHROUGH: return o.shootthrough;
    case TOK_PASSABLE: return o.passable;
    case TOK_FLIPZ: return o.flipz;
    case TOK_SMOOTHBOUNCE: return o.smoothbounce;
    case TOK_FLATSHADING: return o.flatshading;
    case TOK_PHYDRV: return o.has_phydrv;
    case TOK_MATREF: return o.has_matref;
    case TOK_ZONEFLAG: return o.has_zoneflag;
    case TOK_FLAG: return o.has_flag;
    case TOK_TEAM: return o.has_team;
    case TOK_SAFETY: return o.has_safety;
    case TOK_DEATH: return o.has_death;
    case TOK_ONCAP: return o.has_oncap;
    case TOK_LINEAR: return o.has_linear;
    case TOK_ANGULAR: return o.has_angular;
    case TOK_SLIDE: return o.has_slide;
    default: return -1;
    }
}

// Whether a field the block has no line for is written. An object made in
// the editor writes every field of its format; one read from a map those its
// block had or an edit set, and any that holds other than the start value
// (so no change is lost even where nothing marked it). The game's value for
// a missing field is not the editor's start value, so an untouched missing
// field stays missing. The physics values count as flags outside a physics
// block, as a driver's do in it.
bool field_wanted(const map_object &o, int code, bool in_format)
{
    int flag = flag_of(o, code);
    if (flag >= 0)
        return flag == 1;
    bool marked = in_format ? field_present(o, code) : read_keyword(o, code);
    numbers_of n = field_numbers(o, code);
    if (n.n > 0)
        return marked || !all_equal(n.v, n.n, n.start);
    return marked || field_int(o, code) != 0;
}

const char *field_word(int code, bool short_word)
{
    switch (code) {
    case TOK_NAME: return "name";
    case TOK_POSITION: return short_word ? "pos" : "position";
    case TOK_SIZE: return "size";
    case TOK_ROTATION: return short_word ? "rot" : "rotation";
    case TOK_SPIN: return "spin";
    case TOK_SHIFT: return "shift";
    case TOK_SHEAR: return "shear";
    case TOK_SCALE: return "scale";
    case TOK_LINEAR: return "linear";
    case TOK_ANGULAR: return "angular";
    case TOK_SLIDE: return "slide";
    case TOK_DEATH: return "death";
    case TOK_BORDER: return "border";
    case TOK_FLAGHEIGHT: return "flagheight";
    case TOK_FROM: return "from";
    case TOK_TO: return "to";
    case TOK_DIVISIONS: return "divisions";
    case TOK_RATIO: return "ratio";
    case TOK_ANGLE: return "angle";
    case TOK_COLOR: return "color";
    case TOK_DRIVETHROUGH: return "drivethrough";
    case TOK_SHOOTTHROUGH: return "shootthrough";
    case TOK_PASSABLE: return "passable";
    case TOK_FLIPZ: return "flipz";
    case TOK_SMOOTHBOUNCE: return "smoothbounce";
    case TOK_FLATSHADING: return "flatshading";
    case TOK_PHYDRV: return "phydrv";
    case TOK_MATREF: return "matref";
    case TOK_ZONEFLAG: return "zoneflag";
    case TOK_FLAG: return "flag";
    case TOK_TEAM: return "team";
    case TOK_SAFETY: return "safety";
    case TOK_ONCAP: return "oncap";
    default: return "";
    }
}

std::string_view field_text(const map_object &o, int code)
{
    switch (code) {
    case TOK_NAME: return o.name;
    case TOK_PHYDRV: return o.phydrv.view();
    case TOK_MATREF: return o.matref.view();
    case TOK_ZONEFLAG: return o.zoneflag.view();
    case TOK_FLAG: return o.flag.view();
    case TOK_DEATH: return o.death.view();
    case TOK_ONCAP: return o.oncap.view();
    default: return {};
    }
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
    int slots = std::min(g.n_options, int(o.option.size()));
    for (int n = 0; n < slots; n++)
        if (option_used(o, n))
            out_kept_line(o.option[n]);
}

bool holds_options(const map_object &o)
{
    for (int n = 0; n < g.n_options; n++)
        if (option_used(o, n))
            return true;
    return false;
}

// ---------------------------------------------------------------- as laid out

// The last line of each field's code in the layout that the writer formats;
// a line of the same field before it is overwritten by it in the game.
struct layout_places {
    std::vector<int> last_formatted = std::vector<int>(128, -1);
    std::vector<flag_t> has_line = std::vector<flag_t>(128, 0);
};

layout_places places_of(const map_object &o)
{
    layout_places p;
    for (size_t k = 0; k < o.layout.size(); k++) {
        const layout_line &l = o.layout[k];
        p.has_line[l.code & 127] = 1;
        if (!(l.flags & LINE_AS_WRITTEN))
            p.last_formatted[l.code & 127] = int(k);
    }
    return p;
}

// The fields an edit gave the block that it had no line for.
void write_fields_without_line(const map_object &o, const layout_places &p)
{
    for (const block_field &f : block_fields(o.type)) {
        if (p.has_line[f.code] || !field_wanted(o, f.code, f.in_format))
            continue;
        if (f.code == TOK_NAME && name_on_block_line(o))
            continue;
        write_field_line(o, f.code, f.in_format, nullptr);
    }
}

bool in_format(int type, int code)
{
    for (const block_field &f : block_fields(type))
        if (f.code == code)
            return f.in_format;
    return false;
}

void write_end_line(const map_object &o, const layout_line *line)
{
    out("end");
    if (line && (line->flags & LINE_REST) && line->text >= 0)
        out(o.line_texts[size_t(line->text)]);
    out(line ? line_end(line->flags & LINE_CRLF) : new_line_end());
}

void write_laid_out_line(const map_object &o, size_t k, const layout_places &p, size_t &kept)
{
    const layout_line &l = o.layout[k];
    if (l.code == LAYOUT_KEPT) {
        if (kept < o.kept.size())
            out_kept_line(o.kept[kept++]);
    } else if (l.code == LAYOUT_BLOCK) {
        write_block_line(o, line_end(l.flags & LINE_CRLF));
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
    for (size_t k = 0; k < o.layout.size(); k++) {
        const layout_line &l = o.layout[k];
        if (l.code != TOK_END) {
            write_laid_out_line(o, k, p, kept);
            continue;
        }
        for (; kept < o.kept.size(); kept++)
            out_kept_line(o.kept[kept]);
        write_fields_without_line(o, p);
        write_end_line(o, &l);
        return;
    }
    // A block that the end of the file cut off gets its end line.
    for (; kept < o.kept.size(); kept++)
        out_kept_line(o.kept[kept]);
    write_fields_without_line(o, p);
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
    return line_end(g.map_crlf);
}

void place_teleporters()
{
    saved_place.assign(1, -1);
    int last = std::min(g.last, MAX_OBJECTS - 1);
    for (int i = 0; i <= last; i++)
        if (objs[i] && objs[i]->type == OBJ_TELEPORTER && objs[i]->from_file)
            saved_place.resize(std::max(saved_place.size(), size_t(objs[i]->tele_num) + 1), -1);
    int place = 0;
    for (int i = 0; i <= last; i++) {
        if (!objs[i] || !is_written(*objs[i]) || objs[i]->type != OBJ_TELEPORTER)
            continue;
        const map_object &o = *objs[i];
        // A duplicate carries its source's number: the first one written keeps the place.
        if (o.from_file && o.tele_num > 0 && saved_place[o.tele_num] < 0)
            saved_place[o.tele_num] = place;
        place++;
    }
}

bool is_written(const map_object &o)
{
    if (o.deleted)
        return false;
    if (type_list_text(o.type)[0] == '(')
        return !o.block_lines.empty();
    return block_keyword(o.type) != nullptr;
}

void write_object(std::string &into, const map_object &o)
{
    text_out = &into;
    for (const std::string &line : o.lead)
        out_kept_line(line);
    if (type_list_text(o.type)[0] == '(') {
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
