// The map check of the command line: the problems of map files, found
// without a display. The line scan finds what the text gets wrong; the
// objects that the program's own reader makes of the same file show what
// the map gets wrong: links to teleporter faces that do not exist, objects
// outside the world, names given twice where they must be unique.
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "world/block_fields.h"
#include "world/check.h"
#include "world/check_scan.h"
#include "world/keyword_codes.h"
#include "world/world.h"

namespace {

std::string trimmed(const std::string &s)
{
    size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos)
        return "";
    size_t to = s.find_last_not_of(" \t");
    return s.substr(from, to - from + 1);
}

std::string number_text(float v)
{
    char text[32];
    snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// The objects of a document, in slot order.
std::vector<const map_object *> read_objects(const map_document &d)
{
    std::vector<const map_object *> found;
    for (int i = 0; i <= d.last; i++)
        if (d.objs[size_t(i)] && !d.objs[size_t(i)]->deleted)
            found.push_back(d.objs[size_t(i)].get());
    return found;
}

std::vector<const map_object *> of_type(const std::vector<const map_object *> &all, int type)
{
    std::vector<const map_object *> found;
    for (const map_object *o : all)
        if (o->type == type)
            found.push_back(o);
    return found;
}

// The line of o's property line with keyword, as the scan saw it; the line
// of o's block keyword when the scan has none.
int line_of(const map_scan &scan, const map_object &o, const char *keyword)
{
    auto at = std::lower_bound(scan.blocks.begin(), scan.blocks.end(), o.line,
                               [](const scanned_block &b, int line) { return b.line < line; });
    if (at == scan.blocks.end() || at->line != o.line)
        return o.line;
    return property_line(*at, keyword);
}

const char *severity_word(problem_severity severity)
{
    return severity == PROBLEM_ERROR ? "error" : "warning";
}

// ---------------------------------------------------------------- links

struct teleporter_names {
    int count = 0;                // the teleporters, named or not
    std::set<std::string> exact;  // their names
};

// The teleporters of the text, and those of the map around it.
teleporter_names names_of(const std::vector<const map_object *> &teleporters, const map_context *around)
{
    teleporter_names names;
    names.count = int(teleporters.size());
    for (const map_object *t : teleporters)
        if (t->name_from_map)
            names.exact.insert(without_comment(t->name));
    if (around) {
        names.count += around->teleporters;
        names.exact.insert(around->teleporter_names.begin(), around->teleporter_names.end());
    }
    return names;
}

// What is wrong with one end of a link, "" when it names a face that exists.
// Face 2k is the front and 2k + 1 the back of the teleporter with tele_num
// k + 1; tele_num counts the teleporters in file order. A name end is
// "name:f", "name:b" or "name:*", and the name may hold the wildcards * and ?.
std::string link_end_problem(int value, const std::string &text, const teleporter_names &names)
{
    int n = names.count;
    if (text.empty()) {
        if (value >= 0 && value / 2 < n)
            return "";
        std::string faces = n == 0 ? "the map has no teleporter"
                            : "the map has " + std::to_string(n) +
                                  (n == 1 ? " teleporter: faces 0 and 1"
                                          : " teleporters: faces 0 to " + std::to_string(2 * n - 1));
        return "no teleporter face " + std::to_string(value) + " (" + faces + ")";
    }
    link_end_name end = read_link_end_name(text);
    const std::string &name = end.name;
    if (!end.face_known)
        return "'" + end.face + "' is no teleporter face: f, b or *";
    // A name with a slash reaches a teleporter that a group places: not in objs.
    if (name.find('/') != std::string::npos || names.exact.count(name))
        return "";
    if (name.find_first_of("*?[") != std::string::npos)
        for (const std::string &t : names.exact)
            if (fnmatch(name.c_str(), t.c_str(), 0) == 0)
                return "";
    return "no teleporter is named '" + name + "'";
}

void check_link_end(const map_scan &scan, const map_object &link, const char *keyword,
                    int code, int value, const std::string &text,
                    const teleporter_names &names, std::vector<map_problem> &out)
{
    if (!read_keyword(link, code))
        return;
    std::string problem = link_end_problem(value, text, names);
    if (problem.empty())
        return;
    std::string shown = text.empty() ? std::to_string(value) : "'" + without_comment(text) + "'";
    out.push_back({line_of(scan, link, keyword), PROBLEM_WARNING,
                   std::string("link ") + keyword + " " + shown + ": " + problem});
}

void check_links(const map_scan &scan, const std::vector<const map_object *> &all,
                 const map_context *around, std::vector<map_problem> &out)
{
    teleporter_names names = names_of(of_type(all, OBJ_TELEPORTER), around);
    for (const map_object *l : of_type(all, OBJ_LINK)) {
        check_link_end(scan, *l, "from", TOK_FROM, l->from, l->from_text, names, out);
        check_link_end(scan, *l, "to", TOK_TO, l->to, l->to_text, names, out);
    }
}

// ---------------------------------------------------------------- the world

// The world is drawn as the square from -size to size in x and y: an object
// whose position lies beyond it is outside.
void check_world_extent(const map_scan &scan, const map_document &d,
                        const std::vector<const map_object *> &all, std::vector<map_problem> &out)
{
    float w = float(d.world_size);
    if (w <= 0)
        return;
    for (const map_object *o : all) {
        const char *word = geometric_keyword(o->type);
        if (!word || !read_keyword(*o, TOK_POSITION))
            continue;
        if (std::fabs(o->pos[0]) <= w && std::fabs(o->pos[1]) <= w)
            continue;
        std::string what = word;
        if (o->name_from_map && !trimmed(o->name).empty())
            what += " '" + trimmed(o->name) + "'";
        out.push_back({line_of(scan, *o, "position"), PROBLEM_WARNING,
                       what + " at " + number_text(o->pos[0]) + " " + number_text(o->pos[1]) +
                           " " + number_text(o->pos[2]) + " lies outside the world (size " +
                           std::to_string(d.world_size) + ")"});
    }
}

// ---------------------------------------------------------------- names

struct named {
    std::string name;
    int line;
};

// Reports every name of the list given before, in file order.
void check_unique(const char *what, std::vector<named> names, std::vector<map_problem> &out)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const named &a, const named &b) { return a.line < b.line; });
    std::map<std::string, int> first;
    for (const named &n : names) {
        if (n.name.empty())
            continue;
        auto [at, fresh] = first.emplace(n.name, n.line);
        if (!fresh)
            out.push_back({n.line, PROBLEM_WARNING, std::string(what) + " name '" + n.name +
                                       "' given twice (first at line " +
                                       std::to_string(at->second) + ")"});
    }
}

