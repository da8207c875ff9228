// The core's records and their start values.
#include "world/state.h"

#include <clocale>

#include "geom/camera.h"
#include "world/document.h"
#include "world/selection_set.h"
#include "world/visibility.h"

void core_state_init()
{
    doc = map_document();
    camera = camera_state();
    picked = selection_set();
    visibility_reset();
}

void use_c_numbers()
{
    // Only the numeric category is set to the decimal point; the locale's other categories stay as
    // they were set.
    setlocale(LC_NUMERIC, "C");
}
