// What the map view asks of the application, given at start-up.
#include "view/view_app.h"

view_commands view_app;
