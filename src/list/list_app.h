// What the Object List asks of the application above it: the user's choice
// of rows becomes the selection through the application's own commands,
// which it fills in at start-up (state_init).
#pragma once

#include <vector>

struct list_commands {
    // One row chosen: its object, as the user's choice.
    void (*select_by_user)(int slot) = nullptr;
    // Several rows: their objects, primary the one the cursor is on.
    void (*select_slots)(const std::vector<int> &slots, int primary) = nullptr;
};

extern list_commands list_app;
