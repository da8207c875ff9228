// The map file's tokenizer: keywords, numbers and the rest of a line, read one
// character at a time with g.ch as the look-ahead. All of its state is in g.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "wirestead.h"

struct keyword {
    const char *word;
    int code;
};

// Tested in this order; the first keyword a word begins with wins, so the order
// decides ("boxes" is box, "zoneflag" comes before "zone", "texturematrix" is
// caught by "texture").
static const keyword keywords[] = {
    {"box", TOK_BOX},
    {"position", TOK_POSITION},
    {"rotation", TOK_ROTATION},
    {"size", TOK_SIZE},
    {"end", TOK_END},
    {"border", TOK_BORDER},
    {"angle", TOK_ANGLE},
    {"base", TOK_BASE},
    {"color", TOK_COLOR},
    {"delay", TOK_DELAY},
    {"divisions", TOK_DIVISIONS},
    {"drivethrough", TOK_DRIVETHROUGH},
    {"flagheight", TOK_FLAGHEIGHT},
    {"flatshading", TOK_FLATSHADING},
    {"from", TOK_FROM},
    {"initdelay", TOK_INITDELAY},
    {"link", TOK_LINK},
    {"name", TOK_NAME},
    {"passable", TOK_PASSABLE},
    {"pyramid", TOK_PYRAMID},
    {"ratio", TOK_RATIO},
    {"scale", TOK_SCALE},
    {"shear", TOK_SHEAR},
    {"shift", TOK_SHIFT},
    {"shootthrough", TOK_SHOOTTHROUGH},
    {"smoothbounce", TOK_SMOOTHBOUNCE},
    {"flipz", TOK_FLIPZ},
    {"teleporter", TOK_TELEPORTER},
    {"to", TOK_TO},
    {"type", TOK_TYPE},
    {"weapon", TOK_WEAPON},
    {"world", TOK_WORLD},
    {"spin", TOK_SPIN},
    {"meshbox", TOK_MESHBOX},
    {"meshpyr", TOK_MESHPYR},
    {"material", TOK_MATERIAL},
    {"physics", TOK_PHYSICS},
    {"zoneflag", TOK_ZONEFLAG},
    {"zone", TOK_ZONE},
    {"phydrv", TOK_PHYDRV},
    {"matref", TOK_MATREF},
    {"linear", TOK_LINEAR},
    {"angular", TOK_ANGULAR},
    {"slide", TOK_SLIDE},
    {"death", TOK_DEATH},
    {"texture", TOK_TEXTURE},
    {"addtexture", TOK_ADDTEXTURE},
    {"notexture", TOK_NOTEXTURE},
    {"notexcolor", TOK_NOTEXCOLOR},
    {"notexalpha", TOK_NOTEXALPHA},
    {"texmat", TOK_TEXMAT},
    {"dyncol", TOK_DYNCOL},
    {"ambient", TOK_AMBIENT},
    {"diffuse", TOK_DIFFUSE},
    {"specular", TOK_SPECULAR},
    {"emission", TOK_EMISSION},
    {"shininess", TOK_SHININESS},
    {"flag", TOK_FLAG},
    {"team", TOK_TEAM},
    {"safety", TOK_SAFETY},
    {"texturematrix", TOK_TEXTUREMATRIX},
    {"center", TOK_CENTER},
    {"fixedscale", TOK_FIXEDSCALE},
    {"fixedspin", TOK_FIXEDSPIN},
    {"fixedshift", TOK_FIXEDSHIFT},
    {"cone", TOK_CONE},
    {"sphere", TOK_SPHERE},
    {"radius", TOK_RADIUS},
    {"options", TOK_OPTIONS},
    {"oncap", TOK_ONCAP},
};

// ---------------------------------------------------------------- characters

static bool is_line_end(int c)
{
    return c == '\n' || c == '\r';
}

