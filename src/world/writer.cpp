// Saving: every live object in its block format, in three passes, formatted
// into one buffer and written at once over the map (map_file.cpp).
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "wirestead.h"

// The map being formatted.
static std::string text_out;

// The pieces a block is made of, appended without a format to parse: a
// save writes hundreds of thousands of them.
static void out(const char *text)
{
    text_out += text;
}

static void out_int(int v)
{
    char buf[16];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    text_out.append(buf, r.ptr);
}

static void out_line(std::string_view line)
{
    text_out += line;
    text_out += '\n';
}

// "keyword text\n".
static void out_pair(const char *keyword, std::string_view text)
{
    text_out += keyword;
    text_out += ' ';
    out_line(text);
}

// "keyword n\n".
static void out_int_line(const char *keyword, int v)
{
    text_out += keyword;
    text_out += ' ';
    out_int(v);
    text_out += '\n';
}

static void write_lines(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        out_line(line);
}

// "keyword a b c" with each value appended by form.
static void write_numbers(const char *keyword, const float *v, int n,
                          void (*form)(std::string &, float) = append_shortest_number)
{
    text_out += keyword;
    for (int k = 0; k < n; k++) {
        text_out += ' ';
        form(text_out, v[k]);
    }
    text_out += '\n';
}

static bool all_equal(const float *v, int n, float value)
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
static std::vector<int> saved_place;

static bool is_written(int i);

static void place_teleporters()
{
    saved_place.assign(1, -1);
    int last = std::min(g.last, MAX_OBJECTS - 1);
    for (int i = 0; i <= last; i++)
        if (objs[i] && objs[i]->type == OBJ_TELEPORTER && objs[i]->from_file)
            saved_place.resize(std::max(saved_place.size(), size_t(objs[i]->tele_num) + 1), -1);
    int place = 0;
    for (int i = 0; i <= last; i++) {
        if (!is_written(i) || objs[i]->type != OBJ_TELEPORTER)
            continue;
        const map_object &o = *objs[i];
        // A duplicate carries its source's number: the first one written keeps the place.
        if (o.from_file && o.tele_num > 0 && saved_place[o.tele_num] < 0)
            saved_place[o.tele_num] = place;
        place++;
    }
}

// The face number a link end writes for value: the same face of the same
// teleporter in the saved file. A face of no teleporter read stays as it is.
static int saved_face(int value)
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
static void write_link_end(const char *keyword, int value, std::string_view name,
                           int name_value)
{
    if (!name.empty() && value == name_value)
        out_pair(keyword, name);
    else
        out_int_line(keyword, saved_face(value));
}

// ---------------------------------------------------------------- fields

// Whether a field of a block's format is written: an object made in the
// editor writes them all; one read from a map those its block had, an edit
// marked, or that hold other than the start value (so no change is lost even
// where nothing marked it). The game's value for a missing field is not the
// editor's start value, so an untouched missing field stays missing.
static bool format_field(const map_object &o, int code, const float *v, int n, float start)
{
    return field_present(o, code) || !all_equal(v, n, start);
}

static bool format_int_field(const map_object &o, int code, int v)
{
    return field_present(o, code) || v != 0;
}

// A field the block formats do not hold, written when the map had its keyword
// or an edit gave it a value other than the one a new object starts with.
static void write_field(const map_object &o, int code, const char *keyword, const float *v,
                        int n, float start_value)
{
    if (read_keyword(o, code) || !all_equal(v, n, start_value))
        write_numbers(keyword, v, n);
}

static void write_int_field(const map_object &o, int code, const char *keyword, int v)
{
    if (read_keyword(o, code) || v != 0)
        out_int_line(keyword, v);
}

static void write_flag_line(flag_t set, const char *keyword)
{
    if (set)
        out_line(keyword);
}

static void write_text_line(flag_t used, const char *keyword, std::string_view text)
{
    if (used)
        out_pair(keyword, text);
}

// "team 1 3" or "safety 2": the word, then each set team's number.
static void write_team_line(const char *word, const flag_t *teams, int first, int count)
{
    text_out += word;
    for (int k = 0; k < count; k++)
        if (teams[k])
        {
            text_out += ' ';
            out_int(first + k);
        }
    text_out += '\n';
}

