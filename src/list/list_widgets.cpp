// The Object List's widgets.
#include "list/list_widgets.h"

list_widgets listbox;
