// The map view's record.
#include "view/view_state.h"

view_state view;