std::vector<named> object_names(const map_scan &scan, const std::vector<const map_object *> &all,
                                int type)
{
    std::vector<named> names;
    for (const map_object *o : of_type(all, type))
        if (o->name_from_map)
            names.push_back({without_comment(o->name), line_of(scan, *o, "name")});
    return names;
}

// The blocks the editor keeps as written are named in the scan only.
std::vector<named> block_names(const map_scan &scan, const char *keyword)
{
    std::vector<named> names;
    for (const scanned_block &b : scan.blocks)
        if (b.keyword == keyword)
            names.push_back({b.name, b.name_line});
    return names;
}

// Names that others refer to: links name teleporters, phydrv physics
// drivers, groups defines, matref materials, dyncol and texmat the colours
// and texture matrices.
void check_names(const map_scan &scan, const std::vector<const map_object *> &all,
                 std::vector<map_problem> &out)
{
    check_unique("teleporter", object_names(scan, all, OBJ_TELEPORTER), out);
    check_unique("physics", object_names(scan, all, OBJ_PHYSICS), out);
    for (const char *keyword : {"define", "material", "dynamiccolor", "texturematrix"})
        check_unique(keyword, block_names(scan, keyword), out);
}

std::vector<map_problem> check_objects_in(const map_document &d, const map_scan &scan,
                                          const map_context *around)
{
    std::vector<map_problem> out;
    std::vector<const map_object *> all = read_objects(d);
    check_links(scan, all, around, out);
    check_world_extent(scan, d, all, out);
    check_names(scan, all, out);
    return out;
}

// The names the map around a text defines, as known before its first line.
name_table names_around(const map_context &around)
{
    name_table known;
    // No line of the text defines them.
    const int BEFORE_THE_TEXT = -1;
    for (const std::string &n : around.materials)
        known.lines[MATERIAL_NAME].emplace(n, BEFORE_THE_TEXT);
    for (const std::string &n : around.physics)
        known.lines[PHYSICS_NAME].emplace(n, BEFORE_THE_TEXT);
    for (const std::string &n : around.defines)
        known.lines[DEFINE_NAME].emplace(n, BEFORE_THE_TEXT);
    return known;
}

std::vector<map_problem> check_text(const map_document &d, const std::string &folder,
                                    std::vector<int> *block_lines, const map_context *around)
{
    name_table known;
    include_context context{folder, {}};
    if (around) {
        known = names_around(*around);
        context.known = &known;
    }
    map_scan scan = scan_file_text(d.text ? *d.text : std::string(), context).scan;
    if (block_lines)
        for (const scanned_block &b : scan.blocks)
            block_lines->push_back(b.line);
    std::vector<map_problem> problems = scan.problems;
    for (map_problem &p : check_objects_in(d, scan, around))
        problems.push_back(std::move(p));
    // The problems of an included file stand where its include line does.
    auto place = [](const map_problem &p) { return p.include_line ? p.include_line : p.line; };
    std::stable_sort(problems.begin(), problems.end(),
                     [&place](const map_problem &a, const map_problem &b) { return place(a) < place(b); });
    return problems;
}

} // namespace

std::vector<map_problem> check_objects(const map_document &d, const map_scan &scan)
{
    return check_objects_in(d, scan, nullptr);
}

std::vector<map_problem> check_read_text(const map_document &d, const std::string &folder,
                                         std::vector<int> *block_lines)
{
    return check_text(d, folder, block_lines, nullptr);
}

std::vector<map_problem> check_text_in_map(const map_document &d, const std::string &folder,
                                           const map_context &context)
{
    return check_text(d, folder, nullptr, &context);
}

bool check_map_file(const std::string &path, std::vector<map_problem> &problems)
{
    map_document d;
    if (!read_map_into(d, path, false))
        return false;
    std::string refusal = map_refusal(*d.text);
    if (!refusal.empty()) {
        problems = {{1, PROBLEM_ERROR, "this is no map file: " + refusal}};
        return true;
    }
    problems = check_read_text(d, folder_of(path));
    return true;
}

int check_maps(const std::vector<std::string> &paths)
{
    int status = 0;
    for (const std::string &path : paths) {
        std::vector<map_problem> problems;
        if (!check_map_file(path, problems)) {
            fprintf(stderr, "wirestead: cannot read %s: %s\n", path.c_str(), strerror(errno));
            status = 2;
            continue;
        }
        for (const map_problem &p : problems)
            printf("%s:%i: %s: %s\n", p.file.empty() ? path.c_str() : p.file.c_str(), p.line,
                   severity_word(p.severity), p.message.c_str());
        if (!problems.empty() && status == 0)
            status = 1;
    }
    return status;
}