static bool is_word_char(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

static bool is_number_char(int c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

static int fold(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The one way text enters a buffer: c is kept only while there is room for it
// and the terminator, so an overlong word or line is cut, never overflows.
static void save(char *buf, int size, int &len, int c)
{
    if (len < size - 1)
        buf[len++] = char(c);
    buf[len] = 0;
}

// Keeps c in the current line's text. A line end closes the line: the next
// character starts a new one. Line ends with only blanks between them count
// towards a blank line, which sets the comments read so far apart from what
// follows.
static void note_char(int c)
{
    if (g.line_done) {
        g.line_len = 0;
        g.line_buf[0] = 0;
        g.line_done = 0;
    }
    if (c == -1)
        return;
    if (is_line_end(c)) {
        g.line_done = 1;
        if (++g.blank_ends >= 2 && !g.comment_gaps.empty())
            g.comment_gaps.back() = 1;
        return;
    }
    if (c != ' ' && c != '\t')
        g.blank_ends = 0;
    // A zero byte would cut the kept text short wherever it is shown.
    if (c != 0)
        save(g.line_buf, LINE_BUF_SIZE, g.line_len, c);
}

// The next character of f, or -1 at the end. A carriage return and line feed
// pair reads as one line feed, so maps saved on Windows read like any other.
static int read_char(FILE *f)
{
    int c = fgetc(f);
    if (c == '\r') {
        int next = fgetc(f);
        if (next == '\n')
            c = '\n';
        else if (next != EOF)
            ungetc(next, f);
    }
    if (c == EOF)
        c = -1;
    note_char(c);
    return c;
}

// Where in line_buf the character in g.ch sits.
static int ch_offset()
{
    return g.line_len > 0 ? g.line_len - 1 : 0;
}

// ---------------------------------------------------------------- conversions

static float to_float(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return float(v);
}

static int to_int(long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

// ---------------------------------------------------------------- token steps

// Skips the comment whose "#" is in g.ch, echoing it up to and including the
// line end (or zero byte) that closes it, and adds its text, "#" included and
// the line end left out, to g.comments. False when the file ends first.
static bool skip_comment(FILE *f)
{
    char text[LINE_BUF_SIZE];
    int len = 0;
    save(text, LINE_BUF_SIZE, len, '#');
    bool closed = true;
    for (;;) {
        g.ch = read_char(f);
        if (g.ch == -1) {
            closed = false;
            break;
        }
        putchar(g.ch);
        if (is_line_end(g.ch) || g.ch == 0)
            break;
        save(text, LINE_BUF_SIZE, len, g.ch);
    }
    g.comments.emplace_back(text, len);
    g.comment_gaps.push_back(0);
    return closed;
}

// Skips blanks, "/", comments and every character that starts no token (",",
// "+", quotes, zero bytes), so a call always moves on. 1 when a word or a
// number is next, 0 at the end of the file, -1 at a line end in line mode.
static int skip_blanks(FILE *f)
{
    while (!is_word_char(g.ch) && !is_number_char(g.ch)) {
        if (g.ch == '#') {
            if (!skip_comment(f))
                return 0;
        } else {
            g.ch = read_char(f);
        }
        if (is_line_end(g.ch) && g.eol_stop)
            return -1;
        if (g.ch == -1)
            return 0;
    }
    return 1;
}

// Collects a word, folded to lower case, into tok_buf. False when the end of
// the file cuts it off; the word is then dropped.
static bool read_word(FILE *f)
{
    int len = 0, taken = 0;
    g.word_start = g.tok_start = ch_offset();
    while (is_word_char(g.ch)) {
        save(g.tok_buf, TOK_BUF_SIZE, len, fold(g.ch));
        taken++;
        g.ch = read_char(f);
    }
    g.word_end = std::min(g.word_start + taken, g.line_len);
    if (g.ch == -1) {
        g.tok_buf[0] = 0;
        return false;
    }
    g.ch = fold(g.ch);
    return true;
}

static void look_up_keyword(const char *word)
{
    g.word_match = WORD_UNKNOWN;
    for (const keyword &k : keywords) {
        size_t n = strlen(k.word);
        if (strncmp(word, k.word, n) == 0) {
            g.token = k.code;
            g.word_match = word[n] == 0 ? WORD_EXACT : WORD_PREFIX;
            return;
        }
    }
}

// Collects a number into tok_buf, echoing every character read after its
// first, and converts it. False when the end of the file cuts it off; the
// number is then dropped and tok_num is 0.
static bool read_number(FILE *f)
{
    int len = 0;
    g.tok_num = 0;
    if (g.tok_start < 0)
        g.tok_start = ch_offset();
    while (is_number_char(g.ch)) {
        save(g.tok_buf, TOK_BUF_SIZE, len, g.ch);
        g.ch = read_char(f);
        if (g.ch != -1)
            putchar(g.ch);
    }
    if (g.ch == -1) {
        g.tok_buf[0] = 0;
        return false;
    }
    if (g.want_int)
        g.tok_int = to_int(strtol(g.tok_buf, nullptr, 10));
    g.tok_num = to_float(atof(g.tok_buf));
    return true;
}

// ---------------------------------------------------------------- interface

void tokenizer_start(FILE *f)
{
    g.tok_buf[0] = 0;
    g.line_len = 0;
    g.line_buf[0] = 0;
    g.line_done = 0;
    g.comments.clear();
    g.comment_gaps.clear();
    g.blank_ends = 0;
    g.ch = read_char(f);
}

int next_token(FILE *f)
{
    g.tok_buf[0] = 0;
    g.tok_start = g.word_start = g.word_end = -1;
    g.word_match = WORD_NONE;
    if (g.ch == -1)
        return 0;
    int skipped = skip_blanks(f);
    if (skipped != 1)
        return skipped;
    if (is_word_char(g.ch)) {
        if (!read_word(f))
            return 0;
        look_up_keyword(g.tok_buf);
        printf("symble Number %i\n", g.token);
        if (is_line_end(g.ch) && g.eol_stop)
            return -1;
    }
    if (is_number_char(g.ch) && !read_number(f))
        return 0;
    return is_line_end(g.ch) && g.eol_stop ? -1 : 1;
}

std::optional<std::string> read_line(FILE *f)
{
    if (g.ch == -1)
        return std::nullopt;
    char line[LINE_BUF_SIZE];
    int len = 0;
    line[0] = 0;
    for (;;) {
        g.ch = read_char(f);
        if (g.ch == -1)
            return std::nullopt;
        // A zero byte would silently cut the text short wherever it is shown.
        if (g.ch == 0)
            continue;
        putchar(g.ch);
        if (is_line_end(g.ch))
            return std::string(line, len);
        save(line, LINE_BUF_SIZE, len, g.ch);
    }
}

float take_number(FILE *f)
{
    float value = g.tok_num;
    next_token(f);
    return value;
}

// ---------------------------------------------------------------- kept lines

void skip_line_blanks(FILE *f)
{
    while (g.ch == ' ' || g.ch == '\t')
        g.ch = read_char(f);
}

std::string finish_line(FILE *f)
{
    if (g.ch != -1 && !is_line_end(g.ch)) {
        for (;;) {
            g.ch = read_char(f);
            if (g.ch == -1)
                break;
            if (g.ch == 0)
                continue;
            putchar(g.ch);
            if (is_line_end(g.ch))
                break;
        }
    }
    return std::string(g.line_buf, g.line_len);
}

std::optional<std::string> next_line(FILE *f)
{
    if (g.ch != -1 && !is_line_end(g.ch))
        finish_line(f);
    if (g.ch == -1)
        return std::nullopt;
    bool read_any = false;
    for (;;) {
        g.ch = read_char(f);
        if (g.ch == -1)
            break;
        read_any = true;
        if (g.ch == 0)
            continue;
        putchar(g.ch);
        if (is_line_end(g.ch))
            break;
    }
    if (!read_any)
        return std::nullopt;
    return std::string(g.line_buf, g.line_len);
}

void take_line_comment(FILE *f)
{
    skip_line_blanks(f);
    if (g.ch == '#')
        skip_comment(f);
}
