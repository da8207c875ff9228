// The application's record and the start values of every record.
#include "app/app_state.h"

#include "editor/edit_widgets.h"
#include "list/list_widgets.h"
#include "view/view_state.h"
#include "world/state.h"

app_state g;

void state_init()
{
    g = app_state();
    core_state_init();
    view = view_state();
    listbox = list_widgets();
    entrybox = edit_widgets();
}
