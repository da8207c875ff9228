// The map's file read again in place of the map at hand, as one undo step
// through the commit of every change: the objects alike at both ends stay
// in their slots, the view is not touched, and the selected objects are
// found again by their places among the file's blocks.
#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/commit.h"
#include "app/map_text.h"
#include "app/selection.h"
#include "list/list.h"
#include "view/view.h"
#include "world/document.h"
#include "world/include_read.h"
#include "world/reload_plan.h"
#include "world/selection_set.h"

namespace {

const size_t MANY_ROWS = 500;

// text read as the map at path, with the files its include lines name.
map_document read_with_includes(const std::string &path, const std::string &text)
{
    map_document shown = std::move(doc);
    doc = map_document();
    read_map_text(doc, text, false);
    read_included_files(path);
    map_document fresh = std::move(doc);
    doc = std::move(shown);
    // Given the texts the list gives the objects it shows, so that those
    // alike to the map's compare alike.
    for (int i = 0; i <= fresh.last; i++)
        if (fresh.objs[size_t(i)])
            prepare_record(*fresh.objs[size_t(i)]);
    return fresh;
}

// The places among the live objects, counted in slot order (the file's),
// of the selected ones and of the primary one (-1 for none).
struct selection_places {
    std::vector<int> places;
    int primary = -1;
};

selection_places places_of_selection()
{
    selection_places s;
    int place = 0;
    for (int i = 0; i <= doc.last; i++) {
        if (!doc.objs[size_t(i)] || doc.objs[size_t(i)]->deleted)
            continue;
        if (i == picked.primary)
            s.primary = place;
        if (is_picked(i) || i == picked.primary)
            s.places.push_back(place);
        place++;
    }
    return s;
}

void select_places(const selection_places &s)
{
    std::vector<int> slots;
    int primary = -1, place = 0;
    size_t next = 0;
    for (int i = 0; i <= doc.last && next < s.places.size(); i++) {
        if (!doc.objs[size_t(i)] || doc.objs[size_t(i)]->deleted)
            continue;
        if (place == s.places[next]) {
            slots.push_back(i);
            next++;
        }
        if (place == s.primary)
            primary = i;
        place++;
    }
    set_selection(slots, primary);
}

// The slots of the objects that stay but stand at other lines: undo puts
// their lines back with the frame.
std::vector<int> lines_kept_apart(const reload_plan &plan, const std::vector<int> &written)
{
    std::vector<int> out;
    for (const auto &line : plan.lines)
        if (std::find(written.begin(), written.end(), line.first) == written.end())
            out.push_back(line.first);
    return out;
}

}  // namespace

bool reload_map_text(const std::string &path, const std::string &text)
{
    std::string name = map_display_name();
    std::string refusal = map_refusal(text);
    if (!refusal.empty()) {
        std::string said = name + " on disk is no map file now (" + refusal + "): the map is kept as it is";
        printf("%s\n", said.c_str());
        status_message(said);
        return false;
    }
    map_document fresh = read_with_includes(path, text);
    selection_places selected = places_of_selection();
    reload_plan plan = plan_reload(doc, fresh);
    object_change change;
    change.label = "Reload";
    change.slots = splice_writes(doc, plan.splice, plan.records);
    change.rows_aside = change.slots.size() > MANY_ROWS;
    change.frame = true;
    change.frame_lines = lines_kept_apart(plan, change.slots);
    change.opens_at = plan.splice.insert_at;
    change.opens = splice_opens(plan.splice, plan.records.size());
    change.write = [&] { take_reload(doc, plan, fresh); };
    change.select = [&selected] { select_places(selected); };
    commit_change(change);
    // The map holds what its file holds again.
    map_saved(path);
    std::string said = name + " changed on disk: read again (" + count_text(change.slots.size(), "object") +
                       " changed; undo gives back the map as it was)";
    printf("%s\n", said.c_str());
    status_message(said);
    return true;
}
