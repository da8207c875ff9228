// The names of a map check: the materials and physics drivers a map defines
// and the matref and phydrv lines that use them, and the files its include
// lines name. The game reads a map top to bottom once, so a name is known
// only from the line defining it on; an included file is read where its
// include line stands, and what it defines is known from there on.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "world/check_scan.h"
#include "world/document.h"

namespace {

const char *kind_word(name_kind kind)
{
    return kind == MATERIAL_NAME ? "material" : kind == PHYSICS_NAME ? "physics driver" : "define";
}

bool readable_file(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

int line_defining(const name_table &table, name_kind kind, const std::string &name)
{
    auto at = table.lines[kind].find(name);
    return at == table.lines[kind].end() ? 0 : at->second;
}

// Every problem of an included file is reported at its own path and line;
// an error, which refuses the map that includes it, also at the include line.
void report_included(const std::string &file, const std::string &found, const map_scan &scan,
                     int line, std::vector<map_problem> &out)
{
    for (const map_problem &p : scan.problems)
        if (p.severity == PROBLEM_ERROR && p.file.empty())
            out.push_back({line, PROBLEM_ERROR,
                           "include '" + file + "': line " + std::to_string(p.line) + ": " + p.message});
    for (const map_problem &p : scan.problems) {
        map_problem own = p;
        if (own.file.empty())
            own.file = found;
        own.include_line = line;
        out.push_back(own);
    }
}

} // namespace

// Shared with the load, which reads the files the check scans.
std::string find_included_file(const std::string &name, const std::string &map_folder)
{
    if (name[0] == '/')
        return readable_file(name) ? name : "";
    for (const std::string &candidate : {map_folder == "." ? name : map_folder + "/" + name, name})
        if (readable_file(candidate))
            return candidate;
    return "";
}

std::string folder_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string real_path(const std::string &path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

void note_definition(reference_check &names, name_kind kind, const std::string &name, int line)
{
    names.defined.lines[kind].emplace(name, line);
}

void note_reference(reference_check &names, const name_reference &reference)
{
    if (!line_defining(names.defined, reference.kind, reference.name))
        names.unresolved.push_back(reference);
}

std::string find_include(const std::string &file, const include_context &context, int line,
                         std::vector<map_problem> &out)
{
    if (file.empty()) {
        out.push_back({line, PROBLEM_ERROR, "include names no file"});
        return "";
    }
    std::string found = find_included_file(file, context.map_folder);
    if (found.empty())
        out.push_back({line, PROBLEM_ERROR,
                       "include '" + file + "': no such file in the map's folder or the current folder"});
    return found;
}

void note_included(reference_check &names, const std::string &file, const std::string &found,
                   const file_scan &included, int line, std::vector<map_problem> &out)
{
    report_included(file, found, included.scan, line, out);
    for (int kind = 0; kind < NAME_KIND_COUNT; kind++)
        for (const auto &name : included.defined.lines[kind])
            note_definition(names, name_kind(kind), name.first, line);
    for (name_reference group : included.groups) {
        if (group.file.empty())
            group.file = found;
        group.include_line = line;
        names.groups.push_back(group);
    }
}

void report_unresolved(const reference_check &names, bool whole_map, std::vector<map_problem> &out)
{
    // A group finds its define wherever it stands; one found nowhere places
    // nothing, and the game says nothing of it.
    if (whole_map)
        for (const name_reference &g : names.groups)
            if (!line_defining(names.defined, DEFINE_NAME, g.name))
                out.push_back({g.line, PROBLEM_WARNING,
                               g.keyword + " '" + g.name + "' names no define: the game places nothing",
                               g.file, g.include_line});
    for (const name_reference &r : names.unresolved) {
        std::string message = r.keyword + " '" + r.name + "' names no " + kind_word(r.kind) +
                              " defined above it";
        if (int below = line_defining(names.defined, r.kind, r.name))
            message += " (it is defined at line " + std::to_string(below) + ")";
        out.push_back({r.line, PROBLEM_WARNING, message});
    }
}
