// What the application's files share, and their tests: start-up, the command
// line, the main window with its menus and keys, the tool windows, files and
// recovery, the commands, undo, and the dialogs. The selection's commands
// and the one commit of every change have headers of their own
// (app/selection.h, app/commit.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "world/object.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventKey GdkEventKey;
typedef union _GdkEvent GdkEvent;
typedef struct _GtkRecentFilter GtkRecentFilter;

// ---------------------------------------------------------------- app/start.cpp

// Gives g and every other record of the program (the map, the camera, the
// selection, the view's, the list's and Object Edit's) their start values,
// and the windows the commands they run.
void state_init();

// ---------------------------------------------------------------- app/command_line.cpp

// What the command line asks for: the maps it names (after the options, or
// after "--") and whether to check them instead of opening the first.
struct command_line {
    flag_t check = 0;
    flag_t quiet = 0;  // the log of the work goes nowhere (--check still reports)
    std::vector<std::string> maps;
};

// Reads the options, GTK's own among them, without opening a display.
// --help and --version print and end the program with status 0; an option
// that is not known or lacks its value ends it with status 2.
command_line read_command_line(int &argc, char **&argv);

// ---------------------------------------------------------------- app/state_tick.cpp

// File > Quit: as closing the main window, asking first about unsaved changes.
void quit_asking();

int on_main_delete(GtkWidget *widget, GdkEvent *event, void *data);

int state_tick(void *data);
// The start's load of g.fname: a map that cannot be read offers the FileOpen
// window again, or ends a start that named it on the command line.
void load_map();

// ---------------------------------------------------------------- app/map_open.cpp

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

// ---------------------------------------------------------------- app/main_window.cpp

void main_window_new();

// ---------------------------------------------------------------- app/keys.cpp

int on_key_press(GtkWidget *widget, GdkEventKey *event, void *data);
// What a plain key does in the main window, for the menus that name it.
void main_window_key(unsigned key);

// ---------------------------------------------------------------- app/key_help.cpp

// One row of the key list that the usage text prints: the key or keys, and
// what they do.
struct key_help {
    const char *keys;
    const char *action;
};
// The keys the help's original text names, in its order.
extern const std::vector<key_help> main_window_keys;
// The keys added since, in groups by what they act on, each under its heading.
struct key_group {
    const char *heading;
    std::vector<key_help> rows;
};
extern const std::vector<key_group> added_key_groups;
// What the mouse does in the map view, as the key list says it.
extern const std::vector<key_help> main_window_mouse;

// ---------------------------------------------------------------- app/place_keys.cpp

// The keys that nudge and turn the selected object and set the grid and the
// turn step; true when key (with the modifiers of state) was one of them.
bool place_key(unsigned key, unsigned state);

// ---------------------------------------------------------------- app/help.cpp, app/menus.cpp

void show_help();
// The menu bar of window, whose accelerators it takes.
GtkWidget *menu_bar_new(GtkWidget *window);

// ---------------------------------------------------------------- app/tool_window.cpp

// The tool windows' keys: undo and redo only, every other key goes on to the
// widget with the focus.
int on_tool_key_press(GtkWidget *widget, GdkEventKey *event, void *data);

// A top-level window with its title, that may grow but not shrink.
GtkWidget *toplevel_new(const char *title);
// A tool window of 400 by 400 (less where the screen's layout has less room
// for it) whose closing by the window manager calls on_delete, which hides
// it, so that the window is built once a run.
GtkWidget *tool_window_new(const char *title, int (*on_delete)(GtkWidget *, GdkEvent *, void *));
// Shows a tool window with all it holds and marks it shown; the first time,
// it is placed (window_place).
void tool_window_show(GtkWidget *window, flag_t &shown);
// The Object Edit window and the Object List window, each built once a run
// (the list's once a map is there); later calls show them, the list with
// the rows listed since list_forget_rows.
void edit_window_new();
void list_window_new();

// A warning dialog over the main window with text and a Close button; returns
// once the user has closed it.
void warning_dialog_run(const char *text);

