// What Object Edit asks of the application, given at start-up.
#include "editor/editor_app.h"

editor_commands editor_app;
