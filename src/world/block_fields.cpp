// What the writer knows of each block's fields: which it formats and in
// what order, the values they hold, and whether a block writes them.
#include "world/block_fields.h"
#include "world/format.h"
#include "world/world.h"

#include <algorithm>

namespace {

// Every field the reader stores, in the order a block writes those its
// format leaves out.
const int all_field_codes[] = {
    TOK_POSITION, TOK_SIZE, TOK_ROTATION, TOK_SPIN, TOK_SHIFT, TOK_SHEAR, TOK_SCALE,
    TOK_LINEAR, TOK_ANGULAR, TOK_SLIDE, TOK_DEATH, TOK_BORDER, TOK_FLAGHEIGHT, TOK_FROM,
    TOK_TO, TOK_DIVISIONS, TOK_RATIO, TOK_ANGLE, TOK_DRIVETHROUGH, TOK_SHOOTTHROUGH,
    TOK_PASSABLE, TOK_FLIPZ, TOK_SMOOTHBOUNCE, TOK_FLATSHADING, TOK_PHYDRV, TOK_MATREF,
    TOK_ZONEFLAG, TOK_FLAG, TOK_TEAM, TOK_SAFETY, TOK_ONCAP,
};

bool all_equal(const float *v, int n, float value)
{
    for (int k = 0; k < n; k++)
        if (v[k] != value)
            return false;
    return true;
}

} // namespace

// The keyword of a block with a position, a size and a rotation; none for the
// other types.
const char *geometric_keyword(int type)
{
    const char *word = block_keyword(type);
    return word && find_property_rule("position", block_kind_of_type(type)) ? word : nullptr;
}

const char *block_keyword(int type)
{
    return modelled_block_word(type);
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

bool in_format(int type, int code)
{
    for (const block_field &f : block_fields(type))
        if (f.code == code)
            return f.in_format;
    return false;
}

bool is_text_code(int code)
{
    switch (code) {
    case TOK_NAME: case TOK_PHYDRV: case TOK_MATREF: case TOK_DEATH: case TOK_ZONEFLAG:
    case TOK_FLAG: case TOK_ONCAP: return true;
    default: return false;
    }
}

bool is_flag_code(int code)
{
    switch (code) {
    case TOK_DRIVETHROUGH: case TOK_SHOOTTHROUGH: case TOK_PASSABLE: case TOK_SMOOTHBOUNCE:
    case TOK_FLATSHADING: case TOK_FLIPZ: return true;
    default: return false;
    }
}

bool reads_field(int code)
{
    switch (code) {
    case TOK_POSITION: case TOK_SIZE: case TOK_ROTATION: case TOK_SPIN: case TOK_SHIFT:
    case TOK_SHEAR: case TOK_SCALE: case TOK_LINEAR: case TOK_ANGULAR: case TOK_SLIDE:
    case TOK_BORDER: case TOK_FLAGHEIGHT: case TOK_DIVISIONS: case TOK_RATIO: case TOK_ANGLE:
    case TOK_COLOR: case TOK_FROM: case TOK_TO: case TOK_TEAM: case TOK_SAFETY: return true;
    default: return is_text_code(code) || is_flag_code(code);
    }
}

int line_field(int type, std::string_view word, bool &short_word)
{
    word_status status;
    const property_rule *rule = find_property_rule(word, block_kind_of_type(type), &status);
    if (status == WORD_WRONG_CASE)
        return 0;
    short_word = rule && rule->standard;
    // A keyword of the format stands for its field in any block.
    int code = rule ? rule->code : keyword_code(word);
    if (!reads_field(code) || (code == TOK_COLOR && type != OBJ_BASE))
        return 0;
    return code;
}

int transform_rank(int code)
{
    switch (code) {
    case TOK_SPIN: return 0;
    case TOK_SHIFT: return 1;
    case TOK_SHEAR: return 2;
    case TOK_SCALE: return 3;
    default: return -1;
    }
}
