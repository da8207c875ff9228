// Reading a block the editor models, line by line as the game reads it: a
// property takes its values from its own line and nowhere else, a keyword is
// a whole word in the case the game reads it, and every line is noted in the
// block's layout so that a save writes it where it stood. The tokenizer walks
// each line as well, for the echo that a load leaves on the console.
#include <algorithm>
#include <climits>

#include "world/block_fields.h"
#include "world/format.h"
#include "world/lex_text.h"
#include "world/reading.h"
#include "world/world.h"

namespace {

// Notes a line that set its field: with what followed its values when that
// is more than blanks, or as written when the game read only part of it.
void note_field_line(map_object &o, int code, std::string_view line, size_t values_end,
                     bool complete, bool crlf, uint8_t flags)
{
    if (!complete) {
        note_line(o, uint8_t(code), crlf, flags | LINE_AS_WRITTEN, add_text(o, as_written(line, crlf)));
        return;
    }
    std::string_view rest = line.substr(std::min(values_end, line.size()));
    if (only_blanks(rest))
        note_line(o, uint8_t(code), crlf, flags);
    else
        note_line(o, uint8_t(code), crlf, flags | LINE_REST, add_text(o, std::string(rest)));
}

void take_inner_comments(map_object &o)
{
    for (std::string &c : take_comments()) {
        o.kept.push_back(std::move(c));
        note_line(o, LAYOUT_KEPT, false);
    }
}

// ---------------------------------------------------------------- echo

// Reads the rest of the current line through the tokenizer, for its echo
// alone: the line itself was read from its text. The comment it passes over
// is part of the line, not a comment line of the block.
void echo_rest_of_line()
{
    size_t comments = g.lex.comments.size();
    g.lex.eol_stop = 1;
    g.lex.echo_only = 1;
    while (!reader_at_end() && !reader_line_end(g.lex.ch) && next_token() == 1) {
    }
    g.lex.echo_only = 0;
    g.lex.eol_stop = 0;
    g.lex.want_int = 0;
    g.lex.comments.resize(comments);
    g.lex.comment_gaps.resize(comments);
}

// The echo of team and safety lines logs every number the tokenizer reads.
void echo_team_numbers(const char *log)
{
    size_t comments = g.lex.comments.size();
    int result = 1;
    while (result == 1 && !reader_at_end() && !reader_line_end(g.lex.ch)) {
        g.lex.want_int = 1;
        g.lex.eol_stop = 1;
        result = next_token();
        if (result != 0 && is_number_char(g.lex.tok_buf[0]))
            log_printf(log, g.lex.tok_int);
    }
    g.lex.want_int = 0;
    g.lex.eol_stop = 0;
    g.lex.comments.resize(comments);
    g.lex.comment_gaps.resize(comments);
}

// ---------------------------------------------------------------- values

// How many numbers a property takes, and whether they are whole numbers.
struct value_shape {
    int count;
    bool whole;
};

value_shape shape_of(int code, const map_object &o)
{
    switch (code) {
    case TOK_POSITION: case TOK_SHIFT: case TOK_SHEAR: case TOK_SCALE: case TOK_LINEAR:
    case TOK_ANGULAR: return {3, false};
    case TOK_SIZE: return {o.type == OBJ_WORLD ? 1 : 3, false};
    case TOK_SPIN: return {4, false};
    case TOK_ROTATION: case TOK_SLIDE: case TOK_BORDER: case TOK_FLAGHEIGHT: return {1, false};
    case TOK_DIVISIONS: case TOK_RATIO: case TOK_ANGLE: case TOK_COLOR: return {1, true};
    default: return {0, false};
    }
}

// The world size is a whole number; truncate toward zero and keep it in range.
int truncate_size(float v)
{
    if (v <= float(INT_MIN))
        return INT_MIN;
    if (v >= float(INT_MAX))
        return INT_MAX;
    return int(v);
}

// Stores value k of a property's line; the others keep what they had.
void store_value(map_object &o, int code, int k, float v, int whole)
{
    switch (code) {
    case TOK_POSITION: o.pos[k] = v; break;
    case TOK_SIZE:
        if (o.type != OBJ_WORLD) {
            o.size[k] = v;
            break;
        }
        // The boundary and the summary use the whole number; the object keeps
        // the size as read, so that a save gives the game the same world.
        o.world_size = v;
        doc.world_size = truncate_size(v);
        break;
    case TOK_ROTATION: o.rot = v; break;
    case TOK_SPIN:
        if (k < 3)
            o.spin[k] = v;
        else
            o.spin_angle = v;
        break;
    case TOK_SHIFT: o.shift[k] = v; break;
    case TOK_SHEAR: o.shear[k] = v; break;
    case TOK_SCALE: o.scale[k] = v; break;
    case TOK_LINEAR: o.linear[k] = v; o.has_linear = 1; break;
    case TOK_ANGULAR: o.angular[k] = v; o.has_angular = 1; break;
    case TOK_SLIDE: o.slide = v; o.has_slide = 1; break;
    case TOK_BORDER: o.border = v; break;
    case TOK_FLAGHEIGHT: o.flagheight = v; break;
    case TOK_DIVISIONS: o.divisions = whole; break;
    case TOK_RATIO: o.ratio = whole; break;
    case TOK_ANGLE: o.angle = whole; break;
    case TOK_COLOR: o.base_color = whole; break;
    }
}

// Reads the values of a numbers line from p on, storing each as it reads;
// p ends after the last value read. False when fewer read than it takes.
bool read_number_values(map_object &o, int code, std::string_view values, size_t &p)
{
    value_shape shape = shape_of(code, o);
    for (int k = 0; k < shape.count; k++) {
        float v = 0;
        int whole = 0;
        bool read = shape.whole ? read_stream_int(values, p, whole) : read_stream_float(values, p, v);
        if (!read)
            return false;
        store_value(o, code, k, shape.whole ? float(whole) : v, whole);
    }
    return true;
}

// The whole numbers of a team or safety line: number lo + k sets flags[k]
// and has, for k below count. False when a value does not read.
bool read_team_values(std::string_view values, size_t &p, flag_t *flags, int lo, int count,
                      flag_t &has)
{
    int n;
    while (read_stream_int(values, p, n)) {
        if (n >= lo && n < lo + count) {
            flags[n - lo] = 1;
            has = 1;
        }
    }
    return only_blanks(values.substr(p));
}

bool is_number_word(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
}

// from or to: a face number, or the name of a teleporter and its face
// ("portal:f"), kept as text together with the number the field then holds.
bool read_link_end(std::string_view values, size_t &p, int &field, rare_text &text, int &text_value)
{
    size_t begin, end;
    stream_word(values, p, begin, end);
    if (begin == end)
        return false;
    std::string_view word = values.substr(begin, end - begin);
    if (!is_number_word(word)) {
        text = std::string(word);
        text_value = field;
        p = end;
        return true;
    }
    int v;
    if (!read_stream_int(values, p, v))
        return false;
    field = v;
    text = "";
    return true;
}

// ---------------------------------------------------------------- lines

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

// The keyword code of the field that word sets in o's block, 0 when the line
// is kept as written: a word the block does not know or in a case the game
// does not read, a colour outside a base, a zone's flag after its first.
int field_code(const map_object &o, std::string_view word, bool &short_word)
{
    word_status status;
    const property_rule *rule = find_property_rule(word, block_kind_of_type(o.type), &status);
    if (status == WORD_WRONG_CASE)
        return 0;
    short_word = rule && rule->standard;
    // A keyword of the format stands for its field in any block.
    int code = rule ? rule->code : keyword_code(word);
    if (!reads_field(code) || (code == TOK_COLOR && o.type != OBJ_BASE))
        return 0;
    if (code == TOK_FLAG && o.type == OBJ_ZONE && read_keyword(o, TOK_FLAG))
        return 0;
    return code;
}

// A text property: the text starts after the one character that follows the
// keyword and runs to the end of the line. A keyword alone on its line has
// an empty text.
void read_text_line(map_object &o, int code, std::string_view line, size_t word_end)
{
    std::string text(word_end < line.size() ? line.substr(word_end + 1) : std::string_view());
    if (!reader_line_end(g.lex.ch) && !reader_at_end())
        read_line();
    switch (code) {
    case TOK_NAME:
        // A name line wins over a name on the block line, which is then kept as it was.
        o.name = text;
        o.name_from_map = 1;
        o.name_on_block = 0;
        log_printf("\nobject name: %s\n", o.name.c_str());
        break;
    case TOK_PHYDRV: o.phydrv = text; o.has_phydrv = 1; log_printf("\nobject name: %s", text.c_str()); break;
    case TOK_MATREF: o.matref = text; o.has_matref = 1; log_printf("\nobject name: %s", text.c_str()); break;
    case TOK_DEATH: o.death = text; o.has_death = 1; log_printf("\ndeath: %s", text.c_str()); break;
    case TOK_ZONEFLAG: o.zoneflag = text; o.has_zoneflag = 1; log_printf("\nzoneflag: %s", text.c_str()); break;
    case TOK_FLAG: o.flag = text; o.has_flag = 1; log_printf("\nflag: %s", text.c_str()); break;
    case TOK_ONCAP: o.oncap = text; o.has_oncap = 1; break;
    }
}

// Reads the values of a field line, echoing it; false when the game reads
// only part of it. end is where its values end.
bool read_values_line(map_object &o, int code, std::string_view values, size_t &end)
{
    switch (code) {
    case TOK_TEAM:
        echo_team_numbers("team color %i \n");
        return read_team_values(values, end, o.team, 0, 5, o.has_team);
    case TOK_SAFETY:
        echo_team_numbers("safety zone %i \n");
        return read_team_values(values, end, o.safety, 1, 4, o.has_safety);
    case TOK_FROM:
    case TOK_TO: {
        bool from = code == TOK_FROM;
        bool read = read_link_end(values, end, from ? o.from : o.to, from ? o.from_text : o.to_text,
                                  from ? o.from_text_value : o.to_text_value);
        echo_rest_of_line();
        return read;
    }
    default:
        if (is_flag_code(code)) {
            echo_rest_of_line();
            return true;
        }
        bool read = read_number_values(o, code, values, end);
        echo_rest_of_line();
        return read;
    }
}

void set_flag(map_object &o, int code)
{
    switch (code) {
    case TOK_DRIVETHROUGH: o.drivethrough = 1; break;
    case TOK_SHOOTTHROUGH: o.shootthrough = 1; break;
    case TOK_PASSABLE: o.passable = 1; break;
    case TOK_SMOOTHBOUNCE: o.smoothbounce = 1; break;
    case TOK_FLATSHADING: o.flatshading = 1; break;
    case TOK_FLIPZ: o.flipz = 1; break;
    }
}

void read_field_line(map_object &o, int code, std::string_view line, size_t word_end,
                     bool crlf, uint8_t flags)
{
    mark_keyword(o, code);
    if (is_text_code(code)) {
        read_text_line(o, code, line, word_end);
        note_line(o, uint8_t(code), crlf, flags);
        return;
    }
    set_flag(o, code);
    std::string_view values = line.substr(0, comment_start(line));
    size_t end = std::min(word_end, values.size());
    bool complete = read_values_line(o, code, values, end);
    note_field_line(o, code, line, end, complete, crlf, flags);
}

// A line the reader does not handle: kept in o as written.
void keep_block_line(map_object &o, std::string_view line, bool crlf)
{
    if (!reader_line_end(g.lex.ch))
        finish_line();
    o.kept.push_back(as_written(line, crlf));
    note_line(o, LAYOUT_KEPT, false);
    log_printf("\nmissing, parse error\n");
}

// The end line: what follows "end" is kept on it, as written.
void read_end_line(map_object &o, std::string_view line, size_t word_end, bool crlf)
{
    echo_rest_of_line();
    std::string_view rest = line.substr(word_end);
    if (only_blanks(rest))
        note_line(o, TOK_END, crlf);
    else
        note_line(o, TOK_END, crlf, LINE_REST, add_text(o, std::string(rest)));
}

// ---------------------------------------------------------------- the block

// One line of the block, from its first word as the game reads it. False
// once the block has ended.
bool read_block_line_of(map_object &o, std::vector<std::string> &transform_lines)
{
    bool crlf = false;
    std::string_view line = whole_current_line(&crlf);
    size_t begin, end;
    stream_word(line, 0, begin, end);
    std::string_view word = line.substr(begin, end - begin);
    // The last line of the file, when a comment, was taken as one already.
    if (word.empty() || word[0] == '#')
        return true;
    if (same_word(word, "end")) {
        read_end_line(o, line, end, crlf);
        return false;
    }
    if (same_word(word, "options")) {
        mark_keyword(o, TOK_OPTIONS);
        note_line(o, TOK_OPTIONS, crlf);
        read_options(o);
        return false;
    }
    bool short_word = false;
    int code = field_code(o, word, short_word);
    if (code == 0) {
        keep_block_line(o, line, crlf);
        return true;
    }
    if (transform_rank(code) >= 0)
        transform_lines.push_back(as_written(line, crlf));
    read_field_line(o, code, line, end, crlf, short_word ? LINE_SHORT : 0);
    return true;
}

void read_properties(map_object &o)
{
    std::vector<std::string> transform_lines;
    while (!reader_at_end()) {
        g.lex.want_int = 0;
        g.lex.eol_stop = 0;
        next_token();
        take_inner_comments(o);
        // A last line without a line end is read from its text all the same.
        if (reader_at_end() && only_blanks(whole_current_line()))
            break;
        if (!read_block_line_of(o, transform_lines) || reader_at_end())
            break;
    }
    settle_transforms(o, transform_lines);
}

// The block's type, and the count of its kind in the load.
void read_block_keyword(map_object &o, block_kind kind)
{
    o.type = block_rule_of(kind).type;
    switch (o.type) {
    case OBJ_BOX: doc.n_boxes++; break;
    case OBJ_PYRAMID: doc.n_pyramids++; break;
    case OBJ_BASE: doc.n_bases++; break;
    case OBJ_TELEPORTER: o.tele_num = ++doc.n_teleporters; break;
    case OBJ_LINK: doc.n_links++; break;
    case OBJ_ZONE: doc.n_zones++; break;
    case OBJ_WORLD: doc.got_world = 1; break;
    default: break;
    }
    o.name_from_map = 0;
}

// What follows the block keyword on its line is kept as written; the game
// reads none of it, but for a teleporter's name: the word after the keyword.
void read_keyword_line(map_object &o, int keyword_end)
{
    bool crlf = false;
    std::string_view line = whole_current_line(&crlf);
    note_line(o, LAYOUT_BLOCK, crlf);
    // An options block's first option may stand on its keyword's line.
    if (o.type == OBJ_OPTIONS)
        return;
    o.block_rest = std::string(line.substr(std::min(size_t(std::max(keyword_end, 0)), line.size())));
    skip_line_blanks();
    if (reader_at_end() || reader_line_end(g.lex.ch))
        return;
    if (o.type != OBJ_TELEPORTER && is_word_char(g.lex.ch)) {
        g.lex.eol_stop = 1;
        next_token();
        g.lex.eol_stop = 0;
    }
    if (!reader_at_end() && !reader_line_end(g.lex.ch))
        finish_line();
    size_t begin, end;
    stream_word(o.block_rest.view(), 0, begin, end);
    if (o.type == OBJ_TELEPORTER && begin < end) {
        o.name = o.block_rest.substr(begin, end - begin);
        o.name_from_map = 1;
        o.name_on_block = 1;
        log_printf("\nobject name: %s\n", o.name.c_str());
    }
}

} // namespace

void read_block(map_object &o, block_kind kind)
{
    keep_loose_comments();
    o.lead = take_comments();
    // A block has a handful of lines: one allocation for them, not one as
    // each power of two is passed.
    o.layout.reserve(8);
    int keyword_end = g.lex.word_end;
    read_block_keyword(o, kind);
    read_keyword_line(o, keyword_end);
    if (o.type == OBJ_OPTIONS)
        read_options(o);
    else
        read_properties(o);
}
