// What the files of the map check share: the line scan (check_syntax.cpp)
// and the names it finds defined and used (check_references.cpp), which for
// an include line scans the included file in turn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "world/map_problem.h"

// The names that a matref, a phydrv or a group looks up.
enum name_kind { MATERIAL_NAME, PHYSICS_NAME, DEFINE_NAME, NAME_KIND_COUNT };

// For each kind, the names defined and the first line defining each.
struct name_table {
    std::map<std::string, int> lines[NAME_KIND_COUNT];
};

// Where the files that include lines name are looked for, and the files
// being scanned, outermost first, so that a cycle of includes ends.
struct include_context {
    std::string map_folder;
    std::vector<std::string> open_files;  // their real paths
    // The names a text placed in a map knows from the map around it, before
    // its first line; nullptr for a whole file.
    const name_table *known = nullptr;
};

// A matref, phydrv or group line naming a material, physics driver or
// define; file is the included file it stands in ("" for the map's own).
struct name_reference {
    name_kind kind;
    std::string keyword;  // as written
    std::string name;
    int line;
    std::string file = {};
    int include_line = 0;
};

// What a scan of one file found: its problems, its top-level blocks, every
// name it defines, its included files' names counted at their include line,
// and the defines its groups place, which may be defined anywhere.
struct file_scan {
    map_scan scan;
    name_table defined;
    std::vector<name_reference> groups;
};

// Deeper includes are not followed: a chain this long is a mistake the
// map's own check of each file shows better. The outermost map counts.
constexpr size_t MAX_INCLUDE_DEPTH = 16;

// The file an include line names, "" when there is none. The game looks for
// it from the folder it was started in, and map makers start it from the
// map's folder: look in the map's folder, then in the folder the program runs
// in. An include inside an included file is looked for the same way, from
// the outermost map's folder.
std::string find_included_file(const std::string &name, const std::string &map_folder);
// The path with its links and dots resolved, or path itself when it cannot be.
std::string real_path(const std::string &path);
// The folder path stands in ("." for a bare name), for the files its include
// lines name.
std::string folder_of(const std::string &path);

// Scans text, a file whose includes are looked for as context says.
file_scan scan_file_text(const std::string &text, include_context &context);

// The names a scan meets, top to bottom as the game reads them: a name is
// known from the line defining it on, and a reference to one not yet known
// is reported once the whole file is read, with the line defining it if any.
struct reference_check {
    name_table defined;
    std::vector<name_reference> unresolved;
    std::vector<name_reference> groups;  // every group's define, to look up at the end
};

void note_definition(reference_check &names, name_kind kind, const std::string &name, int line);
void note_reference(reference_check &names, const name_reference &reference);
// The file an include line at line names, as found; "" when it names none or
// none can be found, which is reported to out at line.
std::string find_include(const std::string &file, const include_context &context, int line,
                         std::vector<map_problem> &out);
// The scan of the file found for an include line at line: what the file
// defines counts as defined at line, and its problems are reported to out
// (its errors at line as well).
void note_included(reference_check &names, const std::string &file, const std::string &found,
                   const file_scan &included, int line, std::vector<map_problem> &out);
// The references to names not defined above them; with the whole map read
// (not for an included file alone), the groups that name no define.
void report_unresolved(const reference_check &names, bool whole_map, std::vector<map_problem> &out);

