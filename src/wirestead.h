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
#include "geom/faces.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeIter GtkTreeIter;
typedef struct _GtkTreeSelection GtkTreeSelection;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GdkGC GdkGC;
typedef struct _GdkColormap GdkColormap;
typedef struct _GdkEventKey GdkEventKey;
typedef union _GdkEvent GdkEvent;

// ---------------------------------------------------------------- geom/transform.cpp

// A 3x3 matrix by rows (m[0..8]) and a translation (m[9..11]): p -> R.p + t.
struct Transform {
    float m[12];
};

Transform transform_identity();
Transform transform_translate(float x, float y, float z);
Transform transform_rotate_z(float a);
// An outline's own place: turned by rot degrees, counter-clockwise seen from
// above, about the upright axis through pos (where its origin goes). The
// view draws pyramids and box-like objects through it.
Transform transform_turned_at(const float pos[3], float rot);
// The same in two steps, for a caller that keeps the turn: the cos and sin
// of the turn by rot degrees, and the place they make at pos.
struct turn_cos_sin {
    float c, s;
};
turn_cos_sin turn_of(float rot);
Transform transform_turned_by(const turn_cos_sin &t, const float pos[3]);
// The transform that applies b first and then a.
Transform transform_compose(const Transform &a, const Transform &b);
void transform_apply(const Transform &m, const float p[3], float out[3]);

// ---------------------------------------------------------------- geom/bounds.cpp

// An axis-aligned box, lo to hi on each axis. Empty: some lo above its hi.
// Unbounded (every lo -inf, every hi +inf): what a drawing cannot be boxed in,
// so that it is never left out of a frame.
struct bounds_box {
    float lo[3], hi[3];
};

bounds_box bounds_empty();
bounds_box bounds_unbounded();
bool bounds_is_empty(const bounds_box &b);
// Makes into the smallest box that holds both; an empty b changes nothing.
void bounds_add(bounds_box &into, const bounds_box &b);
// A box that holds m applied to every point of b, a little larger than the
// exact one, so that the rounding of the drawing's own arithmetic stays
// inside. Empty for an empty b, unbounded for one that is not finite.
bounds_box transform_bounds(const Transform &m, const bounds_box &b);
// The outline of a box-like object: pos x, y +- size x, y, z from pos z to
// pos z + size z, turned by rot degrees about its upright axis as the view
// draws it (transform_turned_at).
bounds_box box_outline_bounds(const float size[3], const float pos[3], float rot);
// The outline of a pyramid turned by any angle about its upright axis.
bounds_box pyramid_outline_bounds(const float size[3], const float pos[3]);
// The points x y z, x y z, ...; empty when there are none.
bounds_box points_bounds(const std::vector<float> &points);

// ---------------------------------------------------------------- world/shape_read.cpp

// What a block kept as text draws, read from its lines: an outline (a mesh's
// faces, an arc, a cone, a sphere, a tetra, or a box or pyramid inside a
// define), a group that places a define, or a define with the blocks it holds.
enum { SHAPE_NONE, SHAPE_OUTLINE, SHAPE_GROUP, SHAPE_DEFINE };

constexpr int SHAPE_DIVISIONS = 16;       // an arc's, cone's or sphere's, when absent
constexpr int SHAPE_MAX_DIVISIONS = 256;  // more are drawn as this many

struct kept_shape {
    int kind = SHAPE_NONE;
    // A mesh's or shape's name line, the define a group places, a define's own name.
    std::string name;
    int line = 0;  // a define's part: the line its block begins on, counted from the define's
    // An outline: its points (x y z each) with the block's position, size,
    // rotation and transforms applied, and its segments as pairs of indices
    // into the points.
    std::vector<float> points;
    std::vector<int> segments;
    int bad_faces = 0;  // faces of a mesh left out: they name a vertex it lacks
    Transform place = transform_identity();  // a group's transforms, in the block's order
    std::vector<kept_shape> parts;           // a define's blocks, in order
    shape_faces faces;  // what the solid view fills (geom/faces.cpp)
};

// Reads the block whose lines are given, from its keyword line to its end
// line, as the game reads them: keywords in any case, values one after
// another, those past the first that does not read keeping what they had.
// With faces, the faces as well as the outlines.
kept_shape read_kept_shape(std::string_view text, bool faces = false);

// ---------------------------------------------------------------- world/kept_block.cpp

// The name the Object List shows for a kept block: the define a group places,
// a define's own name, else the block's name line; "" when it has none.
std::string kept_block_name(const map_object &o);

// The program's state (world/state.cpp).
#include "world/state.h"

// ---------------------------------------------------------------- world/tokenizer.cpp

