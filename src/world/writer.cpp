// Saving: every live object in its block format, in three passes, written to a
// temporary file beside the map that replaces it only once it is complete.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wirestead.h"

// The first error met while writing the current file, 0 while all is well.
// Once it is set the remaining writes are skipped.
static int write_error;

static void note_error()
{
    if (!write_error)
        write_error = errno ? errno : EIO;
}

__attribute__((format(printf, 2, 3))) static void out(FILE *f, const char *fmt, ...)
{
    if (write_error)
        return;
    va_list args;
    va_start(args, fmt);
    int n = vfprintf(f, fmt, args);
    va_end(args);
    if (n < 0)
        note_error();
}

// ---------------------------------------------------------------- kept lines

static void write_lines(FILE *f, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        out(f, "%s\n", line.c_str());
}

// The shortest decimal text that reads back as exactly v. Never an exponent:
// the tokenizer reads a number from digits, "." and "-" only.
static std::string number_text(float v)
{
    if (!std::isfinite(v))
        return "0";
    char buf[96];
    for (int decimals = 0; decimals <= 60; decimals++) {
        snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
        if (float(atof(buf)) == v)
            break;
    }
    return buf;
}

// "keyword a b c" with each value in its shortest exact form.
static void write_numbers(FILE *f, const char *keyword, const float *v, int n)
{
    out(f, "%s", keyword);
    for (int k = 0; k < n; k++)
        out(f, " %s", number_text(v[k]).c_str());
    out(f, "\n");
}

static bool all_equal(const float *v, int n, float value)
{
    for (int k = 0; k < n; k++)
        if (v[k] != value)
            return false;
    return true;
}

// A field the block formats do not hold, written when the map had its keyword
// or an edit gave it a value other than the one a new object starts with.
static void write_field(FILE *f, const map_object &o, int code, const char *keyword,
                        const float *v, int n, float start_value)
{
    if (read_keyword(o, code) || !all_equal(v, n, start_value))
        write_numbers(f, keyword, v, n);
}

static void write_int_field(FILE *f, const map_object &o, int code, const char *keyword,
                            int v)
{
    if (read_keyword(o, code) || v != 0)
        out(f, "%s %i\n", keyword, v);
}

static void write_flag_line(FILE *f, flag_t set, const char *keyword)
{
    if (set)
        out(f, "%s\n", keyword);
}

static void write_text_line(FILE *f, flag_t used, const char *keyword, const std::string &text)
{
    if (used)
        out(f, "%s %s\n", keyword, text.c_str());
}

// from or to: the name the map gave, while the number is still the one the
// load left beside it; else the number.
static void write_link_end(FILE *f, const char *keyword, int value, const std::string &text,
                           int text_value)
{
    if (!text.empty() && value == text_value)
        out(f, "%s %s\n", keyword, text.c_str());
    else
        out(f, "%s %i\n", keyword, value);
}

// ---------------------------------------------------------------- block formats

static void write_team_line(FILE *f, const char *word, const flag_t *teams, int first,
                            int count);
static const char *geometric_keyword(int type);

static bool has_box_flags(int type)
{
    return type == OBJ_BOX || type == OBJ_PYRAMID || type == OBJ_MESHBOX || type == OBJ_MESHPYR;
}

static bool is_mesh(int type)
{
    return type == OBJ_MESHBOX || type == OBJ_MESHPYR;
}

// Position, size and rotation of a block that has none in its format.
static void write_placement(FILE *f, const map_object &o)
{
    write_field(f, o, TOK_POSITION, "position", o.pos, 3, 0);
    if (o.type == OBJ_WORLD) {
        write_field(f, o, TOK_SIZE, "size", &o.world_size, 1, 0);
    } else {
        write_field(f, o, TOK_SIZE, "size", o.size, 3, 10);
    }
    write_field(f, o, TOK_ROTATION, "rotation", &o.rot, 1, 0);
}

