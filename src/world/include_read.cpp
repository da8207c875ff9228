// The files that a map's include lines name, read once the map itself is
// read: each file is read on its own by the same reader, and its objects go
// into the table right after the objects before its include line, marked
// with the file they came from. They are drawn and listed, and never written:
// the include line, kept as text, is what a save writes of them.
//
// Files are looked for as the check looks for them (find_included_file,
// from the outermost map's folder); a file already being read (a map that
// includes itself, a cycle) is not followed, nor one past the depth limit.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "world/check_scan.h"
#include "world/format.h"
#include "world/map_text.h"
#include "world/world.h"

namespace {

using object_list = std::vector<std::unique_ptr<map_object>>;

// What the reading of a map's includes carries from file to file.
struct include_reading {
    include_context context;  // the outermost map's folder, the files being read
    std::vector<std::string> warnings;
    int next_teleporter = 0;  // teleporters of included files are numbered from here on
};

// One file read on its own, as a document.
struct file_read {
    bool ok = false;
    int error = 0;
    map_document d;
};

// Whether line is an include line (its word in any case, as the check reads
// it), and the file it names.
bool include_line_file(std::string_view line, std::string &file)
{
    map_line m = split_map_line(line);
    if (lower_word(m.word) != "include")
        return false;
    size_t begin, end;
    stream_word(m.body, m.values_at, begin, end);
    file = std::string(m.body.substr(begin, end - begin));
    return true;
}

std::string base_name(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads path with the load's own reader, without a word on the console.
file_read read_alone(const std::string &path)
{
    file_read f;
    f.ok = read_map_into(f.d, path, false);
    f.error = errno;
    return f;
}

// The index of name among the map's included files, plus 1; 0 when the
// field has no room for another.
uint16_t file_index(const std::string &name)
{
    std::vector<std::string> &files = doc.included_files;
    auto at = std::find(files.begin(), files.end(), name);
    if (at != files.end())
        return uint16_t(at - files.begin() + 1);
    if (files.size() >= UINT16_MAX)
        return 0;
    files.push_back(name);
    return uint16_t(files.size());
}

void warn(include_reading &r, const std::string &includer, const std::string &name,
          const std::string &why)
{
    r.warnings.push_back(includer + ": include '" + name + "': " + why);
}

object_list with_includes(map_document &d, const std::string &includer, include_reading &r);

// Why the file found for an include line is not followed, "" when it is read.
std::string not_followed(const std::string &real, const include_reading &r)
{
    const std::vector<std::string> &open = r.context.open_files;
    if (std::find(open.begin(), open.end(), real) != open.end())
        return "the file is already being read (a file that includes itself, or a cycle of "
               "includes), so it is not read again";
    if (open.size() >= MAX_INCLUDE_DEPTH)
        return "more than " + std::to_string(MAX_INCLUDE_DEPTH) +
               " files deep; the includes below this one are not followed";
    return "";
}

// The objects of the file an include line in includer names, its own
// includes followed, each marked with the file it came from; none, with a
// warning, when the file cannot be found or read or is not followed.
object_list included_objects(const std::string &name, const std::string &includer,
                              include_reading &r)
{
    std::string found = name.empty() ? "" : find_included_file(name, r.context.map_folder);
    if (found.empty()) {
        warn(r, includer, name, name.empty() ? "the line names no file" : "no such file in the map's "
             "folder or the current folder; its objects are not shown");
        return {};
    }
    std::string real = real_path(found);
    std::string why = not_followed(real, r);
    uint16_t index = why.empty() ? file_index(name) : 0;
    if (why.empty() && index == 0)
        why = "too many included files; not read";
    if (!why.empty()) {
        warn(r, includer, name, why);
        return {};
    }
    file_read f = read_alone(found);
    if (!f.ok) {
        warn(r, includer, name, std::string("the file cannot be read: ") + strerror(f.error));
        return {};
    }
    for (const std::string &w : f.d.load_warnings)
        warn(r, includer, name, w);
    for (int i = 0; i <= f.d.last; i++) {
        map_object &o = *f.d.objs[size_t(i)];
        o.included = index;
        renumber_teleporters(o, r.next_teleporter);
    }
    r.next_teleporter += f.d.n_teleporters;
    r.context.open_files.push_back(real);
    object_list objects = with_includes(f.d, name, r);
    r.context.open_files.pop_back();
    return objects;
}

// Appends the objects of each include line among the top-level lines of
// text to objects.
void add_included(object_list &objects, std::string_view text, const std::string &includer,
                  include_reading &r)
{
    for_each_map_line(text, [&](int, std::string_view line) {
        std::string name;
        if (!include_line_file(line, name))
            return;
        object_list in = included_objects(name, includer, r);
        if (objects.size() + in.size() > size_t(MAX_OBJECTS)) {
            warn(r, includer, name, "the map cannot hold its objects as well; they are not shown");
            return;
        }
        for (std::unique_ptr<map_object> &o : in)
            objects.push_back(std::move(o));
    });
}

// The objects of the include lines of a define: the define's own blocks,
// listed after it, each knowing how far back its define stands.
void add_define_parts(object_list &objects, std::string_view define_text, const std::string &includer,
                      include_reading &r)
{
    size_t define = objects.size() - 1;
    std::string_view body = define_text.substr(std::min(define_text.size(), line_at(define_text, 0, 1).next()));
    object_list parts;
    add_included(parts, body, includer, r);
    for (std::unique_ptr<map_object> &part : parts) {
        // A part of a define in the included file stays that define's.
        if (part->define_back == 0)
            part->define_back = uint32_t(objects.size() - define);
        objects.push_back(std::move(part));
    }
}

// The objects of d with those of its include lines among them, each file's
// right after the objects before its include line; a define's after it.
object_list with_includes(map_document &d, const std::string &includer, include_reading &r)
{
    object_list objects;
    for (int i = 0; i <= d.last; i++) {
        std::unique_ptr<map_object> &o = d.objs[size_t(i)];
        if (!o)
            continue;
        add_included(objects, o->before.view(), includer, r);
        bool define = o->type == OBJ_DEFINE;
        objects.push_back(std::move(o));
        if (define)
            add_define_parts(objects, objects.back()->lines.view(), includer, r);
    }
    add_included(objects, d.tail.view(), includer, r);
    return objects;
}

} // namespace

void read_included_files(const std::string &map_path)
{
    include_reading r;
    r.context.map_folder = folder_of(map_path);
    r.context.open_files.push_back(real_path(map_path));
    r.next_teleporter = teleporter_numbers_in_use();
    object_list objects = with_includes(doc, base_name(map_path), r);
    doc.objs.clear();
    for (size_t i = 0; i < objects.size(); i++)
        doc.objs[i] = std::move(objects[i]);
    doc.last = doc.file_last = int(objects.size()) - 1;
    for (size_t k = 0; k < doc.included_files.size(); k++)
        printf("Included %s\n", doc.included_files[k].c_str());
    for (const std::string &w : r.warnings) {
        printf("%s\n", w.c_str());
        doc.load_warnings.push_back(w);
    }
}

std::string included_from(const map_object &o)
{
    size_t k = size_t(o.included);
    return k > 0 && k <= doc.included_files.size() ? doc.included_files[k - 1] : "";
}
