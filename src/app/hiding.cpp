// The commands that set objects aside: Hide Selected, Hide Others, Show All,
// the kinds of View > Show, Lock Selected, Unlock Selected and Unlock All,
// and the showing again of what the user chooses in the list or makes.
// Each changes only the marks of world/visibility.h; the selection loses
// what is hidden, the windows hear of it once, and the marks are kept for
// the map a moment later.
#include <gtk/gtk.h>

#include <algorithm>

#include "app/app.h"
#include "app/hiding.h"
#include "app/seen_file.h"
#include "app/showing.h"
#include "app/notice.h"
#include "app/selection.h"
#include "view/view_state.h"
#include "world/document.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

bool live(int i)
{
    return i >= 0 && i <= doc.last && i < MAX_OBJECTS && doc.objs[size_t(i)] &&
           !doc.objs[size_t(i)]->deleted;
}

// The selected objects that are set aside now leave the selection.
void drop_hidden_from_selection()
{
    std::vector<int> kept;
    bool dropped = false;
    for (int i : selected_slots()) {
        if (slot_set_aside(i))
            dropped = true;
        else
            kept.push_back(i);
    }
    if (!dropped)
        return;
    bool primary_kept = std::find(kept.begin(), kept.end(), picked.primary) != kept.end();
    select_slots(kept, primary_kept ? picked.primary : -1);
}

// The windows hear of what changed (slots, whose marks did), once, with the
// selection it leaves; and the marks are kept for the map.
void seen_changed(const std::vector<int> &slots)
{
    notice_begin();
    drop_hidden_from_selection();
    notice_seen(slots);
    notice_end();
    seen_keep_soon();
}

// Gives each of slots the mark or takes it away; the slots it changed.
std::vector<int> mark_all(const std::vector<int> &slots, uint8_t mark, bool on)
{
    std::vector<int> changed;
    for (int i : slots)
        if (set_mark(i, mark, on))
            changed.push_back(i);
    return changed;
}

void say(const char *done, const std::vector<int> &slots)
{
    printf("%s %s\n", done, count_text(slots.size(), "object").c_str());
}

// The marks of slots as a command leaves them: said on the console, heard
// by the windows.
void mark_command(const std::vector<int> &slots, uint8_t mark, bool on, const char *done)
{
    if (!map_loaded())
        return;
    std::vector<int> changed = mark_all(slots, mark, on);
    say(done, changed);
    seen_changed(changed);
}

} // namespace

void hiding_start()
{
    seen.toggle[KIND_ZONES] = &view.show_zones;
    seen.toggle[KIND_LINKS] = &view.show_links;
    seen_forget_map();
}

void hide_selected()
{
    mark_command(selected_slots(), MARK_HIDDEN, true, "Hid");
}

void hide_others()
{
    std::vector<int> others;
    for (int i = 0; i <= doc.last && i < MAX_OBJECTS; i++)
        if (live(i) && !drawn_selected(i))
            others.push_back(i);
    mark_command(others, MARK_HIDDEN, true, "Hid");
}

void show_all()
{
    if (!map_loaded())
        return;
    std::vector<int> changed = clear_marks(MARK_HIDDEN);
    // Zones and links stay as their display toggles z and l have them: links
    // start hidden, and their labels would cost every frame after.
    for (int k = 0; k < KIND_COUNT; k++)
        if (!seen.toggle[k])
            kind_flag(k) = 1;
    printf("Showing every object\n");
    seen_changed(changed);
}

void lock_selected()
{
    mark_command(selected_slots(), MARK_LOCKED, true, "Locked");
}

void unlock_selected()
{
    mark_command(selected_slots(), MARK_LOCKED, false, "Unlocked");
}

void unlock_all()
{
    if (!map_loaded())
        return;
    std::vector<int> changed = clear_marks(MARK_LOCKED);
    say("Unlocked", changed);
    seen_changed(changed);
}

void toggle_kind(int k)
{
    if (k < 0 || k >= KIND_COUNT)
        return;
    kind_flag(k) = kind_flag(k) ? 0 : 1;
    seen_changed({});
}

void select_shown_by_user(int slot)
{
    notice_begin();
    show_chosen({slot});
    select_by_user(slot);
    notice_end();
}

void select_shown_slots(const std::vector<int> &slots, int primary)
{
    notice_begin();
    show_chosen(slots);
    select_slots(slots, primary);
    notice_end();
}