// Every field the reader stores that the block's format leaves out, in the
// reader's keyword form.
static void write_extra_fields(FILE *f, const map_object &o)
{
    const int t = o.type;
    if (!geometric_keyword(t))
        write_placement(f, o);
    float spin[4] = {o.spin[0], o.spin[1], o.spin[2], o.spin_angle};
    write_field(f, o, TOK_SPIN, "spin", spin, 4, 0);
    write_field(f, o, TOK_SHIFT, "shift", o.shift, 3, 0);
    write_field(f, o, TOK_SHEAR, "shear", o.shear, 3, 0);
    write_field(f, o, TOK_SCALE, "scale", o.scale, 3, 0);
    if (t != OBJ_PHYSICS) {
        if (o.has_linear)
            write_numbers(f, "linear", o.linear, 3);
        if (o.has_angular)
            write_numbers(f, "angular", o.angular, 3);
        if (o.has_slide)
            write_numbers(f, "slide", &o.slide, 1);
        write_text_line(f, o.has_death, "death", o.death);
    }
    if (t != OBJ_TELEPORTER)
        write_field(f, o, TOK_BORDER, "border", &o.border, 1, 0);
    write_field(f, o, TOK_FLAGHEIGHT, "flagheight", &o.flagheight, 1, 0);
    if (t != OBJ_LINK) {
        if (read_keyword(o, TOK_FROM) || o.from != 0)
            write_link_end(f, "from", o.from, o.from_text, o.from_text_value);
        if (read_keyword(o, TOK_TO) || o.to != 0)
            write_link_end(f, "to", o.to, o.to_text, o.to_text_value);
    }
    write_int_field(f, o, TOK_DIVISIONS, "divisions", o.divisions);
    write_int_field(f, o, TOK_RATIO, "ratio", o.ratio);
    write_int_field(f, o, TOK_ANGLE, "angle", o.angle);
    if (!has_box_flags(t)) {
        write_flag_line(f, o.drivethrough, "drivethrough");
        write_flag_line(f, o.shootthrough, "shootthrough");
        write_flag_line(f, o.passable, "passable");
        write_flag_line(f, o.flipz, "flipz");
    }
    write_flag_line(f, o.smoothbounce, "smoothbounce");
    write_flag_line(f, o.flatshading, "flatshading");
    if (!is_mesh(t)) {
        write_text_line(f, o.has_phydrv, "phydrv", o.phydrv);
        write_text_line(f, o.has_matref, "matref", o.matref);
    }
    if (t != OBJ_ZONE) {
        write_text_line(f, o.has_zoneflag, "zoneflag", o.zoneflag);
        write_text_line(f, o.has_flag, "flag", o.flag);
        if (o.has_team)
            write_team_line(f, "team", o.team, 0, 5);
        if (o.has_safety)
            write_team_line(f, "safety", o.safety, 1, 4);
    }
    write_text_line(f, o.has_oncap, "oncap", o.oncap);
}

// Option lines in a block that is not an options block. Their "options" line
// goes last, since the line that ends the options ends the block as well.
static void write_inner_options(FILE *f, const map_object &o)
{
    if (o.type == OBJ_OPTIONS)
        return;
    int slots = std::min({g.n_options, MAX_OPTIONS, int(o.option.size())});
    bool any = false;
    for (int n = 0; n < slots; n++)
        any = any || o.has_option[n];
    if (!any)
        return;
    out(f, "options\n");
    for (int n = 0; n < slots; n++)
        if (o.has_option[n])
            out(f, "%s\n", o.option[n].c_str());
}

// What a block holds beyond its format: the fields it leaves out, then the
// kept lines and comments in their order, then options; "end" follows.
static void write_kept(FILE *f, const map_object &o)
{
    write_extra_fields(f, o);
    write_lines(f, o.kept);
    write_inner_options(f, o);
}

static void write_end(FILE *f)
{
    out(f, "end\n");
    out(f, "\n\n");
}

// The keyword line: the keyword and what followed it on its line.
static void write_block_line(FILE *f, const char *keyword, const map_object &o)
{
    out(f, "%s%s\n", keyword, o.block_rest.c_str());
}

static void write_name(FILE *f, const map_object &o)
{
    if (o.name_from_map)
        out(f, "name %s\n", o.name.c_str());
}

// Option slots count over the whole map; each options object writes the
// slots it holds.
static void write_options(FILE *f, const map_object &o)
{
    write_block_line(f, "options", o);
    int slots = std::min({g.n_options, MAX_OPTIONS, int(o.option.size())});
    for (int n = 0; n < slots; n++)
        if (o.has_option[n])
            out(f, "%s\n", o.option[n].c_str());
    write_end(f);
}

static void write_world(FILE *f, const map_object &o)
{
    write_block_line(f, "world", o);
    write_name(f, o);
    write_kept(f, o);
    write_end(f);
}

