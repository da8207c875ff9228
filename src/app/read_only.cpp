// The objects read from included files are shown, selected and copied, and
// changed only in their own files; locked objects are shown and selected from
// the list, and changed by nothing until unlocked: each command that changes
// objects (Apply, Delete, Cut, a drag, the nudge and turn keys) keeps to the
// map's own unlocked objects through here, and the status bar says what was
// left.
#include <set>

#include "app/app.h"
#include "view/view.h"
#include "world/include_read.h"
#include "world/visibility.h"

namespace {

bool read_only_at(int slot)
{
    return slot >= 0 && slot < MAX_OBJECTS && doc.objs[slot] && read_only(*doc.objs[slot]);
}

// "read from walls.map: it can be changed only in its own file", or for a
// set of which the map's own objects were changed, what was left of it.
std::string included_note(const std::set<std::string> &files, size_t left, bool some_changed)
{
    std::string from = files.size() == 1 ? *files.begin() : "included files";
    std::string own = files.size() == 1 ? "its own file" : "their own files";
    if (!some_changed)
        return "read from " + from + ": " + (left == 1 ? "it" : "they") + " can be changed only in " + own;
    return count_text(left, "object") + " read from " + from +
           " left as " + (left == 1 ? "it was" : "they were") + ": changed only in " + own;
}

// "locked: unlock it to change it", or for a set of which others were
// changed, how many were left.
std::string locked_note(size_t left, bool some_changed)
{
    const char *them = left == 1 ? "it" : "them";
    std::string unlock = std::string("unlock ") + them + " to change " + them;
    if (!some_changed)
        return "locked: " + unlock;
    return count_text(left, "locked object") + " left as " + (left == 1 ? "it was" : "they were") +
           ": " + unlock;
}

bool left_alone(int slot)
{
    return read_only_at(slot) || slot_locked(slot);
}

} // namespace

std::string read_only_left(const std::vector<int> &slots, std::vector<int> &own)
{
    std::set<std::string> files;
    size_t included = 0, locked = 0;
    own.clear();
    for (int i : slots) {
        if (read_only_at(i)) {
            files.insert(included_from(*doc.objs[i]));
            included++;
        } else if (slot_locked(i)) {
            locked++;
        } else {
            own.push_back(i);
        }
    }
    std::string note = included ? included_note(files, included, !own.empty()) : "";
    if (locked)
        note += (note.empty() ? "" : "; ") + locked_note(locked, !own.empty());
    return note;
}

void say_read_only(const std::string &note)
{
    if (note.empty())
        return;
    printf("%s\n", note.c_str());
    status_message(note);
}

std::vector<int> refuse_read_only(const std::vector<int> &slots)
{
    std::vector<int> own;
    say_read_only(read_only_left(slots, own));
    return own;
}

void refuse_read_only(std::vector<placed_object> &objects)
{
    std::vector<int> slots;
    for (const placed_object &b : objects)
        slots.push_back(b.slot);
    std::vector<int> own = refuse_read_only(slots);
    if (own.size() == objects.size())
        return;
    std::vector<placed_object> kept;
    for (placed_object &b : objects)
        if (!left_alone(b.slot))
            kept.push_back(std::move(b));
    objects.swap(kept);
}
