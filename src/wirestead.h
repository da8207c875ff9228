// The names Wirestead's parts share, grouped under the file that defines each.
//
// Every subsystem includes this header rather than another subsystem's files, so
// the includes form no circle. GTK types are known here by name only: the map
// format and the camera maths include no GTK at all and build and test without
// a display.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/object.h"
#include "world/document.h"
#include "geom/bounds.h"
#include "geom/transform.h"
#include "world/check.h"
#include "world/check_aside.h"
#include "world/include_read.h"
#include "world/kept_block.h"
#include "world/keyword_codes.h"
#include "world/map_file.h"
#include "world/read_file.h"
#include "world/shape_read.h"
#include "world/writer.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeIter GtkTreeIter;
typedef struct _GtkTreeSelection GtkTreeSelection;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GdkGC GdkGC;
typedef struct _GdkColormap GdkColormap;
typedef struct _GdkEventKey GdkEventKey;
typedef union _GdkEvent GdkEvent;

// The program's records.
#include "app/app_state.h"
#include "editor/edit_widgets.h"
#include "list/list_widgets.h"
#include "view/view_state.h"
#include "world/selection_set.h"
#include "world/state.h"

// What an edit does to the lines of a block (world/block_edit.cpp, world/moved_value.cpp).
#include "world/edits.h"

// ---------------------------------------------------------------- app/save_window.cpp

// Saves to g.ofname, or first warns and asks for a file name.
void save_map();
// File > Save As...: the FileSave window, whose path becomes the map's.
void save_map_as();

// ---------------------------------------------------------------- app/state_tick.cpp, app/dialogs.cpp

// File > Quit: as closing the main window, asking first about unsaved changes.
void quit_asking();
// Help > About.
void show_about();

// The camera and the projection (geom/camera.cpp, geom/projection.cpp).
#include "geom/camera.h"

// ---------------------------------------------------------------- view/main_window.cpp

void main_window_new();

// ---------------------------------------------------------------- view/render_walk.cpp

// The one way to repaint the map: all of it, at once.
void redraw_map();

// ---------------------------------------------------------------- view/mouse.cpp

// What the mouse does in the map view, as the key list says it (key_help is
// declared with the keys below).
struct key_help;
extern const std::vector<key_help> main_window_mouse;

// ---------------------------------------------------------------- view/keys.cpp

// The tool windows' keys: undo and redo only, every other key goes on to the
// widget with the focus.
int on_tool_key_press(GtkWidget *widget, GdkEventKey *event, void *data);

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

// ---------------------------------------------------------------- app/state_tick.cpp

int on_main_delete(GtkWidget *widget, GdkEvent *event, void *data);

// ---------------------------------------------------------------- app/command_line.cpp

// What the command line asks for: the maps it names (after the options, or
// after "--") and whether to check them instead of opening the first.
struct command_line {
    flag_t check = 0;
    flag_t quiet = 0;  // the log of the work goes nowhere (--check still reports)
    std::vector<std::string> maps;
};

// ---------------------------------------------------------------- app/tool_window.cpp

// A top-level window with its title, that may grow but not shrink.
GtkWidget *toplevel_new(const char *title);
// A tool window of 400 by 400 (less where the screen's layout has less room
// for it) whose closing by the window manager calls on_delete, which hides
// it, so that the window is built once a run.
GtkWidget *tool_window_new(const char *title, int (*on_delete)(GtkWidget *, GdkEvent *, void *));
// Shows a tool window with all it holds and marks it shown; the first time,
// it is placed (window_place).
void tool_window_show(GtkWidget *window, flag_t &shown);

// ---------------------------------------------------------------- list/row_index.cpp

// The listed slots of the Object List; row r is the r-th listed slot in slot
// order. Slots are listed, unlisted and found in a few steps however many
// there are (a Fenwick tree counts them).
struct row_index {
    std::vector<flag_t> listed;  // by slot
    std::vector<int> tree;       // the counts of listed slots, node k at k - 1
    int rows = 0;
};

// ---------------------------------------------------------------- list/list_store.cpp