static void write_physics(FILE *f, const map_object &o)
{
    write_block_line(f, "physics", o);
    write_name(f, o);
    if (o.has_linear)
        out(f, "linear %.2f %.2f %.2f\n", o.linear[0], o.linear[1], o.linear[2]);
    if (o.has_angular)
        out(f, "angular %.2f %.2f %.2f\n", o.angular[0], o.angular[1], o.angular[2]);
    if (o.has_slide)
        out(f, "slide %.2f\n", o.slide);
    if (o.has_death)
        out(f, "death %s\n", o.death.c_str());
    write_kept(f, o);
    write_end(f);
}

static void write_link(FILE *f, const map_object &o)
{
    write_block_line(f, "link", o);
    write_name(f, o);
    write_link_end(f, "from", o.from, o.from_text, o.from_text_value);
    write_link_end(f, "to", o.to, o.to_text, o.to_text_value);
    write_kept(f, o);
    write_end(f);
}

static void write_box_flags(FILE *f, const map_object &o)
{
    if (o.drivethrough)
        out(f, "drivethrough\n");
    if (o.shootthrough)
        out(f, "shootthrough\n");
    if (o.passable)
        out(f, "passable\n");
    if (o.flipz)
        out(f, "flipz\n");
}

static void write_mesh_lines(FILE *f, const map_object &o)
{
    if (o.has_phydrv)
        out(f, "phydrv %s\n", o.phydrv.c_str());
    if (o.has_matref)
        out(f, "matref %s\n", o.matref.c_str());
    write_box_flags(f, o);
}

// "team 1 3" or "safety 2": the word, then each set team's number.
static void write_team_line(FILE *f, const char *word, const flag_t *teams, int first,
                            int count)
{
    out(f, "%s", word);
    for (int k = 0; k < count; k++)
        if (teams[k])
            out(f, " %i", first + k);
    out(f, "\n");
}

static void write_zone_lines(FILE *f, const map_object &o)
{
    if (o.has_zoneflag)
        out(f, "zoneflag %s\n", o.zoneflag.c_str());
    if (o.has_flag)
        out(f, "flag %s\n", o.flag.c_str());
    if (o.has_team)
        write_team_line(f, "team", o.team, 0, 5);
    if (o.has_safety)
        write_team_line(f, "safety", o.safety, 1, 4);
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

// A teleporter named on its block line keeps the name there; an edited name
// is written there too.
static void write_geometric_line(FILE *f, const map_object &o)
{
    const char *keyword = geometric_keyword(o.type);
    if (o.type != OBJ_TELEPORTER || !o.name_on_block) {
        write_block_line(f, keyword, o);
        write_name(f, o);
    } else if (!o.name_from_map || o.name.empty()) {
        out(f, "%s\n", keyword);
        write_name(f, o);
    } else if (o.block_rest.size() > 1 && o.block_rest.compare(1, std::string::npos, o.name) == 0) {
        write_block_line(f, keyword, o);
    } else {
        out(f, "%s %s\n", keyword, o.name.c_str());
    }
}

static void write_geometric(FILE *f, const map_object &o)
{
    write_geometric_line(f, o);
    out(f, "position %.2f %.2f %.2f\n", o.pos[0], o.pos[1], o.pos[2]);
    out(f, "size %.2f %.2f %.2f\n", o.size[0], o.size[1], o.size[2]);
    out(f, "rotation %.2f\n", o.rot);
    switch (o.type) {
    case OBJ_BASE: out(f, "color %i\n", o.base_color); break;
    case OBJ_BOX:
    case OBJ_PYRAMID: write_box_flags(f, o); break;
    case OBJ_MESHBOX:
    case OBJ_MESHPYR: write_mesh_lines(f, o); break;
    case OBJ_TELEPORTER: out(f, "border %.2f\n", o.border); break;
    case OBJ_ZONE: write_zone_lines(f, o); break;
    }
    write_kept(f, o);
    write_end(f);
}

// A block of a type the editor does not model, as the map had it.
static void write_kept_block(FILE *f, const map_object &o)
{
    write_lines(f, o.block_lines);
    out(f, "\n\n");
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

static void write_object(FILE *f, const map_object &o)
{
    write_lines(f, o.lead);
    if (type_list_text(o.type)[0] == '(') {
        write_kept_block(f, o);
        return;
    }
    switch (o.type) {
    case OBJ_OPTIONS: write_options(f, o); break;
    case OBJ_WORLD: write_world(f, o); break;
    case OBJ_PHYSICS: write_physics(f, o); break;
    case OBJ_LINK: write_link(f, o); break;
    default: write_geometric(f, o); break;
    }
}

static bool written_in(int i, int pass)
{
    return objs[i] && !objs[i]->deleted && pass_of(*objs[i]) == pass;
}

// The top-level lines kept before slot (all that are left when slot is past
// the last object), from text on; the index after them. gap tells whether a
// blank line is still owed between the last of them and what follows.
static size_t write_top_texts(FILE *f, size_t text, int slot, bool &gap)
{
    const std::vector<kept_text> &texts = g.kept_texts;
    for (; text < texts.size() && texts[text].slot <= slot; text++) {
        out(f, "%s\n", texts[text].line.c_str());
        if (texts[text].blank_after)
            out(f, "\n");
        gap = !texts[text].blank_after;
    }
    return text;
}

// A blank line sets the kept top-level lines apart from the block after them.
static void close_gap(FILE *f, bool &gap)
{
    if (gap)
        out(f, "\n");
    gap = false;
}

static void write_blocks(FILE *f)
{
    int last = std::min(g.last, MAX_OBJECTS - 1);
    size_t text = 0;
    bool gap = false;
    for (int i = 0; i <= last; i++) {
        text = write_top_texts(f, text, i, gap);
        if (written_in(i, 1)) {
            close_gap(f, gap);
            write_object(f, *objs[i]);
        }
    }
    write_top_texts(f, text, MAX_OBJECTS, gap);
    close_gap(f, gap);
    for (int pass = 2; pass <= 3; pass++)
        for (int i = 0; i <= last; i++)
            if (written_in(i, pass))
                write_object(f, *objs[i]);
    write_lines(f, g.trailing_comments);
}

// ---------------------------------------------------------------- the file

static std::string folder_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string base_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces: path itself or, when path is a symbolic link, the
// file it leads to, so the link stays a link. False for a loop of links.
static bool resolve_target(const std::string &path, std::string &target)
{
    target = path;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> link(st.st_size > 0 ? st.st_size + 1 : 4096);
        ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size())
            return false;
        std::string next(link.data(), n);
        target = next[0] == '/' ? next : folder_of(target) + "/" + next;
    }
    return false;
}

