// What the Object List asks of the application, given at start-up.
#include "list/list_app.h"

list_commands list_app;