enum {
    TOK_WORLD = 3, TOK_BORDER = 4, TOK_BOX = 5, TOK_DRIVETHROUGH = 6, TOK_END = 7,
    TOK_FROM = 8, TOK_LINK = 9, TOK_NAME = 10, TOK_POSITION = 11, TOK_PYRAMID = 12,
    TOK_ROTATION = 13, TOK_SHOOTTHROUGH = 14, TOK_SIZE = 15, TOK_TELEPORTER = 16,
    TOK_TO = 17, TOK_PASSABLE = 19, TOK_WEAPON = 20, TOK_INITDELAY = 21, TOK_DELAY = 22,
    TOK_TYPE = 23, TOK_BASE = 24, TOK_COLOR = 25, TOK_FLAGHEIGHT = 26,
    TOK_DIVISIONS = 27, TOK_FLATSHADING = 28, TOK_ANGLE = 29, TOK_RATIO = 30,
    TOK_SHIFT = 31, TOK_SCALE = 32, TOK_SHEAR = 33, TOK_SMOOTHBOUNCE = 34,
    TOK_SPIN = 36, TOK_MESHBOX = 37, TOK_MESHPYR = 38, TOK_MATERIAL = 39,
    TOK_PHYSICS = 40, TOK_ZONE = 41, TOK_PHYDRV = 42, TOK_MATREF = 43, TOK_LINEAR = 44,
    TOK_ANGULAR = 45, TOK_SLIDE = 46, TOK_DEATH = 47, TOK_TEXTURE = 48,
    TOK_ADDTEXTURE = 49, TOK_NOTEXTURE = 50, TOK_NOTEXCOLOR = 51, TOK_NOTEXALPHA = 52,
    TOK_TEXMAT = 53, TOK_DYNCOL = 54, TOK_AMBIENT = 55, TOK_DIFFUSE = 56,
    TOK_SPECULAR = 57, TOK_EMISSION = 58, TOK_SHININESS = 59, TOK_ZONEFLAG = 60,
    TOK_FLAG = 61, TOK_TEAM = 62, TOK_SAFETY = 63, TOK_TEXTUREMATRIX = 64,
    TOK_CENTER = 65, TOK_FIXEDSCALE = 66, TOK_FIXEDSPIN = 67, TOK_FIXEDSHIFT = 68,
    TOK_CONE = 69, TOK_SPHERE = 70, TOK_RADIUS = 71, TOK_OPTIONS = 72, TOK_FLIPZ = 73,
    TOK_ONCAP = 74
};

// ---------------------------------------------------------------- world/read_file.cpp

// Starts a new map's count: last, the block counts and got_world back to 0.
void reset_load_counters();
// Opens path, reads every block into objs, prints the load summary and closes
// the file. False, with nothing read, when the file cannot be opened.
bool read_map_file(const std::string &path);

// ---------------------------------------------------------------- world/include_read.cpp

// After the map at map_path is read: the file of each of its include lines
// is read on its own, its own includes followed, and its objects put into
// the table right after the objects before the include line, marked read-only
// (map_object::included). Files are looked for in the map's folder, then in
// the current one. A file that cannot be found or read, or that is already
// being read (a cycle), is left out with a line in doc.load_warnings.
void read_included_files(const std::string &map_path);
// The name of the file o was read from, as its include line names it; ""
// for the map's own objects.
std::string included_from(const map_object &o);

// ---------------------------------------------------------------- world/check_syntax.cpp

// How the game takes a problem: it skips the line and reads the rest of the
// map (a warning), or it refuses the whole map (an error).
enum problem_severity { PROBLEM_WARNING, PROBLEM_ERROR };

// One problem of a map file: the line it is on (from 1) and what is wrong.
struct map_problem {
    int line;
    problem_severity severity;
    std::string message;
    // A problem of an included file: that file as found, and the line of
    // the map's include line that brought it in; "" and 0 for the map's own.
    std::string file = {};
    int include_line = 0;
};

// A block at the top level of a map file as the line scan saw it: the lines
// of its keyword and of its property lines, so that a problem of the object
// read from it can name the line it comes from.
struct scanned_block {
    int line = 0;              // the block keyword's line
    std::string keyword;       // in lower case
    std::string name;          // from its name line, or its block line (define, teleporter)
    int name_line = 0;
    std::vector<std::pair<std::string, int>> properties;  // keyword in lower case, line
};

struct map_scan {
    std::vector<map_problem> problems;
    std::vector<scanned_block> blocks;
};

// ---------------------------------------------------------------- world/check.cpp

// Checks every map of paths, printing "file:line: warning: message" or
// "file:line: error: message" for each problem.
// The status: 0 when no map has a problem, 1 when some have, 2 when a file
// cannot be read.
int check_maps(const std::vector<std::string> &paths);

// ---------------------------------------------------------------- world/lexer.cpp

// Whether text, blanks around it aside, is one number as the map's values
// are read (world/format.h: one value after another, as a stream extracts
// them) and nothing more: "1.5.2" is not ("1.5" and ".2"), nor "1,5" or
// "10abc".
bool read_number_text(std::string_view text, float &out);

// ---------------------------------------------------------------- world/map_file.cpp

// Puts text in place of the file at path (or of the file a symbolic link there
// leads to), through a temporary file beside it: 0 once done, -1 when no file
// can be made there, else the error that stopped the write, with the old file
// untouched and no temporary file left.
int replace_file(const std::string &path, const std::string &text);
// The same for a text in parts, written one after another.
int replace_file(const std::string &path, const std::vector<std::string_view> &parts);

// ---------------------------------------------------------------- world/writer.cpp

// The whole map as a save writes it.
std::string format_map();
// Writes every live object to path, replacing the file only once the whole map
// is written. Prints "saved\n" on success; on failure prints one line, leaves
// any old file untouched and returns false with the reason in errno. The
// lines of the blocks the save closed (the file left them open) go to closed.
bool write_map(const std::string &path, std::vector<int> *closed = nullptr);

// The block order of a save: the slots of the objects it writes, in the
// order it writes them; with_included, the objects of included files too,
// where they stand (for a copy).
std::vector<int> written_slots(bool with_included = false);

// ---------------------------------------------------------------- world/check_aside.cpp

// A problem of the map as a save would write it now, and the slot of the
// object it lies in (-1 for none).
struct object_problem {
    map_problem problem;
    int slot;
    bool mended = false;  // the next save mends it: it closes a block left open
};
// Checks the map as it stands, as --check would check its saved file (the
// includes looked for in folder); the editor's objects stay as they are.
std::vector<object_problem> check_map_as_it_stands(const std::string &folder);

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
// A choice of the user's kept in the same file (key in group), as it was
// when the program last ended; fallback the first time.
bool remembered_choice(const char *group, const char *key, bool fallback);
void remember_choice(const char *group, const char *key, bool value);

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
