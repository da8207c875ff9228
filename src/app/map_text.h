// The map as text: the Map Text window, which shows and edits the lines of
// the selected objects, the text editor of the user's that edits them in a
// file of their own, and the map's own file watched for changes made by
// other programs. Each change taken is one undo step.
#pragma once

#include <string>
#include <vector>

#include "world/map_problem.h"
#include "world/object.h"

struct stat;

// ---------------------------------------------------------------- app/map_text_take.cpp

// What became of a text taken in the place of objects.
struct text_taken {
    bool taken = false;
    std::string reason;  // why it was not ("line 3 of the text: ...")
    std::vector<map_problem> problems;
    std::vector<int> slots;  // where its blocks went, in file order
};

// Takes text in the place of the objects of slots (in file order), which
// stood as shown (their blocks_text) when the text was taken from them, as
// one undo step named label: the records of its blocks replace them and
// are selected. Refused, with nothing changed, when those objects are gone
// or changed meanwhile, are read from included files, or the text would
// make the game refuse the map.
text_taken take_map_text(const std::string &text, const std::vector<int> &slots,
                         const std::string &shown, const char *label);
// "2 objects", "3 objects where 1 stood": what a text taken made.
std::string taken_note(const text_taken &t, size_t before);

// The folder of the map, where the files of include lines are looked for.
std::string map_text_folder();

// ---------------------------------------------------------------- app/map_text_window.cpp

// The Map Text window: shown or hidden (the key m, Map > Map Text); built
// the first time it is shown.
extern flag_t map_text_shown;
void map_text_window_key();
// The window's Apply (the button, Ctrl+Return in the window).
void map_text_apply();
// Text typed into the window and not applied is applied, or the user is
// asked whether to drop it (the selection is about to change).
void map_text_apply_typed();
// Another map is shown: what was typed for the last one is dropped.
void map_text_forget();

// ---------------------------------------------------------------- app/typing_undo.cpp

typedef struct _GtkTextBuffer GtkTextBuffer;

// Undo and redo of the typing in buffer, recorded from its insert and
// delete signals; the map's undo never hears of them.
void typing_undo_watch(GtkTextBuffer *buffer);
// The buffer shows a new text: nothing before it can be undone.
void typing_undo_forget();
// While the buffer is filled by the program, its changes are not typing.
void typing_undo_pause(bool paused);
bool typing_undo();
bool typing_redo();

// ---------------------------------------------------------------- app/outside_editor.cpp

// Map > Edit in Text Editor (Ctrl+E): the selected objects' text in a file
// of its own in a private folder (removed when the program ends), opened in
// the user's text editor: $VISUAL, else $EDITOR in a terminal, else the
// desktop's program for plain text. Each save of that file there is read
// back in the place of those objects, as one undo step.
void edit_in_text_editor();
// The folder, made the first time (mode 0700, under $XDG_RUNTIME_DIR or /tmp).
std::string outside_text_folder();
// Looks at the files being edited now (the watch does so every quarter of a
// second): each saved since is taken, or refused, and the status bar says so.
void outside_texts_look();
// Another map is shown: the texts being edited stand for none of its
// objects, and their saves are no longer taken.
void outside_texts_forget();
// The folder and its files removed (when the program ends).
void outside_texts_remove();

// ---------------------------------------------------------------- app/map_file_watch.cpp

// The map's own file is watched from the open or save of path on ("" for
// none): what it holds now is the map's. When another program saves it, a
// map without unsaved changes reads it again at once, as one undo step; one
// with unsaved changes asks first whether to take the file's text.
void map_file_follow(const std::string &path);
// Looks at the map's file now (the watch does so every half second).
void map_file_look();
// The text of the file at path, when it changed since seen (seen then
// becomes what it is now); false when it did not, or cannot be read now.
bool read_if_changed(const std::string &path, struct stat &seen, std::string &text);

// ---------------------------------------------------------------- app/map_reload.cpp

// The map's file, whose text is text now, read again in place of the map at
// hand as one undo step: the view, the undo history and the selection stay
// (each selected object found again by its place among the file's blocks).
// False, with the map as it was, for a text that is no map.
bool reload_map_text(const std::string &path, const std::string &text);