static bool has_box_flags(int type)
{
    return type == OBJ_BOX || type == OBJ_PYRAMID || type == OBJ_MESHBOX || type == OBJ_MESHPYR;
}

static bool is_mesh(int type)
{
    return type == OBJ_MESHBOX || type == OBJ_MESHPYR;
}

// The keyword of a block with a position, a size and a rotation; none for the
// other types.
static const char *geometric_keyword(int type)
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

// Position, size and rotation of a block that has none in its format.
static void write_placement(const map_object &o)
{
    write_field(o, TOK_POSITION, "position", o.pos, 3, 0);
    if (o.type == OBJ_WORLD)
        write_field(o, TOK_SIZE, "size", &o.world_size, 1, 0);
    else
        write_field(o, TOK_SIZE, "size", o.size, 3, 10);
    write_field(o, TOK_ROTATION, "rotation", &o.rot, 1, 0);
}

static void write_motion_lines(const map_object &o)
{
    if (o.has_linear)
        write_numbers("linear", o.linear, 3);
    if (o.has_angular)
        write_numbers("angular", o.angular, 3);
    if (o.has_slide)
        write_numbers("slide", &o.slide, 1);
    write_text_line(o.has_death, "death", o.death);
}

static void write_zone_extras(const map_object &o)
{
    write_text_line(o.has_zoneflag, "zoneflag", o.zoneflag);
    write_text_line(o.has_flag, "flag", o.flag);
    if (o.has_team)
        write_team_line("team", o.team, 0, 5);
    if (o.has_safety)
        write_team_line("safety", o.safety, 1, 4);
}

// Every field the reader stores that the block's format leaves out, in the
// reader's keyword form.
static void write_extra_fields(const map_object &o)
{
    const int t = o.type;
    if (!geometric_keyword(t))
        write_placement(o);
    float spin[4] = {o.spin[0], o.spin[1], o.spin[2], o.spin_angle};
    write_field(o, TOK_SPIN, "spin", spin, 4, 0);
    write_field(o, TOK_SHIFT, "shift", o.shift, 3, 0);
    write_field(o, TOK_SHEAR, "shear", o.shear, 3, 0);
    write_field(o, TOK_SCALE, "scale", o.scale, 3, 0);
    if (t != OBJ_PHYSICS)
        write_motion_lines(o);
    if (t != OBJ_TELEPORTER)
        write_field(o, TOK_BORDER, "border", &o.border, 1, 0);
    write_field(o, TOK_FLAGHEIGHT, "flagheight", &o.flagheight, 1, 0);
    if (t != OBJ_LINK) {
        if (read_keyword(o, TOK_FROM) || o.from != 0)
            write_link_end("from", o.from, o.from_text, o.from_text_value);
        if (read_keyword(o, TOK_TO) || o.to != 0)
            write_link_end("to", o.to, o.to_text, o.to_text_value);
    }
    write_int_field(o, TOK_DIVISIONS, "divisions", o.divisions);
    write_int_field(o, TOK_RATIO, "ratio", o.ratio);
    write_int_field(o, TOK_ANGLE, "angle", o.angle);
    if (!has_box_flags(t)) {
        write_flag_line(o.drivethrough, "drivethrough");
        write_flag_line(o.shootthrough, "shootthrough");
        write_flag_line(o.passable, "passable");
        write_flag_line(o.flipz, "flipz");
    }
    write_flag_line(o.smoothbounce, "smoothbounce");
    write_flag_line(o.flatshading, "flatshading");
    if (!is_mesh(t)) {
        write_text_line(o.has_phydrv, "phydrv", o.phydrv);
        write_text_line(o.has_matref, "matref", o.matref);
    }
    if (t != OBJ_ZONE)
        write_zone_extras(o);
    write_text_line(o.has_oncap, "oncap", o.oncap);
}

// The option lines of o, as many slots as the map counts.
static void write_option_lines(const map_object &o)
{
    int slots = std::min(g.n_options, int(o.option.size()));
    for (int n = 0; n < slots; n++)
        if (option_used(o, n))
            out_line(o.option[n]);
}