// ---------------------------------------------------------------- app/window_places.cpp

// Puts window where it stood when the program last ended (name is its key
// in windows.ini under the user's config folder), while the whole window
// still fits the screen there; else, and the first time, where the layout
// for the screen puts the window of that name (app/window_layout.cpp); and
// remembers where it goes. Called once the window holds what it shows, just
// before it is shown: what it holds is shown.
void window_place(GtkWidget *window, const char *name);
// A choice of the user's kept in the same file (key in group), as it was
// when the program last ended; fallback the first time.
bool remembered_choice(const char *group, const char *key, bool fallback);
void remember_choice(const char *group, const char *key, bool value);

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

// ---------------------------------------------------------------- app/dialogs.cpp

// Help > About.
void show_about();

// A message dialog over parent (the main window when nullptr) with a Close
// button; returns once the user has closed it.
void message_dialog_run(GtkWidget *parent, int type, const std::string &text);
void error_dialog_run(GtkWidget *parent, const std::string &text);
// A message dialog over the main window whose text scrolls, for a text that
// may be taller than the screen.
void long_message_run(int type, const std::string &text);
// What the system says of a map that could not be read or written.
std::string read_failure_reason(const std::string &path);
std::string write_failure_reason(const std::string &path, int err);
// After a load: one dialog listing doc.load_warnings, if there are any.
void load_warnings_show();
// "Save changes to harbour.wsm before closing?": Save, Close Without Saving, Cancel.
enum { CLOSE_SAVE = 1, CLOSE_DISCARD, CLOSE_CANCEL };
int ask_save_before_close();
// "A file named x.wsm already exists. Replace it?": true for Replace.
bool ask_replace_file(GtkWidget *parent, const std::string &path);