// An existing target must be a plain file we may write: a save never puts a
// file in place of a folder or a device.
static bool may_replace(const std::string &target)
{
    if (base_of(target).empty())
        return false;
    struct stat st;
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && access(target.c_str(), W_OK) == 0;
}

static mode_t current_umask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A replaced map keeps its owner and mode; a new one gets the usual mode of a
// new file (mkstemp makes it private).
static void give_mode(int fd, const std::string &target)
{
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only the owner may be kept; the saving user owning it is fine.
        }
        fchmod(fd, st.st_mode & 07777);
    } else {
        fchmod(fd, 0666 & ~current_umask());
    }
}

// Makes the temporary file beside target that the map is written to.
static FILE *open_temp(const std::string &target, std::string &temp)
{
    // Cut a long name so that the temporary name stays within a file name's limit.
    std::string pattern = folder_of(target) + "/." + base_of(target).substr(0, 200) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0)
        return nullptr;
    temp = name.data();
    give_mode(fd, target);
    FILE *f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(temp.c_str());
    }
    return f;
}

// Everything written must be on the disk before the file may replace the map.
static void close_temp(FILE *f)
{
    if (fflush(f) != 0)
        note_error();
    if (fsync(fileno(f)) != 0)
        note_error();
    if (fclose(f) != 0)
        note_error();
}

bool write_map(const std::string &path)
{
    std::string target, temp;
    FILE *f = nullptr;
    if (resolve_target(path, target) && may_replace(target))
        f = open_temp(target, temp);
    if (!f) {
        printf("failed to open file %s\n", path.c_str());
        return false;
    }
    write_error = 0;
    write_blocks(f);
    close_temp(f);
    if (!write_error && rename(temp.c_str(), target.c_str()) != 0)
        note_error();
    if (write_error) {
        unlink(temp.c_str());
        printf("failed to write file %s: %s\n", path.c_str(), strerror(write_error));
        return false;
    }
    printf("saved\n");
    return true;
}
