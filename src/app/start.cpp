// The start values of every record of the program, and the commands the
// windows run: the map view, the Object List and Object Edit call nothing of
// the application by name, and get here what their mouse, their rows and
// their buttons run.
#include "app/app.h"
#include "app/commit.h"
#include "app/hiding.h"
#include "app/map_text.h"
#include "app/placing_commands.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "editor/edit_widgets.h"
#include "editor/editor_app.h"
#include "list/list_app.h"
#include "list/list_widgets.h"
#include "view/view_app.h"
#include "view/view_state.h"
#include "world/state.h"

static void give_view_its_commands()
{
    view_app.map_shown = map_loaded;
    view_app.select_by_user = select_by_user;
    view_app.select_toggle = select_toggle;
    view_app.select_none = select_none;
    view_app.select_slots = select_slots;
    view_app.placeable_selected = placeable_selected;
    view_app.apply_typed_first = apply_typed_first;
    view_app.placeable_selection = placeable_selection;
    view_app.refuse_read_only = refuse_read_only;
    view_app.commit_placing = commit_placing_all;
    view_app.remembered_choice = remembered_choice;
    view_app.remember_choice = remember_choice;
}

static void give_list_its_commands()
{
    // What the user chooses in the list is shown, hidden or not.
    list_app.select_by_user = select_shown_by_user;
    list_app.select_slots = select_shown_slots;
}

static void give_editor_its_commands()
{
    editor_app.new_object = cmd_new_object;
    editor_app.delete_selected = cmd_delete;
    editor_app.duplicate = cmd_duplicate;
    editor_app.duplicate_x = cmd_duplicate_x;
    editor_app.duplicate_y = cmd_duplicate_y;
    editor_app.apply = cmd_apply;
    editor_app.undo = undo_step;
    editor_app.redo = redo_step;
    editor_app.can_undo = can_undo;
    editor_app.can_redo = can_redo;
}

void state_init()
{
    g = app_state();
    core_state_init();
    view = view_state();
    listbox = list_widgets();
    entrybox = edit_widgets();
    hiding_start();
    give_view_its_commands();
    give_list_its_commands();
    give_editor_its_commands();
    listen_to_map_file(map_file_follow);
}
