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

namespace {

// Deeper includes are not followed: a chain this long is a mistake the
// map's own check of each file shows better.
constexpr size_t MAX_INCLUDE_DEPTH = 16;

const char *kind_word(name_kind kind)
{
    return kind == MATERIAL_NAME ? "material" : "physics driver";
}

bool readable_file(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

// The file an include line names, "" when there is none. The game looks for
// it from the folder it was started in, and map makers start it from the
// map's folder: the check looks in the map's folder, then in the folder it
// runs in. An include inside an included file is looked for the same way,
// from the outermost map's folder.
std::string find_included_file(const std::string &name, const std::string &map_folder)
{
    if (name[0] == '/')
        return readable_file(name) ? name : "";
    for (const std::string &candidate : {map_folder + "/" + name, name})
        if (readable_file(candidate))
            return candidate;
    return "";
}

std::string real_path(const std::string &path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

// Every name that path defines, its own includes followed; none for a file
// already being scanned (an include cycle) or past the depth limit.
name_table names_defined_in(const std::string &path, include_context &context)
{
    std::string real = real_path(path);
    std::string text;
    if (context.open_files.size() >= MAX_INCLUDE_DEPTH ||
        std::find(context.open_files.begin(), context.open_files.end(), real) !=
            context.open_files.end() ||
        !read_whole_file(path, text))
        return {};
    context.open_files.push_back(real);
    name_table names = scan_file_text(text, context).defined;
    context.open_files.pop_back();
    return names;
}

} // namespace

void name_table::define(name_kind kind, const std::string &name, int line)
{
    lines[kind].emplace(name, line);
}

int name_table::line_of(name_kind kind, const std::string &name) const
{
    auto at = lines[kind].find(name);
    return at == lines[kind].end() ? 0 : at->second;
}

void reference_check::define(name_kind kind, const std::string &name, int line)
{
    defined_.define(kind, name, line);
}

void reference_check::refer(name_kind kind, const std::string &keyword, const std::string &name,
                            int line)
{
    if (!defined_.line_of(kind, name))
        unresolved_.push_back({kind, keyword, name, line});
}

void reference_check::include(const std::string &file, int line, std::vector<map_problem> &out)
{
    if (file.empty()) {
        out.push_back({line, PROBLEM_ERROR, "include names no file"});
        return;
    }
    std::string found = find_included_file(file, context_.map_folder);
    if (found.empty()) {
        out.push_back({line, PROBLEM_ERROR,
                       "include '" + file + "': no such file in the map's folder or the current folder"});
        return;
    }
    name_table names = names_defined_in(found, context_);
    for (int kind = 0; kind < NAME_KIND_COUNT; kind++)
        for (const auto &name : names.lines[kind])
            define(name_kind(kind), name.first, line);
}

void reference_check::finish(std::vector<map_problem> &out) const
{
    for (const reference &r : unresolved_) {
        std::string message = r.keyword + " '" + r.name + "' names no " + kind_word(r.kind) +
                              " defined above it";
        if (int below = defined_.line_of(r.kind, r.name))
            message += " (it is defined at line " + std::to_string(below) + ")";
        out.push_back({r.line, PROBLEM_WARNING, message});
    }
}
