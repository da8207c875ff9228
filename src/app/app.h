// What only the application's files (start-up, the command line, files and
// recovery, the commands) and their tests use.
#pragma once

#include "wirestead.h"

// "1 problem", "3 problems": n and word, the plural unless n is 1.
inline std::string count_text(size_t n, const std::string &word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// ---------------------------------------------------------------- app/command_line.cpp

// Reads the options, GTK's own among them, without opening a display.
// --help and --version print and end the program with status 0; an option
// that is not known or lacks its value ends it with status 2.
command_line read_command_line(int &argc, char **&argv);

// ---------------------------------------------------------------- app/file_chooser.cpp

// The parts the FileOpen and FileSave windows share: a "Browse..." button that
// fills entry from a file chooser, Return in entry pressing button, and a
// Cancel button.
GtkWidget *browse_button_new(GtkWidget *entry, bool saving);
void entry_presses(GtkWidget *entry, GtkWidget *button);

// A file chooser to open or save a map over parent: it shows every file,
// and map files (*.wsm) as the other choice.
GtkWidget *map_chooser_new(GtkWidget *parent, bool saving);
// The folder and file a chooser starts from: those of path.
void chooser_start_at(GtkWidget *chooser, const std::string &path, bool saving);

// Whether the file chooser of entry's Browse... has asked already whether to
// replace path.
bool replace_confirmed(GtkWidget *entry, const std::string &path);

// ---------------------------------------------------------------- app/file_open.cpp

void file_open_new();
// The FileOpen window, if it is open, closed: a map came from the File menu.
void file_open_close();
// A map of one box, as New Map makes it, in the empty table.
void make_new_map();
void on_open_clicked(GtkWidget *button, void *data);
void on_new_map_clicked(GtkWidget *button, void *data);

// ---------------------------------------------------------------- app/other_maps.cpp

// The map at path in place of the one at hand, once its unsaved changes are
// dealt with: undo cleared, the list, Object Edit and the view as a start
// leaves them, the title and the recovery copies the new map's. A map that
// cannot be read is told and leaves the one at hand as it was.
void open_map_in_place(const std::string &path);
// A map opened or saved joins the recent files that Open Recent lists.
void note_recent_map(const std::string &path);
// The save the user chose before another map came has been written: the
// other map comes now. A save called off (FileSave's Cancel) keeps the map.
void map_saved_for_other_map();
void other_map_called_off();

// ---------------------------------------------------------------- app/recovery.cpp

// Copies of unsaved work, written when q ends the program, in
// $XDG_DATA_HOME/wirestead/recovery/. The copy of /maps/harbour.wsm is
// harbour-<16 hex digits of the SHA-256 of the absolute path>.wsm.
std::string recovery_folder();
std::string recovery_path(const std::string &map);

// The file to read for map: its recovery copy when one newer than the map
// exists and the user takes it (from_copy then 1), else map itself.
std::string recovery_offer(const std::string &map, bool &from_copy);
void recovery_remove(const std::string &map);

// Removes copies older than 30 days.
void recovery_prune();

// ---------------------------------------------------------------- app/recovery_watch.cpp

// While the map holds changes, writes its recovery copy every two minutes
// (when something changed since the last), and on SIGTERM and SIGHUP before
// the program ends.
void recovery_watch_start();

// Returns once no copy is being written in the background.
void recovery_wait_for_copy();
// Another map comes: no copy of it is written yet.
void recovery_watch_forget();

// ---------------------------------------------------------------- app/save_window.cpp

void save_clicked(GtkWidget *button, void *data);
// The FileSave window, if it is open, closed: the map it was for is going.
void save_window_close();

// ---------------------------------------------------------------- app/state_tick.cpp

int state_tick(void *data);
// The start's load of g.fname: a map that cannot be read offers the FileOpen
// window again, or ends a start that named it on the command line.
void load_map();
// The map at path (its recovery copy when one is newer and the user takes
// it, from_copy then 1) read into doc with the files its include lines name;
// false, with doc as it was and the user told why, when it cannot be read.
bool read_map_into_doc(const std::string &path, bool &from_copy);
// The selection and the list rows of the map shown before go: the first
// object is selected, and the list has no rows yet.
void forget_shown_map();
// The map just read shown as the map of path, its first object selected and
// nothing done to it yet: the list, Object Edit, the title and the Problems
// window follow.
void show_map_read(const std::string &path, bool from_copy);

// ---------------------------------------------------------------- app/tool_window.cpp

// A warning dialog over the main window with text and a Close button; returns
// once the user has closed it.
void warning_dialog_run(const char *text);

// ---------------------------------------------------------------- app/window_layout.cpp

struct window_rect {
    int x, y, width, height;
};

// The place of the program's window name ("main", "edit", "list",
// "problems", "map-text") on a screen of screen_w x screen_h beside a main
// window of main_w x main_h; a name it does not know stands at the top left
// at its own size (width and height 0).
window_rect laid_out_place(const std::string &name, int screen_w, int screen_h, int main_w,
                           int main_h);
// r moved, and if need be made smaller, so that all of it lies on the screen.
window_rect fit_on_screen(window_rect r, int screen_w, int screen_h);
