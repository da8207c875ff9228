// Saving: every live object in its block format, in three passes, written to a
// temporary file beside the map that replaces it only once it is complete.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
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

// ---------------------------------------------------------------- block formats

static void write_end(FILE *f)
{
    out(f, "end\n");
    out(f, "\n\n");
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
    out(f, "options\n");
    int slots = std::min({g.n_options, MAX_OPTIONS, int(o.option.size())});
    for (int n = 0; n < slots; n++)
        if (o.has_option[n])
            out(f, "%s\n", o.option[n].c_str());
    write_end(f);
}

static void write_world(FILE *f, const map_object &o)
{
    out(f, "world\n");
    write_name(f, o);
    write_end(f);
}

static void write_physics(FILE *f, const map_object &o)
{
    out(f, "physics\n");
    write_name(f, o);
    if (o.has_linear)
        out(f, "linear %.2f %.2f %.2f\n", o.linear[0], o.linear[1], o.linear[2]);
    if (o.has_angular)
        out(f, "angular %.2f %.2f %.2f\n", o.angular[0], o.angular[1], o.angular[2]);
    if (o.has_slide)
        out(f, "slide %.2f\n", o.slide);
    if (o.has_death)
        out(f, "death %s\n", o.death.c_str());
    write_end(f);
}

static void write_link(FILE *f, const map_object &o)
{
    out(f, "link\n");
    write_name(f, o);
    out(f, "from %i\n", o.from);
    out(f, "to %i\n", o.to);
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

static void write_geometric(FILE *f, const map_object &o)
{
    out(f, "%s\n", geometric_keyword(o.type));
    write_name(f, o);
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
    write_end(f);
}

// ---------------------------------------------------------------- passes

// Options, world and physics first, then the geometric blocks, links last, so
// a link follows the teleporters it names. 0 for types that are never saved.
static int pass_of(int type)
{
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
    switch (o.type) {
    case OBJ_OPTIONS: write_options(f, o); break;
    case OBJ_WORLD: write_world(f, o); break;
    case OBJ_PHYSICS: write_physics(f, o); break;
    case OBJ_LINK: write_link(f, o); break;
    default: write_geometric(f, o); break;
    }
}

static void write_blocks(FILE *f)
{
    int last = std::min(g.last, MAX_OBJECTS - 1);
    for (int pass = 1; pass <= 3; pass++)
        for (int i = 0; i <= last; i++)
            if (objs[i] && !objs[i]->deleted && pass_of(objs[i]->type) == pass)
                write_object(f, *objs[i]);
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
