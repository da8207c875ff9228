// The application's state record.
#include "app/app_state.h"

app_state g;
