// The map file reader: one block into one object, and the load of a whole file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <climits>
#include <cstring>

#include "wirestead.h"

// Whether the last read_object found a block. The loader's final pass normally
// finds none and leaves an empty object behind; when the map's last "end" is
// the file's last byte, the pass that read the last block is the final one and
// its object must stay.
static bool block_found;

static bool at_end()
{
    return g.ch == -1;
}

static bool is_line_end(int c)
{
    return c == '\n' || c == '\r';
}

static bool is_number_char(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Whether the last next_token read a number: tok_buf then holds its text.
static bool read_a_number()
{
    return is_number_char(g.tok_buf[0]);
}

static char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

static std::string lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The word the last next_token read, lower-cased; empty when it read none.
static std::string last_word()
{
    if (g.word_start < 0 || g.word_end < g.word_start)
        return "";
    return lower(current_line().substr(g.word_start, g.word_end - g.word_start));
}

// The first word of a line, lower-cased: up to a blank or a comment.
static std::string first_word(const std::string &line)
{
    size_t from = line.find_first_not_of(" \t");
    if (from == std::string::npos)
        return "";
    size_t to = line.find_first_of(" \t#", from);
    return lower(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
}

static bool is_blank_line(const std::string &line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The world size is a whole number; truncate toward zero and keep it in range.
static int truncate_size(float v)
{
    if (v <= float(INT_MIN))
        return INT_MIN;
    if (v >= float(INT_MAX))
        return INT_MAX;
    return int(v);
}

// ---------------------------------------------------------------- kept text

static bool starts_something(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || is_number_char(c) ||
           c == '#';
}

// Where a kept line begins in the current line: at its start,
// indentation and all, when only characters that start no token come before
// the word or number just read; else at that word or number.
static int kept_line_start()
{
    int start = std::max(g.tok_start, 0);
    for (int k = 0; k < start && k < current_line_length(); k++)
        if (starts_something(current_line_char(k)))
            return start;
    return 0;
}

// The line of the word or number just read, kept as written up to its end.
static std::string keep_rest(FILE *f)
{
    int start = kept_line_start();
    std::string line = finish_line(f);
    return line.substr(std::min(size_t(start), line.size()));
}

// The comments the tokenizer passed over, taken from it.
static std::vector<std::string> take_comments()
{
    std::vector<std::string> taken;
    taken.swap(g.comments);
    g.comment_gaps.clear();
    return taken;
}

static void keep_top_text(const std::string &line, flag_t blank_after)
{
    g.kept_texts.push_back({g.last, line, blank_after});
}

// Comments that a blank line sets apart from what follows stay where they
// are at the top level instead of going with the next block, each with the
// blank line after it.
static void keep_loose_comments()
{
    size_t loose = 0;
    for (size_t k = 0; k < g.comment_gaps.size(); k++)
        if (g.comment_gaps[k])
            loose = k + 1;
    for (size_t k = 0; k < loose && k < g.comments.size(); k++)
        keep_top_text(g.comments[k], g.comment_gaps[k]);
    loose = std::min(loose, g.comments.size());
    g.comments.erase(g.comments.begin(), g.comments.begin() + loose);
    g.comment_gaps.erase(g.comment_gaps.begin(), g.comment_gaps.begin() + loose);
}

static void take_inner_comments(map_object &o)
{
    for (std::string &c : take_comments())
        o.kept.push_back(std::move(c));
}

// ---------------------------------------------------------------- values

// Reads n numbers into out and the keyword that follows them.
static void read_numbers(FILE *f, float *out, int n)
{
    next_token(f);
    for (int k = 0; k < n; k++)
        out[k] = take_number(f);
}

static float read_number(FILE *f)
{
    float v;
    read_numbers(f, &v, 1);
    return v;
}

// Reads one whole number and the keyword that follows it.
static int read_integer(FILE *f)
{
    g.want_int = 1;
    next_token(f);
    int v = g.tok_int;
    g.want_int = 0;
    next_token(f);
    return v;
}

// Reads the rest of the line into field and sets has; a line cut off by the
// end of the file leaves both as they were. Then reads the next keyword.
// log, when given, is printed with the text. False when no text was read.
// A keyword alone on its line has an empty text: the next line is not its.
// Text is a std::string (a name) or a rare_text.
template <typename Text>
static bool read_text(FILE *f, Text &field, flag_t &has, const char *log)
{
    std::optional<std::string> text = is_line_end(g.ch) ? std::string() : read_line(f);
    if (text) {
        field = *text;
        has = 1;
        if (log)
            log_printf(log, field.c_str());
    }
    next_token(f);
    return bool(text);
}

// A property line the reader does not handle: kept in o as written. A keyword
// alone on its line has nothing more to read, so the next line stays unread.
static void keep_line(FILE *f, map_object &o)
{
    o.kept.push_back(keep_rest(f));
    log_printf("\nmissing, parse error\n");
    next_token(f);
}

// Whether the link end from g.ch on is a name rather than a number: a number
// is number characters alone up to a blank, a comment or the line's end, so
// "2nd:f" names the teleporter 2nd.
static bool link_end_is_name()
{
    if (g.ch <= ' ' || g.ch == '#')
        return false;
    if (!is_number_char(g.ch))
        return true;
    for (size_t k = g.text_pos; k < g.text.size(); k++) {
        char c = g.text[k];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#' || c == 0)
            return false;
        if (!is_number_char(c) && c != 'e' && c != 'E' && c != '+')
            return true;
    }
    return false;
}

// from or to: a number, or the name of a teleporter and its face ("portal:f"),
// which is kept as text together with the number the field then holds.
static void read_link_end(FILE *f, int &field, rare_text &text, int &text_value)
{
    skip_line_blanks(f);
    if (link_end_is_name()) {
        int start = std::max(current_line_length() - 1, 0);
        std::string line = finish_line(f);
        text = line.substr(std::min(size_t(start), line.size()));
        text_value = field;
        next_token(f);
        return;
    }
    field = read_integer(f);
    text = "";
}

// The numbers after team or safety, up to the end of their line: number lo + k
// sets flags[k] and has, for k below count. Each number read is logged, used
// or not. Then reads the keyword of the next line.
static void read_team_numbers(FILE *f, flag_t *flags, int lo, int count, flag_t &has,
                              const char *log)
{
    if (!is_line_end(g.ch)) {
        int result;
        do {
            g.want_int = 1;
            g.eol_stop = 1;
            result = next_token(f);
            if (result != 0 && read_a_number()) {
                int n = g.tok_int;
                if (n >= lo && n < lo + count) {
                    flags[n - lo] = 1;
                    has = 1;
                }
                log_printf(log, n);
            }
        } while (result == 1);
    }
    g.want_int = 0;
    g.eol_stop = 0;
    next_token(f);
}

// Whether an options line ends its block: "end" in any case, indented or
// not, with nothing after it but blanks or a comment. A line such as
// "  end of nothing" is an option like any other.
static bool ends_options(const std::string &line)
{
    if (first_word(line) != "end")
        return false;
    size_t after = line.find_first_not_of(" \t") + 3;
    size_t rest = line.find_first_not_of(" \t", after);
    return rest == std::string::npos || line[rest] == '#';
}

// Reads option lines into o up to the line that ends the block. The slots
// count over the whole map.
static void read_options(FILE *f, map_object &o)
{
    for (;;) {
        std::optional<std::string> line = read_line(f);
        if (line && ends_options(*line)) {
            // A comment on the end line stays in the block, on a line of its
            // own before the end, as a comment line among the options is kept.
            size_t hash = line->find('#');
            if (hash != std::string::npos)
                set_option(o, g.n_options++, line->substr(hash));
            break;
        }
        if (!line)
            break;
        set_option(o, g.n_options, *line);
        log_printf("\noption: %s", line->c_str());
        g.n_options++;
    }
    // The end line is read as a keyword: no word or number of the lines
    // before it may be taken for what stands on it.
    g.token = TOK_END;
    g.word_match = WORD_EXACT;
    g.tok_start = g.word_start = g.word_end = -1;
}

// ---------------------------------------------------------------- keywords

static void read_block_keyword(map_object &o)
{
    switch (g.token) {
    case TOK_BOX: o.type = OBJ_BOX; g.n_boxes++; break;
    case TOK_PYRAMID: o.type = OBJ_PYRAMID; g.n_pyramids++; break;
    case TOK_BASE: o.type = OBJ_BASE; g.n_bases++; break;
    case TOK_TELEPORTER: o.type = OBJ_TELEPORTER; o.tele_num = ++g.n_teleporters; break;
    case TOK_LINK: o.type = OBJ_LINK; g.n_links++; break;
    case TOK_ZONE: o.type = OBJ_ZONE; g.n_zones++; break;
    case TOK_WORLD: o.type = OBJ_WORLD; g.got_world = 1; break;
    case TOK_OPTIONS: o.type = OBJ_OPTIONS; break;
    case TOK_PHYSICS: o.type = OBJ_PHYSICS; break;
    case TOK_MESHBOX: o.type = OBJ_MESHBOX; break;
    case TOK_MESHPYR: o.type = OBJ_MESHPYR; break;
    default: break;  // an unknown block is read as a box
    }
    o.name_from_map = 0;
}

static void read_size(FILE *f, map_object &o)
{
    if (o.type != OBJ_WORLD) {
        read_numbers(f, o.size, 3);
        return;
    }
    // The boundary and the summary use the whole number; the object keeps
    // the size as read, so that a save gives the game the same world.
    o.world_size = read_number(f);
    g.world_size = truncate_size(o.world_size);
}

static void read_flag(FILE *f, flag_t &field)
{
    field = 1;
    next_token(f);
}

// Handles the property keyword in g.token and reads the keyword after it.
// False at the block's end.
static bool read_property(FILE *f, map_object &o)
{
    mark_keyword(o, g.token);
    switch (g.token) {
    case TOK_END: return false;
    case TOK_NAME:
        // A name line wins over a name on the block line, which is then kept as it was.
        if (read_text(f, o.name, o.name_from_map, "\nobject name: %s\n"))
            o.name_on_block = 0;
        break;
    case TOK_POSITION: read_numbers(f, o.pos, 3); break;
    case TOK_SIZE: read_size(f, o); break;
    case TOK_ROTATION: o.rot = read_number(f); break;
    case TOK_SPIN: {
        float v[4];
        read_numbers(f, v, 4);
        o.spin[0] = v[0]; o.spin[1] = v[1]; o.spin[2] = v[2];
        o.spin_angle = v[3];
        break;
    }
    case TOK_SHIFT: read_numbers(f, o.shift, 3); break;
    case TOK_SHEAR: read_numbers(f, o.shear, 3); break;
    case TOK_SCALE: read_numbers(f, o.scale, 3); break;
    case TOK_LINEAR: read_numbers(f, o.linear, 3); o.has_linear = 1; break;
    case TOK_ANGULAR: read_numbers(f, o.angular, 3); o.has_angular = 1; break;
    case TOK_SLIDE: o.slide = read_number(f); o.has_slide = 1; break;
    case TOK_BORDER: o.border = read_number(f); break;
    case TOK_FLAGHEIGHT: o.flagheight = read_number(f); break;
    case TOK_FROM: read_link_end(f, o.from, o.from_text, o.from_text_value); break;
    case TOK_TO: read_link_end(f, o.to, o.to_text, o.to_text_value); break;
    case TOK_DIVISIONS: o.divisions = read_integer(f); break;
    case TOK_RATIO: o.ratio = read_integer(f); break;
    case TOK_ANGLE: o.angle = read_integer(f); break;
    case TOK_COLOR:
        // Only a base has a colour; elsewhere the line is kept as written.
        if (o.type == OBJ_BASE)
            o.base_color = read_integer(f);
        else
            keep_line(f, o);
        break;
    case TOK_DRIVETHROUGH: read_flag(f, o.drivethrough); break;
    case TOK_SHOOTTHROUGH: read_flag(f, o.shootthrough); break;
    case TOK_PASSABLE: read_flag(f, o.passable); break;
    case TOK_SMOOTHBOUNCE: read_flag(f, o.smoothbounce); break;
    case TOK_FLATSHADING: read_flag(f, o.flatshading); break;
    case TOK_FLIPZ: read_flag(f, o.flipz); break;
    case TOK_PHYDRV: read_text(f, o.phydrv, o.has_phydrv, "\nobject name: %s"); break;
    case TOK_MATREF: read_text(f, o.matref, o.has_matref, "\nobject name: %s"); break;
    case TOK_DEATH: read_text(f, o.death, o.has_death, "\ndeath: %s"); break;
    case TOK_ZONEFLAG: read_text(f, o.zoneflag, o.has_zoneflag, "\nzoneflag: %s"); break;
    case TOK_FLAG: read_text(f, o.flag, o.has_flag, "\nflag: %s"); break;
    case TOK_ONCAP: read_text(f, o.oncap, o.has_oncap, nullptr); break;
    case TOK_TEAM: read_team_numbers(f, o.team, 0, 5, o.has_team, "team color %i \n"); break;
    case TOK_SAFETY:
        read_team_numbers(f, o.safety, 1, 4, o.has_safety, "safety zone %i \n");
        break;
    case TOK_OPTIONS: read_options(f, o); break;
    default: keep_line(f, o); break;
    }
    return true;
}

// ---------------------------------------------------------------- blocks

// What follows the block keyword on its line. A teleporter's is its name; for
// another block it is kept as written, unless a property keyword begins it
// (a whole block on one line). Then reads the first property keyword.
static void read_block_line(FILE *f, map_object &o, int keyword_end)
{
    skip_line_blanks(f);
    if (at_end() || is_line_end(g.ch) || g.ch == '#') {
        next_token(f);
        return;
    }
    bool word_next = (g.ch >= 'A' && g.ch <= 'Z') || (g.ch >= 'a' && g.ch <= 'z') || g.ch == '_';
    if (o.type != OBJ_TELEPORTER && word_next) {
        g.eol_stop = 1;
        next_token(f);
        g.eol_stop = 0;
        // A word that the end of the file cuts off is dropped, as everywhere.
        if (g.word_match == WORD_EXACT || at_end())
            return;
    }
    std::string line = finish_line(f);
    o.block_rest = line.substr(std::min(size_t(std::max(keyword_end, 0)), line.size()));
    // The name starts after the one character that follows the keyword, as
    // a name line's does.
    std::string name = o.block_rest.size() > 1 ? o.block_rest.substr(1) : "";
    if (o.type == OBJ_TELEPORTER && !is_blank_line(name)) {
        o.name = name;
        o.name_from_map = 1;
        o.name_on_block = 1;
        log_printf("\nobject name: %s\n", o.name.c_str());
    }
    next_token(f);
}

static void read_properties(FILE *f, map_object &o)
{
    for (;;) {
        g.want_int = 0;
        g.eol_stop = 0;
        take_inner_comments(o);
        if (at_end())
            return;
        // A word that is no keyword, or a number, at the start of its line is
        // a property the reader does not know; handling the keyword before it
        // once more would take the line for its values.
        bool no_keyword = g.word_match == WORD_UNKNOWN ||
                          (g.word_match == WORD_NONE && g.tok_start >= 0);
        if (no_keyword && kept_line_start() == 0) {
            keep_line(f, o);
            continue;
        }
        if (!read_property(f, o)) {
            // A comment on the end line stays inside the block too.
            take_line_comment(f);
            take_inner_comments(o);
            return;
        }
    }
}

static void read_block(FILE *f, map_object &o)
{
    keep_loose_comments();
    o.lead = take_comments();
    int keyword_end = g.word_end;
    read_block_keyword(o);
    if (g.token == TOK_OPTIONS)
        read_options(f, o);
    else
        read_block_line(f, o, keyword_end);
    read_properties(f, o);
}

// Blocks the editor does not model, by their lower-cased keyword, with the
// type they are listed under.
struct kept_block_word {
    const char *word;
    int type;
};

static const kept_block_word kept_block_words[] = {
    {"weapon", OBJ_WEAPON},
    {"mesh", OBJ_MESH},
    {"material", OBJ_MATERIAL},
    {"define", OBJ_DEFINE},
    {"group", OBJ_GROUP},
    {"arc", OBJ_ARC},
    {"cone", OBJ_CONE},
    {"sphere", OBJ_SPHERE},
    {"tetra", OBJ_TETRA},
    {"dynamiccolor", OBJ_DYNAMICCOLOR},
    {"texturematrix", OBJ_TEXTUREMATRIX},
    {"waterlevel", OBJ_WATERLEVEL},
};

// The kept block whose keyword the last next_token read, or nullptr. The word
// is compared where it stands in the line, so the keywords of every other
// block cost no copy.
static const kept_block_word *find_kept_block()
{
    if (g.word_start < 0 || g.word_end < g.word_start)
        return nullptr;
    const char *word = g.text.data() + g.line_begin + g.word_start;
    size_t len = size_t(g.word_end - g.word_start);
    for (const kept_block_word &k : kept_block_words) {
        if (k.word[0] != ascii_lower(word[0]) || strlen(k.word) != len)
            continue;
        size_t i = 0;
        while (i < len && ascii_lower(word[i]) == k.word[i])
            i++;
        if (i == len)
            return &k;
    }
    return nullptr;
}

// How deep a line of a mesh takes its drawinfo: a drawinfo block and the lod
// blocks in it end with "end" of their own, inside the mesh.
static int drawinfo_depth(const std::string &word, int depth)
{
    if (word == "drawinfo" || (depth > 0 && word == "lod"))
        return depth + 1;
    if (depth > 0 && word == "end")
        return depth - 1;
    return depth;
}

// The lines of a kept block as written, from its keyword line to the line
// whose first word ends it ("enddef" for a define, whose inner blocks end
// with "end"; a mesh's own "end", after those of its drawinfo). A block that
// the end of the file cuts off gets its end lines, so that what a save writes
// after it stays outside it.
static std::vector<std::string> read_kept_block(FILE *f, const std::string &keyword)
{
    const std::string end_word = keyword == "define" ? "enddef" : "end";
    std::vector<std::string> lines{keep_rest(f)};
    int depth = 0;
    for (;;) {
        std::optional<std::string> line = next_line(f);
        if (!line)
            break;
        lines.push_back(*line);
        const std::string word = first_word(*line);
        int inner = keyword == "mesh" ? drawinfo_depth(word, depth) : 0;
        if (word == end_word && depth == 0)
            return lines;
        depth = inner;
    }
    while (lines.size() > 1 && is_blank_line(lines.back()))
        lines.pop_back();
    // A drawinfo or lod block left open is closed too, or the mesh's end
    // line would close it instead and the next load would add another.
    for (; depth > 0; depth--)
        lines.push_back("end");
    lines.push_back(end_word);
    return lines;
}

static bool is_block_keyword(int token)
{
    switch (token) {
    case TOK_BOX: case TOK_PYRAMID: case TOK_BASE: case TOK_TELEPORTER: case TOK_LINK:
    case TOK_ZONE: case TOK_WORLD: case TOK_OPTIONS: case TOK_PHYSICS: case TOK_MESHBOX:
    case TOK_MESHPYR: return true;
    default: return false;
    }
}

// A top-level line that is not a block of ours, with the comments before it.
static void keep_top_lines(const std::vector<std::string> &lines)
{
    keep_loose_comments();
    for (const std::string &c : take_comments())
        keep_top_text(c, 0);
    for (const std::string &line : lines)
        keep_top_text(line, 0);
}

void read_object(FILE *f)
{
    map_object &o = *objs[g.last];
    block_found = false;
    o.from_file = 1;
    for (;;) {
        g.want_int = 0;
        g.eol_stop = 0;
        next_token(f);
        if (at_end())
            return;
        // The keyword's own line: g.ch has moved past it when it ended its line.
        o.line = g.line_done ? g.line_no - 1 : g.line_no;
        if (const kept_block_word *kept = find_kept_block()) {
            // The comments before the block are taken first: a blank line
            // among the block's own lines must not set them apart from it.
            keep_loose_comments();
            std::vector<std::string> lead = take_comments();
            std::vector<std::string> lines = read_kept_block(f, last_word());
            block_found = true;
            o.lead = std::move(lead);
            o.type = kept->type;
            o.block_lines = std::move(lines);
            return;
        }
        if (g.word_match != WORD_NONE && g.word_match != WORD_UNKNOWN &&
            is_block_keyword(g.token)) {
            block_found = true;
            read_block(f, o);
            return;
        }
        // An include line, or anything else that opens no block.
        keep_top_lines({keep_rest(f)});
    }
}

// The text not yet read, from the line after the look-ahead character on
// (the look-ahead is the line end after the last block read).
static std::string unread_text()
{
    if (at_end())
        return "";
    std::string rest = g.text.substr(std::min(g.text_pos, g.text.size()));
    return is_line_end(g.ch) ? rest : std::string(1, char(g.ch)) + rest;
}

static bool only_blanks_and_comments(const std::string &text)
{
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        if (text[at] != '#')
            return false;
        at = text.find('\n', at);
    }
    return true;
}

// A map with more blocks than the table holds keeps the rest as written; a
// save writes it back after everything else.
// The text from its first line that holds more than blanks: the blank lines
// between blocks are the writer's own, written again after the last object.
static std::string without_leading_blank_lines(const std::string &text)
{
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        size_t used = text.find_first_not_of(" \t\r", start);
        if (end == std::string::npos)
            return used == std::string::npos ? "" : text.substr(start);
        if (used < end)
            return text.substr(start);
        start = end + 1;
    }
}

static void keep_overflow()
{
    std::string rest = without_leading_blank_lines(unread_text());
    if (only_blanks_and_comments(rest)) {
        g.trailing_comments = take_comments();
        g.overflow_text = rest;
        return;
    }
    g.overflow_text = rest;
    log_printf("more than %i objects: the rest of the map is kept as written\n", MAX_OBJECTS);
    g.load_warnings.push_back(
        "This map holds more than " + std::to_string(MAX_OBJECTS) +
        " objects. The objects after line " + std::to_string(g.line_no) +
        " are not shown and cannot be edited, but they are kept: a save writes them back "
        "unchanged.");
}

// Reads every block of the open map file into objs from slot 0 on.
static void read_blocks(FILE *f)
{
    while (!at_end()) {
        if (g.last == MAX_OBJECTS) {
            keep_overflow();
            g.ch = -1;
            break;
        }
        new_object();
        read_object(f);
        g.last++;
    }
    if (g.last > 0 && !block_found) {
        dispose_object(g.last - 1);
        g.last -= 2;
    } else {
        g.last -= 1;
    }
    // What comes after the last object is written after every object.
    for (kept_text &t : g.kept_texts)
        if (t.slot > g.last)
            t.slot = MAX_OBJECTS;
    if (g.overflow_text.empty())
        g.trailing_comments = take_comments();
}

void reset_load_counters()
{
    g.last = 0;
    g.n_boxes = 0;
    g.n_pyramids = 0;
    g.n_bases = 0;
    g.n_zones = 0;
    g.n_teleporters = 0;
    g.n_links = 0;
    g.n_options = 0;
    g.got_world = 0;
    g.kept_texts.clear();
    g.trailing_comments.clear();
    g.overflow_text.clear();
    g.load_warnings.clear();
}

static void print_summary(const std::string &path)
{
    printf("Done Reading file %s\n", path.c_str());
    printf("Read: \n");
    printf("%i objects\n", g.last + 1);
    printf("%i boxes\n", g.n_boxes);
    printf("%i pyramids\n", g.n_pyramids);
    printf("%i bases\n", g.n_bases);
    printf("%i teleports\n", g.n_teleporters);
    printf("%i links\n", g.n_links);
    printf("%i options\n", g.n_options);
    printf("%i zones\n", g.n_zones);
    if (g.got_world)
        printf("Got World Tag; World Size %f\n", double(g.world_size));
}

// The whole text of the map file at path. Only a plain file is a map: a
// folder, a pipe or a device is refused (opened without waiting, so a pipe
// with no writer cannot hang the program).
static bool read_whole_file(const std::string &path, std::string &text)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
        text.reserve(size_t(st.st_size));
    char chunk[1 << 16];
    while (ok) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(chunk, size_t(n));
    }
    close(fd);
    return ok;
}

static bool read_blocks_of(const std::string &path)
{
    std::string text;
    if (!read_whole_file(path, text))
        return false;
    reset_load_counters();
    block_found = false;
    log_hold();
    tokenizer_start_text(std::move(text));
    read_blocks(nullptr);
    log_release();
    // The text is all in the objects now; a big map need not hold it twice.
    std::string().swap(g.text);
    g.text_pos = 0;
    g.line_begin = g.line_end = 0;
    return true;
}

bool read_map_file(const std::string &path)
{
    if (!read_blocks_of(path)) {
        printf("failed to open file %s\n", path.c_str());
        return false;
    }
    print_summary(path);
    return true;
}

bool read_map_file_quietly(const std::string &path)
{
    log_silence(true);
    bool ok = read_blocks_of(path);
    log_silence(false);
    return ok;
}
