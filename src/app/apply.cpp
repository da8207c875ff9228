// Apply: the fields of Object Edit back into the selected objects.
#include "app/app.h"
#include "app/commit.h"
#include "app/read_only.h"
#include "editor/editor.h"
#include "list/list.h"
#include "view/view.h"
#include "world/selection_set.h"

// The fields of Object Edit back into the selected object, as one undo step;
// committing it marks the map changed.
void cmd_apply()
{
    // Without an object there is nothing to write into and the list's message
    // tells the user so; once a map is loaded or made (even one without
    // objects) Apply first says that it ran.
    if (map_loaded())
        printf("Applyed Changes\n");
    if (!map_loaded() || !primary_exists()) {
        list_update(picked.primary);
        return;
    }
    // Fields never filled from the object would write their start values
    // (the bottom of each range) over every value it has.
    if (!edit_shows(picked.primary)) {
        printf("No object is shown in Object Edit: nothing to apply\n");
        return;
    }
    std::vector<int> chosen = selected_slots();
    object_change change;
    change.label = "Apply";
    change.slots = refuse_read_only(chosen);
    if (change.slots.empty()) {
        // The fields show the object again: what was typed is not its own.
        edit_show_selected();
        return;
    }
    // Of several objects, each takes only the fields the user changed and
    // keeps its own values in the others.
    bool several = chosen.size() > 1;
    change.edit = [&change, several](size_t k) {
        if (several)
            edit_read_changed(change.slots[k]);
        else
            edit_read(change.slots[k]);
        return true;
    };
    // What a kept block could not take is said once the selection is shown
    // again; the first reason stands for all.
    std::string refused = commit_change(change);
    if (!refused.empty())
        status_message(refused);
}