// Option lines in a block that is not an options block. Their "options" line
// goes last, since the line that ends the options ends the block as well.
static void write_inner_options(const map_object &o)
{
    if (o.type == OBJ_OPTIONS)
        return;
    bool any = false;
    for (int n = 0; n < g.n_options && !any; n++)
        any = option_used(o, n);
    if (!any)
        return;
    out("options\n");
    write_option_lines(o);
}

// What a block holds beyond its format: the fields it leaves out, then the
// kept lines and comments in their order, then options; "end" follows.
static void write_kept(const map_object &o)
{
    write_extra_fields(o);
    write_lines(o.kept);
    write_inner_options(o);
}

static void write_end()
{
    out("end\n");
    out("\n\n");
}

// ---------------------------------------------------------------- block formats

// The keyword line: the keyword and what followed it on its line.
static void write_block_line(const char *keyword, const map_object &o)
{
    out(keyword);
    out_line(o.block_rest);
}

static void write_name(const map_object &o)
{
    if (o.name_from_map)
        out_pair("name", o.name);
}

// Option slots count over the whole map; each options object writes the
// slots it holds.
static void write_options(const map_object &o)
{
    write_block_line("options", o);
    write_option_lines(o);
    write_end();
}

static void write_world(const map_object &o)
{
    write_block_line("world", o);
    write_name(o);
    write_kept(o);
    write_end();
}

static void write_physics(const map_object &o)
{
    write_block_line("physics", o);
    write_name(o);
    if (o.has_linear)
        write_numbers("linear", o.linear, 3, append_fixed_number);
    if (o.has_angular)
        write_numbers("angular", o.angular, 3, append_fixed_number);
    if (o.has_slide)
        write_numbers("slide", &o.slide, 1, append_fixed_number);
    write_text_line(o.has_death, "death", o.death);
    write_kept(o);
    write_end();
}

static void write_link(const map_object &o)
{
    write_block_line("link", o);
    write_name(o);
    if (format_int_field(o, TOK_FROM, o.from))
        write_link_end("from", o.from, o.from_text, o.from_text_value);
    if (format_int_field(o, TOK_TO, o.to))
        write_link_end("to", o.to, o.to_text, o.to_text_value);
    write_kept(o);
    write_end();
}

static void write_box_flags(const map_object &o)
{
    write_flag_line(o.drivethrough, "drivethrough");
    write_flag_line(o.shootthrough, "shootthrough");
    write_flag_line(o.passable, "passable");
    write_flag_line(o.flipz, "flipz");
}

static void write_mesh_lines(const map_object &o)
{
    write_text_line(o.has_phydrv, "phydrv", o.phydrv);
    write_text_line(o.has_matref, "matref", o.matref);
    write_box_flags(o);
}

// A teleporter named on its block line keeps the name there; an edited name
// is written there too.
static void write_geometric_line(const map_object &o)
{
    const char *keyword = geometric_keyword(o.type);
    if (o.type != OBJ_TELEPORTER || !o.name_on_block) {
        write_block_line(keyword, o);
        write_name(o);
    } else if (!o.name_from_map || o.name.empty()) {
        out_line(keyword);
        write_name(o);
    } else if (o.block_rest.size() > 1 && o.block_rest.str().compare(1, std::string::npos, o.name) == 0) {
        write_block_line(keyword, o);
    } else {
        out_pair(keyword, o.name);
    }
}

// Position, size and rotation in their formats. A block read from a map
// writes only those it had (or an edit set): the game's value for a missing
// one is not the editor's start value.
static void write_geometric_placement(const map_object &o)
{
    if (format_field(o, TOK_POSITION, o.pos, 3, 0))
        write_numbers("position", o.pos, 3, append_fixed_number);
    if (format_field(o, TOK_SIZE, o.size, 3, 10))
        write_numbers("size", o.size, 3, append_fixed_number);
    if (format_field(o, TOK_ROTATION, &o.rot, 1, 0))
        write_numbers("rotation", &o.rot, 1, append_fixed_number);
}

