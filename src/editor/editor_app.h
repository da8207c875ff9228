// What Object Edit's buttons and keys run, which the application gives it at
// start-up (state_init): the object commands, Apply, undo and redo, and
// whether there is a step to take back or to do again.
#pragma once

struct editor_commands {
    void (*new_object)() = nullptr;
    void (*delete_selected)() = nullptr;
    void (*duplicate)() = nullptr;
    void (*duplicate_x)() = nullptr;
    void (*duplicate_y)() = nullptr;
    void (*apply)() = nullptr;
    void (*undo)() = nullptr;
    void (*redo)() = nullptr;
    bool (*can_undo)() = nullptr;
    bool (*can_redo)() = nullptr;
};

extern editor_commands editor_app;