// The list store, which follows every change from then on (the change notice).
void list_store_new();
// Lists object i, its shown texts given first: the end of a load.
void list_append(int i);
// Rewrites object i's row, when it has one, its shown texts given first.
void list_update(int i);
// Gives object i the texts that the map does not carry and its row shows (a
// name, "None" for a physics driver, a material and the like), when it has a
// row or gets one (new_row): a change to the object, which a commit makes
// inside its undo step, so that the editor, the list and the writer see the
// same texts.
void prepare_for_row(int i, bool new_row);
// The list's part of select_object: selects object i's row and says so.
void list_select(int i);
// The list's part of a selection of several objects: selects their rows and
// says how many, and which one Object Edit shows.
void list_select_set(const std::vector<int> &slots, int primary);
// Around a change of many rows (a delete or an undo of thousands): the list
// view lets its rows be while they change and shows them again at the end.
void list_bulk_begin();
void list_bulk_end();
void list_remove(int i);
// Lists slot i in its place among the rows (a new object, a deletion
// undone); the object is shown as it is.
void list_restore(int i);

// ---------------------------------------------------------------- list/list_window.cpp

// Builds and shows the Object List window, once a run; later calls show it,
// with the rows listed since list_forget_rows.
void list_window_new();

// ---------------------------------------------------------------- list/list_search.cpp

// The object of the row after slot's in the view (sorted and searched as it
// is), or of the row before it when slot's is the last; -1 when it has none.
int list_neighbour(int slot);
// Another map comes: every row goes, in a new empty list, and the search and
// the sort with them; the view shows the rows listed since at the next
// list_window_new.
void list_forget_rows();

// ---------------------------------------------------------------- app/commands.cpp

// The commands of Object Edit's buttons, on the selected object.
void cmd_new_object();
void cmd_delete();
void cmd_duplicate();
void cmd_duplicate_x();
void cmd_duplicate_y();
// Object Edit's fields back into the selected object, as one undo step: the
// list row, the fields and the map follow.
void cmd_apply();

// ---------------------------------------------------------------- editor/edit_window.cpp

void edit_window_new();

// ---------------------------------------------------------------- editor/edit_fill.cpp

void edit_fill(int id);
// Whether the fields were last filled from object id: until then they hold
// no value of it that Apply could write back.
bool edit_shows(int id);
// Object Edit with no object: its fields empty, they and the commands that
// need an object greyed until the next fill.
void edit_clear();
// Object Edit shows object id when it is live (and is emptied otherwise),
// with the fields that the objects of slots do not share marked mixed.
void edit_show(int id, const std::vector<int> &slots);

// ---------------------------------------------------------------- editor/edit_fields.cpp

// Every field of Object Edit into object id: a spin button's only when the
// user changed it.
void edit_read(int id);
// Only the fields the user changed since the last fill, into object id.
void edit_read_changed(int id);
// With several objects selected, each field whose value they do not all
// share is marked mixed; with one, no field is.
void edit_show_mixed(const std::vector<int> &slots);

// ---------------------------------------------------------------- app/undo.cpp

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
void on_undo_clicked(GtkWidget *button, void *data);
void on_redo_clicked(GtkWidget *button, void *data);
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

// ---------------------------------------------------------------- app/recovery.cpp

// With unsaved changes: writes the recovery copy and prints where it is.
void recovery_keep();

// ---------------------------------------------------------------- app/other_maps.cpp

// File > New Map, Open... and Open Recent act in this window, once the
// map's unsaved changes are saved or dropped as the user says:
// New Map: a map of one box, whose first save asks for a file name.
void new_map_in_place();
// Open...: a file chooser, then the chosen map in place of this one.
void open_in_place();
// The last nine maps opened or saved, newest first; one chosen opens in place.
GtkWidget *recent_maps_menu_new();

// ---------------------------------------------------------------- app/problems_window.cpp

// Map > Check Map: the Problems window, a row for each problem that --check
// finds in the map as it would be saved now.
void problems_window_show();
// After a change: the open window is brought up to date a moment later.
void problems_after_change();
// After an open: the window comes up when the map has problems.
void problems_after_open();

// Frames the selected object in the map view, as "." does.
void fit_selected();

// ---------------------------------------------------------------- app/window_places.cpp

// Puts window where it stood when the program last ended (name is its key
// in windows.ini under the user's config folder), while the whole window
// still fits the screen there; else, and the first time, where the layout
// for the screen puts the window of that name (app/window_layout.cpp); and
// remembers where it goes. Called once the window holds what it shows, just
// before it is shown: what it holds is shown.
void window_place(GtkWidget *window, const char *name);

// ---------------------------------------------------------------- app/dialogs.cpp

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

// ---------------------------------------------------------------- editor/edit_marks.cpp

// Whether any field shows other than the last fill put in it.
bool edit_has_unapplied();

// What selects and places objects, in a header of its own.
#include "app/selection.h"