static void write_geometric(const map_object &o)
{
    write_geometric_line(o);
    write_geometric_placement(o);
    switch (o.type) {
    case OBJ_BASE:
        if (format_int_field(o, TOK_COLOR, o.base_color))
            out_int_line("color", o.base_color);
        break;
    case OBJ_BOX:
    case OBJ_PYRAMID: write_box_flags(o); break;
    case OBJ_MESHBOX:
    case OBJ_MESHPYR: write_mesh_lines(o); break;
    case OBJ_TELEPORTER:
        if (format_field(o, TOK_BORDER, &o.border, 1, 0))
            write_numbers("border", &o.border, 1, append_fixed_number);
        break;
    case OBJ_ZONE: write_zone_extras(o); break;
    }
    write_kept(o);
    write_end();
}

// A block of a type the editor does not model, as the map had it.
static void write_kept_block(const map_object &o)
{
    write_lines(o.block_lines);
    out("\n\n");
}

// ---------------------------------------------------------------- passes

// Options, world, physics and the kept blocks first (materials and defines
// before what uses them), then the geometric blocks, links last, so a link
// follows the teleporters it names. 0 for what is never saved.
static int pass_of(const map_object &o)
{
    int type = o.type;
    if (type_list_text(type)[0] == '(')
        return o.block_lines.empty() ? 0 : 1;
    switch (type) {
    case OBJ_OPTIONS:
    case OBJ_WORLD:
    case OBJ_PHYSICS: return 1;
    case OBJ_LINK: return 3;
    default: return geometric_keyword(type) ? 2 : 0;
    }
}

static void write_object(const map_object &o)
{
    write_lines(o.lead);
    if (type_list_text(o.type)[0] == '(') {
        write_kept_block(o);
        return;
    }
    switch (o.type) {
    case OBJ_OPTIONS: write_options(o); break;
    case OBJ_WORLD: write_world(o); break;
    case OBJ_PHYSICS: write_physics(o); break;
    case OBJ_LINK: write_link(o); break;
    default: write_geometric(o); break;
    }
}

static bool is_written(int i)
{
    return objs[i] && !objs[i]->deleted && pass_of(*objs[i]) != 0;
}

static bool written_in(int i, int pass)
{
    return is_written(i) && pass_of(*objs[i]) == pass;
}

// The top-level lines kept before slot (all that are left when slot is past
// the last object), from text on; the index after them. gap tells whether a
// blank line is still owed between the last of them and what follows.
static size_t write_top_texts(size_t text, int slot, bool &gap)
{
    const std::vector<kept_text> &texts = g.kept_texts;
    for (; text < texts.size() && texts[text].slot <= slot; text++) {
        out_line(texts[text].line);
        if (texts[text].blank_after)
            out("\n");
        gap = !texts[text].blank_after;
    }
    return text;
}

// A blank line sets the kept top-level lines apart from the block after them.
static void close_gap(bool &gap)
{
    if (gap)
        out("\n");
    gap = false;
}

std::string format_map()
{
    // About the size of the last map written: few reallocations.
    static size_t last_size;
    text_out.clear();
    text_out.reserve(last_size + last_size / 8);
    place_teleporters();
    int last = std::min(g.last, MAX_OBJECTS - 1);
    size_t text = 0;
    bool gap = false;
    for (int i = 0; i <= last; i++) {
        text = write_top_texts(text, i, gap);
        if (written_in(i, 1)) {
            close_gap(gap);
            write_object(*objs[i]);
        }
    }
    write_top_texts(text, MAX_OBJECTS, gap);
    close_gap(gap);
    for (int pass = 2; pass <= 3; pass++)
        for (int i = 0; i <= last; i++)
            if (written_in(i, pass))
                write_object(*objs[i]);
    write_lines(g.trailing_comments);
    text_out += g.overflow_text;
    last_size = text_out.size();
    std::string map;
    map.swap(text_out);
    return map;
}

bool write_map(const std::string &path)
{
    int error = replace_file(path, format_map());
    // The caller reads the reason from errno, which printf may change.
    int reason = error < 0 ? errno : error;
    if (error < 0) {
        printf("failed to open file %s\n", path.c_str());
        errno = reason;
        return false;
    }
    if (error) {
        printf("failed to write file %s: %s\n", path.c_str(), strerror(error));
        errno = reason;
        return false;
    }
    printf("saved\n");
    return true;
}
