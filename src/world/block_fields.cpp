// What the writer knows of each block's fields: which it formats and in
// what order, the values they hold, and whether a block writes them.
#include "world/block_fields.h"
#include "world/format.h"
#include "world/keyword_codes.h"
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
    const property_rule *rule = field_rule(o.type, code);
    if (!rule || rule->field.kind != NUMBER_VALUES)
        return r;
    // The accessors give a field to read or to write; this only reads.
    map_object &held = const_cast<map_object &>(o);
    static map_object made;
    r.n = std::min(rule->takes.max, 4);
    for (int k = 0; k < r.n; k++)
        r.v[k] = *rule->field.number(held, k);
    r.start = *rule->field.number(made, 0);
    return r;
}

int field_int(const map_object &o, int code)
{
    const property_rule *rule = field_rule(o.type, code);
    return rule && rule->field.whole ? *rule->field.whole(const_cast<map_object &>(o)) : 0;
}

int flag_of(const map_object &o, int code)
{
    const property_rule *rule = field_rule(o.type, code);
    return rule && rule->field.flag ? *rule->field.flag(const_cast<map_object &>(o)) : -1;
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
    const property_rule *rule = field_rule(-1, code);
    if (!rule)
        return "";
    return short_word && short_word_of(code) ? short_word_of(code) : rule->word;
}

std::string_view field_text(const map_object &o, int code)
{
    const property_rule *rule = field_rule(o.type, code);
    return rule && rule->field.text ? rule->field.text(o) : std::string_view();
}

bool in_format(int type, int code)
{
    for (const block_field &f : block_fields(type))
        if (f.code == code)
            return f.in_format;
    return false;
}

static value_kind kind_of(int code)
{
    const property_rule *rule = field_rule(-1, code);
    return rule ? rule->field.kind : KEPT_VALUES;
}

bool is_text_code(int code)
{
    return kind_of(code) == TEXT_VALUE;
}

bool is_flag_code(int code)
{
    return kind_of(code) == FLAG_WORD;
}

bool reads_field(int code)
{
    return kind_of(code) != KEPT_VALUES;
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
