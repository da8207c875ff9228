// The Object Edit window's widgets.
#include "editor/edit_widgets.h"

edit_widgets entrybox;
