// The global records and their start values.
#include <clocale>

#include "wirestead.h"

app_state g;
view_state view;
edit_widgets entrybox;

void state_init()
{
    g = app_state();
    doc = map_document();
    view = view_state();
    entrybox = edit_widgets();
}

void use_c_numbers()
{
    setlocale(LC_NUMERIC, "C");
}
