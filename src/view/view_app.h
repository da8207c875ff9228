// What the map view asks of the application above it. The view knows what
// lies under the pointer and how a drag moves an object; what a click
// selects and how a placed object becomes a change of the map are the
// application's, which fills these in at start-up (state_init).
#pragma once

#include <vector>

#include "geom/placing.h"
#include "world/object.h"

struct view_commands {
    // Whether a map is loaded or made: before, no object is drawn or picked.
    bool (*map_shown)() = nullptr;
    // A click on an outline selects its object as the user's choice; a
    // Ctrl+click adds it to the selection or takes it out; a click on empty
    // space selects nothing; a rectangle selects the objects of slots.
    void (*select_by_user)(int slot) = nullptr;
    void (*select_toggle)(int slot) = nullptr;
    void (*select_none)() = nullptr;
    void (*select_slots)(const std::vector<int> &slots, int primary) = nullptr;
    // A drag that places the selection: the selected object a drag can place
    // (nullptr for none); the change typed into Object Edit and not applied,
    // applied first (true when there was one); the selected objects a move
    // takes along; those of included files left out, the status bar saying so;
    // and the placed objects committed as one undo step.
    map_object *(*placeable_selected)() = nullptr;
    bool (*apply_typed_first)() = nullptr;
    std::vector<placed_object> (*placeable_selection)() = nullptr;
    void (*refuse_read_only)(std::vector<placed_object> &objects) = nullptr;
    void (*commit_placing)(const std::vector<placed_object> &before, const char *label,
                           int run) = nullptr;
    // A choice of the user's kept between runs with the places of the
    // windows (the solid view's): as it was when the program last ended,
    // fallback the first time; and a new one kept.
    bool (*remembered_choice)(const char *group, const char *key, bool fallback) = nullptr;
    void (*remember_choice)(const char *group, const char *key, bool value) = nullptr;
};

extern view_commands view_app;