// "1 problem", "3 problems": n and word, the plural unless n is 1.
inline std::string count_text(size_t n, const std::string &word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// ---------------------------------------------------------------- app/commands.cpp, app/apply.cpp

// The commands of Object Edit's buttons, on the selected object.
void cmd_new_object();
void cmd_delete();
void cmd_duplicate();
void cmd_duplicate_x();
void cmd_duplicate_y();
// Object Edit's fields back into the selected object, as one undo step: the
// list row, the fields and the map follow.
void cmd_apply();

// ---------------------------------------------------------------- app/undo.cpp, app/undo_step.cpp

// Undo and redo without machinery: a step is the copies of every slot a user
// command changed, as it was before and after. A command's change
// (commit_change, app/commit.h) opens a step, notes each slot before it
// changes it, and commits; changes inside an open step land in the same step. Slots whose
// record did not change are left out, and a step that changed nothing is not
// kept. A new step drops the steps that were undone.
void undo_begin(const char *label);
// A step of a run: a step of the same run committed less than a second after
// the last one joins it, so that a key held or pressed again and again is
// undone at once. run names the key, never 0.
void undo_begin_run(const char *label, int run);
void undo_note(int slot);
// The open step changes the document's frame too (world/block_splice.h),
// and the lines of the objects in line_slots: noted as they are before it.
void undo_note_frame(const std::vector<int> &line_slots);
// The open step moved the objects from slot at on up by by slots.
void undo_note_slots_moved(int at, int by);
void undo_commit();
// Takes back the last step, or does again the last one taken back; the list,
// the editor, the map and the title follow, and a line says which step it was.
void undo_step();
void redo_step();
bool can_undo();
bool can_redo();
// Forgets every step: a map just loaded or made.
void undo_clear();
// The state the map is in: the number of the last step done, 0 for none.
long undo_state();
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; 1 when event was one of these.
int undo_key(GdkEventKey *event);

// ---------------------------------------------------------------- app/unsaved.cpp

// Whether the map differs from its file, and the main window's title that
// says so ("*harbour.wsm - Wirestead"). From the first open the title follows
// every step done, undone or redone (the change notice); undoing back to the
// saved state clears the mark.
void map_opened(const std::string &path);  // "" for a new map not yet saved
void map_saved(const std::string &path);
void map_mark_unsaved();  // read from a recovery copy: not what its file holds
bool map_modified();
// "harbour.wsm", "Untitled" for a new map not yet saved.
std::string map_display_name();
// The path the map stands for: its file, or the one a new map will be saved to.
std::string map_path();
std::string window_title();
// Listener hears of the file the map holds what it holds of, after each
// open and save ("" for a new map not yet saved); registered again, it is
// still told once.
void listen_to_map_file(void (*listener)(const std::string &path));

// ---------------------------------------------------------------- app/recent_maps.cpp

// A map opened or saved joins the recent files that Open Recent lists.
void note_recent_map(const std::string &path);
// What keeps to the maps Wirestead noted.
GtkRecentFilter *recent_maps_filter();

// ---------------------------------------------------------------- app/recovery.cpp

// Copies of unsaved work, written when q ends the program, in
// $XDG_DATA_HOME/wirestead/recovery/. The copy of /maps/harbour.wsm is
// harbour-<16 hex digits of the SHA-256 of the absolute path>.wsm.
std::string recovery_folder();
std::string recovery_path(const std::string &map);
// The folder name of the user's data folder: $XDG_DATA_HOME/wirestead/name.
std::string user_data_folder(const char *name);
// The file in that folder kept for map, named as its recovery copy is: the
// map's name, 16 hex digits of the SHA-256 of its absolute path, and suffix.
std::string map_file_in(const char *folder, const std::string &map, const char *suffix);

// The file to read for map: its recovery copy when one newer than the map
// exists and the user takes it (from_copy then 1), else map itself.
std::string recovery_offer(const std::string &map, bool &from_copy);
void recovery_remove(const std::string &map);

// Removes copies older than 30 days.
void recovery_prune();

// A copy written by a thread of its own, so that the window waits only for
// the text; whether one is being written; and the wait until none is.
void recovery_copy_in_background(const std::string &path, std::string text);
bool recovery_copy_under_way();
void recovery_wait_for_copy();

// ---------------------------------------------------------------- app/recovery_watch.cpp

// While the map holds changes, writes its recovery copy every two minutes
// (when something changed since the last), and on SIGTERM and SIGHUP before
// the program ends.
void recovery_watch_start();
// With unsaved changes: writes the recovery copy and prints where it is.
void recovery_keep();
// Another map comes: no copy of it is written yet.
void recovery_watch_forget();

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

// ---------------------------------------------------------------- app/save_window.cpp

// Saves to g.ofname, or first warns and asks for a file name.
void save_map();
// The same, and once the map is saved, then runs: another map comes after
// the save the user chose. A save called off (FileSave's Cancel) drops it.
void save_map_then(std::function<void()> then);
// File > Save As...: the FileSave window, whose path becomes the map's.
void save_map_as();

void save_clicked(GtkWidget *button, void *data);
// The FileSave window, if it is open, closed: the map it was for is going.
void save_window_close();

// ---------------------------------------------------------------- app/other_maps.cpp

// File > New Map, Open... and Open Recent act in this window, once the
// map's unsaved changes are saved or dropped as the user says:
// New Map: a map of one box, whose first save asks for a file name.
void new_map_in_place();
// Open...: a file chooser, then the chosen map in place of this one.
void open_in_place();
// The last nine maps opened or saved, newest first; one chosen opens in place.
GtkWidget *recent_maps_menu_new();

// The map at path in place of the one at hand, once its unsaved changes are
// dealt with: undo cleared, the list, Object Edit and the view as a start
// leaves them, the title and the recovery copies the new map's. A map that
// cannot be read is told and leaves the one at hand as it was.
void open_map_in_place(const std::string &path);

// ---------------------------------------------------------------- app/problems_window.cpp

// Map > Check Map: the Problems window, a row for each problem that --check
// finds in the map as it would be saved now.
void problems_window_show();
// After a change: the open window is brought up to date a moment later.
void problems_after_change();
// After an open: the window comes up when the map has problems.
void problems_after_open();
