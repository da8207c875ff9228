// The map file reader: one block into one object, and the load of a whole file.
#include <sys/stat.h>

#include <climits>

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

// Whether the last next_token read a number: tok_buf then holds its text.
static bool read_a_number()
{
    char c = g.tok_buf[0];
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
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
// log, when given, is printed with the text.
static void read_text(FILE *f, std::string &field, flag_t &has, const char *log)
{
    std::optional<std::string> text = read_line(f);
    if (text) {
        field = *text;
        has = 1;
        if (log)
            printf(log, field.c_str());
    }
    next_token(f);
}

static void skip_line(FILE *f)
{
    read_line(f);
    printf("\nmissing, parse error\n");
    next_token(f);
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
                printf(log, n);
            }
        } while (result == 1);
    }
    g.want_int = 0;
    g.eol_stop = 0;
    next_token(f);
}

// Reads option lines into o up to the line that begins with "end", which ends
// the block. The slots count over the whole map; the slot after the last
// option must stay free, so lines beyond MAX_OPTIONS - 1 are left out.
static void read_options(FILE *f, map_object &o)
{
    int left_out = 0;
    for (;;) {
        std::optional<std::string> line = read_line(f);
        if (!line || line->compare(0, 3, "end") == 0)
            break;
        if (g.n_options >= MAX_OPTIONS - 1) {
            left_out++;
            continue;
        }
        set_option(o, g.n_options, *line);
        printf("\noption: %s", line->c_str());
        g.n_options++;
    }
    g.token = TOK_END;
    if (left_out > 0)
        printf("more than %i option lines: %i left out\n", MAX_OPTIONS - 1, left_out);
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
    g.world_size = truncate_size(read_number(f));
    o.world_size = float(g.world_size);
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
    switch (g.token) {
    case TOK_END: return false;
    case TOK_NAME: read_text(f, o.name, o.name_from_map, "\nobject name: %s\n"); break;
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
    case TOK_FROM: o.from = read_integer(f); break;
    case TOK_TO: o.to = read_integer(f); break;
    case TOK_DIVISIONS: o.divisions = read_integer(f); break;
    case TOK_RATIO: o.ratio = read_integer(f); break;
    case TOK_ANGLE: o.angle = read_integer(f); break;
    case TOK_COLOR:
        // Only a base has a colour; elsewhere the line is one the reader skips.
        if (o.type == OBJ_BASE)
            o.base_color = read_integer(f);
        else
            skip_line(f);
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
    default: skip_line(f); break;
    }
    return true;
}

// ---------------------------------------------------------------- blocks

void read_object(FILE *f)
{
    map_object &o = *objs[g.last];
    block_found = false;
    g.want_int = 0;
    g.eol_stop = 0;
    next_token(f);
    if (at_end())
        return;
    block_found = true;
    read_block_keyword(o);
    if (g.token == TOK_OPTIONS)
        read_options(f, o);
    else
        next_token(f);
    for (;;) {
        g.want_int = 0;
        g.eol_stop = 0;
        if (at_end() || !read_property(f, o))
            return;
    }
}

// Reads every block of the open map file into objs from slot 0 on.
static void read_blocks(FILE *f)
{
    while (!at_end()) {
        if (g.last == MAX_OBJECTS) {
            // Anything but blanks and comments left would be one more block.
            if (next_token(f) != 0)
                printf("more than %i objects: the rest of the map is not read\n",
                       MAX_OBJECTS);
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
}

static void reset_load_counters()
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

// A folder opens for reading but reads as nothing: it is no map file.
static FILE *open_map_file(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "r");
    struct stat st;
    if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(f);
        f = nullptr;
    }
    return f;
}

bool read_map_file(const std::string &path)
{
    FILE *f = open_map_file(path);
    if (!f) {
        printf("failed to open file %s\n", path.c_str());
        return false;
    }
    reset_load_counters();
    block_found = false;
    tokenizer_start(f);
    read_blocks(f);
    print_summary(path);
    fclose(f);
    return true;
}
