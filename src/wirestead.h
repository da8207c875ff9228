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

#include "world/rare_list.h"
#include "world/rare_text.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreeIter GtkTreeIter;
typedef struct _GtkTreeSelection GtkTreeSelection;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GdkGC GdkGC;
typedef struct _GdkColormap GdkColormap;
typedef struct _GdkEventKey GdkEventKey;
typedef union _GdkEvent GdkEvent;

// A flag is one byte that only ever holds 0 or 1.
typedef uint8_t flag_t;

// ---------------------------------------------------------------- world/object.cpp

enum {
    OBJ_ARC, OBJ_BASE, OBJ_BOX, OBJ_COLOR, OBJ_CONE, OBJ_DEFINE, OBJ_DYNAMICCOLOR,
    OBJ_GROUP, OBJ_LINK, OBJ_MATERIAL, OBJ_MESH, OBJ_MESHBOX, OBJ_MESHPYR, OBJ_OPTIONS,
    OBJ_PHYSICS, OBJ_PYRAMID, OBJ_SPHERE, OBJ_TELEPORTER, OBJ_TEXTUREMATRIX,
    OBJ_WATERLEVEL, OBJ_WEAPON, OBJ_WORLD, OBJ_ZONE,
    // Kept as written like the "(Disabled)" types, after the others so that
    // the codes before it keep their places.
    OBJ_TETRA,
    OBJ_TYPE_COUNT
};

constexpr int MAX_OBJECTS = 50000;

// One line of a block read from a map, in the order of the file, so that a
// save writes the block's lines where they stood. A line sets the field of
// its keyword code (written in the writer's form), or holds the next of the
// block's kept lines, its block line or its end line.
enum : uint8_t { LAYOUT_KEPT = 0, LAYOUT_BLOCK = 1 };  // else a keyword code (TOK_END...)
enum : uint8_t {
    LINE_CRLF = 1,        // it ended with CR LF
    LINE_AS_WRITTEN = 2,  // written as its text until its field is edited (the game reads it in part)
    LINE_REST = 4,        // its text follows the values (a comment, words the game passes over)
    LINE_SHORT = 8,       // written with its short word: pos, rot
};
struct layout_line {
    uint8_t code = LAYOUT_KEPT;
    uint8_t flags = 0;
    int text = -1;  // its text in line_texts, -1 for none
};

// One map object. The member initialisers are the creation defaults of
// new_object. A text counts only while its flag is 1 (name with name_from_map,
// phydrv with has_phydrv, ...); an absent text is empty.
struct map_object {
    std::string name;
    flag_t name_from_map = 0;
    int type = OBJ_BOX;
    float size[3] = {10, 10, 10};
    float pos[3] = {0, 0, 0};
    float rot = 0;
    float spin_angle = 0;
    float spin[3] = {0, 0, 0};
    float shift[3] = {0, 0, 0};
    float shear[3] = {0, 0, 0};
    float scale[3] = {0, 0, 0};
    float texsize[4] = {0, 0, 0, 0};
    rare_text phydrv;
    flag_t has_phydrv = 0;
    int divisions = 0;
    int ratio = 0;
    flag_t flatshading = 0;
    flag_t smoothbounce = 0;
    int angle = 0;
    flag_t flipz = 0;
    int base_color = 0;
    rare_text oncap;
    flag_t has_oncap = 0;
    float tint[4] = {0, 0, 0, 0};
    flag_t drivethrough = 0;
    flag_t shootthrough = 0;
    flag_t passable = 0;
    int from = 0;
    int to = 0;
    float border = 0;
    int tele_num = 0;
    float color[4] = {0, 0, 0, 0};
    flag_t has_linear = 0;
    flag_t has_angular = 0;
    flag_t has_slide = 0;
    flag_t has_death = 0;
    float linear[3] = {0, 0, 0};
    float angular[3] = {0, 0, 0};
    float slide = 0;
    rare_text death;
    flag_t has_zoneflag = 0;
    flag_t has_flag = 0;
    flag_t has_team = 0;
    flag_t has_safety = 0;
    flag_t team[5] = {0, 0, 0, 0, 0};
    flag_t safety[4] = {0, 0, 0, 0};
    rare_text flag;
    rare_text zoneflag;
    // Option slots count over the whole map, so an options block may hold any
    // number of them; only options objects use them, and both grow on first
    // use (set_option). Read them through option_used.
    rare_list<flag_t> has_option;
    rare_list<std::string> option;
    float world_size = 0;
    float flagheight = 0;
    rare_text matref;
    flag_t has_matref = 0;
    flag_t deleted = 0;

    // What the map holds beyond the fields above, kept so that saving gives
    // it back unchanged.
    rare_list<std::string> lead;   // comment lines right before the block
    rare_text block_rest;          // what follows the block keyword on its line
    flag_t name_on_block = 0;        // a teleporter named on its block line
    // Property lines the reader does not handle and comments inside the
    // block, in file order.
    rare_list<std::string> kept;
    // The block's lines as the file had them (empty for an object made in the
    // editor), and the texts they keep.
    rare_list<layout_line> layout;
    rare_list<std::string> line_texts;
    // Its shift, shear, scale and spin lines are kept as written: more than
    // one of a kind, or an order the fields cannot show.
    flag_t transforms_as_written = 0;
    // A block of a type the editor does not model (weapon, mesh, define...),
    // every line as written, the end line included.
    stamped_lines block_lines;
    // A link end given as a name ("portal:f"), and from or to as the load left
    // it: the name is written back while the number is unchanged.
    rare_text from_text, to_text;
    int from_text_value = 0, to_text_value = 0;
    uint64_t read_keywords[2] = {0, 0};  // one bit per keyword code the block had
    // Read from a map file (a duplicate inherits it): such an object writes
    // only the fields its block had and those an edit gave a value, since the
    // game's value for a missing field is not the editor's start value.
    flag_t from_file = 0;
    int line = 0;  // the line of its block keyword in the file read, from 1
};

// A top-level line that is not part of any object (an include line, a comment
// standing apart, the lines of a block without a type), written in the first
// pass before the object in slot.
struct kept_text {
    int slot;
    std::string line;
    flag_t blank_after;  // a blank line followed it (a comment standing apart)
};

// Slots 0 to g.last are in use; an object's slot index is its identity.
extern std::unique_ptr<map_object> objs[MAX_OBJECTS];

// Makes an object with the creation defaults in slot g.last.
void new_object();
// Releases the object in slot i and empties the slot.
void dispose_object(int i);
// Stores text as option slot n of o and marks the slot used.
void set_option(map_object &o, int n, const std::string &text);
// Whether option slot n of o holds a line.
bool option_used(const map_object &o, int n);

// Whether o's block had the keyword with token code code; marks it.
bool read_keyword(const map_object &o, int code);
void mark_keyword(map_object &o, int code);
// Whether the field of keyword code is written: always for an object made in
// the editor, for one read from a file when its block had it or an edit set it.
bool field_present(const map_object &o, int code);

// Links name teleporter faces: face 2k is the front and 2k + 1 the back of the
// teleporter with tele_num k + 1, or "name:f", "name:b", "name:*" by its name.
// Whether one end of link names a face of the teleporter tele.
bool link_uses_teleporter(const map_object &link, const map_object &tele);
// A link end written as a teleporter's name and face, its comment and the
// blanks around each part left out: "gate:f" is gate's front, "gate:b" its
// back, "gate:*" and "gate" either face; the name may hold the wildcards *
// and ?. face_known is false for any face but f, b or * (in either case).
struct link_end_name {
    std::string name;
    std::string face;
    bool face_known = false;
};
link_end_name read_link_end_name(const std::string &text);
// A text of a map line without the comment after it and the blanks around it:
// the name "  gate # the north gate" is gate.
std::string without_comment(const std::string &text);

// The Object List's word for a type code ("Box", "Mesh Pyr"); "" outside 0..22.
const char *type_word(int type);
// The Object Edit type list's text for a type code ("BOX", "(Disabled)ARC").
const char *type_list_text(int type);

// ---------------------------------------------------------------- world/object_equal.cpp

// Whether two records hold the same values, texts and kept lines included.
// Numbers compare bit for bit, so 0 and -0 differ as they do in a saved file.
bool same_object(const map_object &a, const map_object &b);

// ---------------------------------------------------------------- geom/transform.cpp

// A 3x3 matrix by rows (m[0..8]) and a translation (m[9..11]): p -> R.p + t.
struct Transform {
    float m[12];
};

Transform transform_identity();
Transform transform_translate(float x, float y, float z);
Transform transform_rotate_x(float a);
Transform transform_rotate_y(float a);
Transform transform_rotate_z(float a);
Transform transform_scale(float k);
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
// Not empty, and every corner a finite number.
bool bounds_finite(const bounds_box &b);
// Makes into the smallest box that holds both; an empty b changes nothing.
void bounds_add(bounds_box &into, const bounds_box &b);
// A box that holds m applied to every point of b, a little larger than the
// exact one, so that the rounding of the drawing's own arithmetic stays
// inside. Empty for an empty b, unbounded for one that is not finite.
bounds_box transform_bounds(const Transform &m, const bounds_box &b);
// The outline of a box-like object: pos x, y +- size x, y, z from pos z to
// pos z + size z.
bounds_box box_outline_bounds(const float size[3], const float pos[3]);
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
};

// Reads the block whose lines are given, from its keyword line to its end
// line, as the game reads them: keywords in any case, values one after
// another, those past the first that does not read keeping what they had.
kept_shape read_kept_shape(const std::vector<std::string> &lines);

// ---------------------------------------------------------------- world/kept_block.cpp

// The name the Object List shows for a kept block: the define a group places,
// a define's own name, else the block's name line; "" when it has none.
std::string kept_block_name(const map_object &o);


// ---------------------------------------------------------------- app/state.cpp

enum { ST_LOAD, ST_LOADING, ST_FILE_WAIT, ST_FILE_ASK, ST_LOADED, ST_NEW_MAP };

constexpr int TOK_BUF_SIZE = 300;

// The tokenizer's state (world/tokenizer.cpp), as g.lex: where it stands in
// the map's text, the token it read last and what it passed over.
struct lex_state {
    float tok_num = 0;
    int tok_int = 0;
    flag_t want_int = 0;
    flag_t eol_stop = 0;
    flag_t echo_only = 0;  // set by a caller that wants the echo alone: no number is converted
    int ch = -1;
    char tok_buf[TOK_BUF_SIZE] = {};
    int token = 0;
    // The whole map file, read at once, and the offset of the next character
    // the tokenizer takes from it.
    std::string text;
    size_t text_pos = 0;
    // The current line as far as it is read, as offsets into text: the
    // reader keeps some lines as written (current_line). Lines of any length
    // are kept whole.
    size_t line_begin = 0;
    size_t line_end = 0;
    flag_t line_done = 0;  // the last character read ended its line
    int tok_start = -1;    // where in the current line the last word or number began
    int word_start = -1;   // the last word read in the current line, -1 when none
    int word_end = -1;
    int word_match = 0;    // how that word matched the keywords (WORD_...)
    // Comments passed over and not yet taken by the reader, each from its "#"
    // to its line end, and for each whether a blank line followed it.
    std::vector<std::string> comments;
    std::vector<flag_t> comment_gaps;
    int blank_ends = 0;    // line ends since the last character that is not blank
    int line_no = 1;       // the line that ch is on, from 1
    flag_t eol_crlf = 0;   // the last line end read was a CR LF pair
};

// The application state record.
struct app_state {
    int state = ST_LOAD;
    std::string fname;
    std::string ofname;

    lex_state lex;
    // The map's first line ends with CR LF: the lines a save writes anew
    // take that line end.
    flag_t map_crlf = 0;

    // load counters
    int last = 0;
    int n_boxes = 0;
    int n_pyramids = 0;
    int n_bases = 0;
    int n_zones = 0;
    int n_teleporters = 0;
    int n_links = 0;
    int n_options = 0;
    flag_t got_world = 0;
    // Top-level lines that belong to no object, in file order, and the
    // comments after the last block.
    std::vector<kept_text> kept_texts;
    std::vector<std::string> trailing_comments;
    // The rest of a map with more blocks than the table holds, as written:
    // saved after everything else, so nothing of the map is lost.
    std::string overflow_text;
    // What the last load has to tell the user beyond the console (a map that
    // outgrew a limit, lines it could not read), one message each, for a
    // dialog after the load.
    std::vector<std::string> load_warnings;

    Transform xform = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

    // windows and widgets
    GtkWidget *drawing_area = nullptr;
    GtkWidget *main_window = nullptr;
    GtkWidget *main_vbox = nullptr;
    GtkWidget *list_window = nullptr;
    GtkWidget *list_vbox = nullptr;
    GtkWidget *list_search = nullptr;   // the Object List's search entry
    GtkTreeModel *store = nullptr;   // the Object List's rows (list_model.cpp)
    GtkTreeSelection *selection = nullptr;
    GtkWidget *edit_window = nullptr;
    GtkWidget *edit_vbox = nullptr;
    GtkWidget *file_window = nullptr;
    GdkColormap *colormap = nullptr;

    // display toggles and flags
    flag_t gcs_ready = 0;
    flag_t tele_color = 1;
    flag_t show_zones = 1;
    flag_t map_color = 0;
    flag_t flipped_keys = 0;
    flag_t show_links = 0;
    flag_t edit_shown = 1;
    flag_t list_shown = 1;
    flag_t have_ofname = 0;
    flag_t file_asked = 0;        // the FileOpen window was offered: a failed open offers it again
    flag_t close_after_save = 0;  // closing waits for the save the user chose

    int world_size = 800;
    int selected = 0;

    // drawing colours
    GdkGC *gc_red = nullptr;
    GdkGC *gc_green = nullptr;
    GdkGC *gc_blue = nullptr;
    GdkGC *gc_purple = nullptr;
    GdkGC *gc_yellow = nullptr;
    GdkGC *gc_orange = nullptr;
    GdkGC *gc_fg = nullptr;

    GtkWidget *edit_frame = nullptr;
    GtkWidget *edit_scroll = nullptr;
    GtkWidget *edit_box = nullptr;
};

// The camera and projection record.
struct view_state {
    flag_t perspective = 1;
    flag_t subjective = 0;
    int center_x = 350;
    int center_y = 250;
    float clip_x_min = -700.0f;
    float clip_y_max = 700.0f;
    float clip_x_max = 500.0f;
    float clip_y_min = -500.0f;
    float eye[3] = {0, 0, 800};
};

// The Object Edit window's widgets.
struct edit_widgets {
    GtkWidget *hbox[20] = {};
    GtkWidget *vbox[12] = {};
    GtkWidget *frame[20] = {};
    GtkWidget *entry[20] = {};
    GtkWidget *checkbutton[30] = {};
    GtkWidget *spinbutton[20][4] = {};
    GtkWidget *label[20][4] = {};
    GtkWidget *button[6] = {};
    GtkWidget *combo = nullptr;
    GtkWidget *undo_button = nullptr;
    GtkWidget *redo_button = nullptr;
    int filled_from = -1;  // the object the fields were last filled from
};

extern app_state g;
extern view_state view;
extern edit_widgets entrybox;

// Gives g, view and entrybox their start values.
void state_init();
// Numbers in map files always use a decimal point: the toolkit adopts the
// user's locale, and a decimal comma would corrupt every saved number.
void use_c_numbers();

// ---------------------------------------------------------------- world/read_log.cpp

// The console output of reading a map: the tokenizer's echo and the reader's
// lines. Between log_hold and log_release (the read of a whole file) it is
// gathered and written in large pieces rather than a write per line; the
// bytes and their order are the same as printing each at once.
void log_hold();
void log_release();
// While silenced the echo and the reader's lines are dropped (a map checked
// from the command line prints only its problems).
void log_silence(bool on);
void log_char(int c);
void log_text(const char *text, size_t n);
void log_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// "symble Number %i\n" for every word read, without the cost of a format.
void log_symbol(int token);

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

// Takes text as the map to read, reads its first character into g.lex.ch and
// empties g.lex.tok_buf: the start of reading a map. The calls below read it.
void tokenizer_start_text(std::string text);
// Reads the next token; 1 normally, 0 at the end of the file, -1 at a line end
// while g.lex.eol_stop is 1. Afterwards g.lex.tok_buf holds the word or number the call
// read (the number when a word was glued to one), empty when it read neither.
int next_token();
// The rest of the line after the look-ahead character; none at the end of the file.
std::optional<std::string> read_line();
// Returns g.lex.tok_num, then reads the next token.
float take_number();

// ---------------------------------------------------------------- world/lex_text.cpp

// The current line as far as it is read, in its own case; a zero byte in it
// reads as a blank. g.lex.tok_start, g.lex.word_start and g.lex.word_end
// count from its start.
std::string current_line();
// Its length so far, and the character at offset k of it.
int current_line_length();
char current_line_char(int k);
// How the last word that next_token read matched the keyword table.
enum { WORD_NONE, WORD_UNKNOWN, WORD_PREFIX, WORD_EXACT };
// Passes over blanks, tabs and zero bytes without leaving the current line.
void skip_line_blanks();
// Reads, echoing, up to the end of the current line (nothing when g.lex.ch
// already ends it) and returns the whole line. A line that the
// end of the file cuts off is returned too.
std::string finish_line();
// The whole line after the current one, echoed; none at the end of the file.
std::optional<std::string> next_line();
// When a comment follows on the current line, reads it into g.lex.comments.
void take_line_comment();
// The current line once read to its end, with the CR of a CR LF line end
// kept as its last character: a line kept as written and saved with a line
// feed after it keeps its own line end.
std::string line_as_written();
// The whole of the current line in the text, however far it is read, without
// its line end; crlf, when given, tells whether that is CR LF.
std::string_view whole_current_line(bool *crlf = nullptr);

// ---------------------------------------------------------------- world/reader.cpp

// Reads the next block of the map file into objs[g.last].
void read_object();

// ---------------------------------------------------------------- world/read_file.cpp

// Starts a new map's count: last, the block counts and got_world back to 0.
void reset_load_counters();
// Opens path, reads every block into objs, prints the load summary and closes
// the file. False, with nothing read, when the file cannot be opened.
bool read_map_file(const std::string &path);
// The same read without a word on the console: no echo, no summary, and no
// line when the file cannot be opened.
bool read_map_file_quietly(const std::string &path);

// ---------------------------------------------------------------- world/check_syntax.cpp

// How the game takes a problem: it skips the line and reads the rest of the
// map (a warning), or it refuses the whole map (an error).
enum problem_severity { PROBLEM_WARNING, PROBLEM_ERROR };

// One problem of a map file: the line it is on (from 1) and what is wrong.
struct map_problem {
    int line;
    problem_severity severity;
    std::string message;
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

// Scans the text of a map file line by line for what the game would not
// read: unknown blocks and property lines, blocks not closed, values that do
// not read as numbers or end too soon, matref and phydrv lines naming no
// material or physics driver defined above them, included files that cannot
// be found (looked for in map_folder, then in the current folder).
map_scan scan_map_text(const std::string &text, const std::string &map_folder);
// The line of the last property line with keyword in b, or b's own line.
int property_line(const scanned_block &b, const char *keyword);

// ---------------------------------------------------------------- world/check.cpp

// The problems of the objects the last read left in objs (links to teleporter
// faces that do not exist, objects outside the world, names used twice),
// with the lines the scan of the same file gives them.
std::vector<map_problem> check_objects(const map_scan &scan);
// Reads path with the program's reader, without a word on the console, and
// gives its problems in line order. False when it cannot be read.
bool check_map_file(const std::string &path, std::vector<map_problem> &problems);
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

// ---------------------------------------------------------------- world/number_text.cpp

// Appends v as the writer's "%.2f" where that text reads back as exactly v,
// else as the shortest text that does (nine significant digits at most).
void append_fixed_number(std::string &out, float v);
// Appends the shortest text that reads back as exactly v.
void append_shortest_number(std::string &out, float v);

// ---------------------------------------------------------------- world/map_file.cpp

// Puts text in place of the file at path (or of the file a symbolic link there
// leads to), through a temporary file beside it: 0 once done, -1 when no file
// can be made there, else the error that stopped the write, with the old file
// untouched and no temporary file left.
int replace_file(const std::string &path, const std::string &text);

// ---------------------------------------------------------------- world/writer.cpp

// The whole map as a save writes it.
std::string format_map();
// Writes every live object to path, replacing the file only once the whole map
// is written. Prints "saved\n" on success; on failure prints one line, leaves
// any old file untouched and returns false with the reason in errno.
bool write_map(const std::string &path);

// ---------------------------------------------------------------- world/block_layout.cpp

// After an edit turned before into after: each field whose value changed is
// written in its standard form, once, where the last line of it stood; the
// lines of the fields left alone stay as the map had them.
void note_edits(const map_object &before, map_object &after);

// ---------------------------------------------------------------- world/save_window.cpp

// Saves to g.ofname, or first warns and asks for a file name.
void save_map();
// File > Save As...: the FileSave window, whose path becomes the map's.
void save_map_as();
// File > Quit: as closing the main window, asking first about unsaved changes.
void quit_asking();
// Help > About.
void show_about();
void save_clicked(GtkWidget *button, void *data);

// ---------------------------------------------------------------- view/camera.cpp

void view_init();
void view_zoom_in();
void view_zoom_out();
void view_rotate_up();
void view_rotate_down();
void view_rotate_left();
void view_rotate_right();
// Turns (as Left does for a positive angle) and tilts (as Up does) by any
// angle in radians; with subjective on they move the eye as those keys do,
// the tilt by one unit for every degree.
void view_turn(float angle);
void view_tilt(float angle);
// Moves the picture by (dx, dy) view units, which are window pixels in the
// plane z = 0: x to the right, y up.
void view_pan(float dx, float dy);
// Zooms in (steps > 0) or out by the zoom keys' factor for every step, about
// the view-space point (x, y, 0), which stays where it is in the window.
void view_zoom_at(float x, float y, int steps);
// The drawing area's size: its centre is half of it, and the clip bounds
// grow on each side by as much as the centre moves from (350, 250).
void view_set_window(int width, int height);
// Scales and moves the view, keeping its direction, so that the box seen
// (the view transform's matrix applied to what is to be shown, without its
// translation) fills the window but for a margin, in the middle: the box's
// top (its highest z) comes to the plane z = 0, so that with perspective all
// of it lies at or behind that plane and none of it is drawn larger than
// there. Nothing changes for a box that is empty or not finite.
void view_fit(const bounds_box &seen);

// ---------------------------------------------------------------- view/projection.cpp

// Projects and clips the view-space segment p1-p2 to window coordinates
// x1, y1, x2, y2 in out. False when nothing of it is visible.
bool view_project_segment(const float p1[3], const float p2[3], int out[4]);
// Whether the view-space point p is visible and, if so, its window position.
bool view_project_point(const float p[3], int *wx, int *wy);
// A point of an outline in view space, projected once for every segment that
// ends there: inside when it lies in front of the near plane and its
// projection within the clip rectangle, with that projection and its window
// position. A segment between two points inside is drawn from them as they
// are, with neither a cut nor a second projection.
struct view_corner {
    float p[3];
    bool inside;
    float x, y;
    int wx, wy;
};
void view_project_corner(const float p[3], view_corner &c);
// view_project_segment of the two points, to the same pixels.
bool view_corner_segment(const view_corner &a, const view_corner &b, int out[4]);
// The rectangle of the window plane, in view units, that a drawing keeps.
struct view_rect {
    float x_min, x_max, y_min, y_max;
};
// The clip rectangle of view.
view_rect view_clip_rect();
// Whether no point of the world-space box b, mapped by m, can be drawn inside
// rect: the whole box lies behind the near plane or, once projected, beyond
// one side of rect. False whenever that is not certain (a box not finite).
bool view_box_outside(const Transform &m, const bounds_box &b, const view_rect &rect);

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
extern const std::vector<key_help> main_window_keys;

// ---------------------------------------------------------------- app/state_tick.cpp

int state_tick(void *data);
void load_map();
int on_main_delete(GtkWidget *widget, GdkEvent *event, void *data);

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

// ---------------------------------------------------------------- app/file_open.cpp

void file_open_new();
void on_open_clicked(GtkWidget *button, void *data);
void on_new_map_clicked(GtkWidget *button, void *data);

// ---------------------------------------------------------------- app/tool_window.cpp

// A top-level window with its title, that may grow but not shrink.
GtkWidget *toplevel_new(const char *title);
// A tool window of 400 by 400 whose closing by the window manager calls
// on_delete, which hides it, so that the window is built once a run.
GtkWidget *tool_window_new(const char *title, int (*on_delete)(GtkWidget *, GdkEvent *, void *));
// Shows a tool window with all it holds and marks it shown.
void tool_window_show(GtkWidget *window, flag_t &shown);
// A warning dialog over the main window with text and a Close button; returns
// once the user has closed it.
void warning_dialog_run(const char *text);

// ---------------------------------------------------------------- list/row_index.cpp

// The listed slots of the Object List; row r is the r-th listed slot in slot
// order. Slots are listed, unlisted and found in a few steps however many
// there are (a Fenwick tree counts them).
struct row_index {
    std::vector<flag_t> listed;  // by slot
    std::vector<int> tree;       // the counts of listed slots, node k at k - 1
    int rows = 0;
};

bool row_index_listed(const row_index &ri, int slot);
// Lists slot; false when it already was.
bool row_index_insert(row_index &ri, int slot);
// Unlists slot; false when it was not listed.
bool row_index_erase(row_index &ri, int slot);
// The row of slot, -1 when it is not listed.
int row_index_row(const row_index &ri, int slot);
// The slot of row, -1 outside 0 .. rows - 1.
int row_index_slot(const row_index &ri, int row);
// The first listed slot after slot (which need not be listed), -1 when none.
int row_index_next(const row_index &ri, int slot);

// ---------------------------------------------------------------- list/list_model.cpp

// The Object List's model: a flat list of the listed slots of objs, every
// cell made from the object when the view asks for it, in the 52 columns of
// the list (column 1 the slot). It says every change through its row signals.
GtkTreeModel *object_list_new();
// Lists slot i in its place; false when it already was listed.
bool object_list_insert(GtkTreeModel *model, int i);
// Unlists slot i; false when it was not listed.
bool object_list_remove(GtkTreeModel *model, int i);
// Tells the view that slot i's cells changed.
void object_list_changed(GtkTreeModel *model, int i);
// The row of slot i; false when it is not listed.
bool object_list_iter(GtkTreeModel *model, int i, GtkTreeIter *iter);
int object_list_rows(GtkTreeModel *model);
// The slot of a row of model, -1 for an iterator that names no row.
int object_list_slot(GtkTreeModel *model, GtkTreeIter *iter);
// The name the list shows for o: a kept block's own name, else o.name.
std::string object_list_name(const map_object &o);
// Orders the objects in slots a and b by what column shows them: numbers by
// value, texts alphabetically regardless of case; below, at or above 0.
int object_list_compare(int a, int b, int column);

// ---------------------------------------------------------------- list/list_store.cpp

void list_store_new();
void list_append(int i);
void list_update(int i);
// The list's part of select_object: selects object i's row and says so.
void list_select(int i);
void list_remove(int i);
// Lists slot i again in its place among the rows (a deletion undone); the
// object is shown as it is.
void list_restore(int i);

// ---------------------------------------------------------------- list/list_window.cpp

void list_view_new(GtkWidget *container);
void list_window_new();
// The user's choice of a row: select_object with its object.
void on_list_changed(GtkTreeSelection *selection, void *data);
// Whether i is the object of the row the user has just chosen, which
// select_object is showing: its row is selected already.
bool list_row_chosen(int i);

// ---------------------------------------------------------------- list/list_search.cpp

// The row above the Object List's table: "Search:" and the entry whose text
// keeps only the rows whose type word or name holds it, in any case.
void list_search_new(GtkWidget *box);
void on_list_search_changed(GtkWidget *entry, void *data);
// Makes every column title of the view a button that sorts the rows by its
// column, and the other way round on the next click (on_list_column_clicked).
void list_sort_setup(GtkWidget *tree);
void on_list_column_clicked(GtkTreeViewColumn *column, void *data);
// The object of a row of the view's rows, or of a model between them and the list.
int list_view_slot(GtkTreeModel *model, GtkTreeIter *iter);
// Selects object i's row in the view, after clearing a search that hides it;
// false when the view has no row for i.
bool list_view_select(int i);
// The object of the row after slot's in the view (sorted and searched as it
// is), or of the row before it when slot's is the last; -1 when it has none.
int list_neighbour(int slot);

// ---------------------------------------------------------------- app/selection.cpp

// The one way to select object i (keys, clicks in the map and in the list,
// commands, undo): sets g.selected, selects its list row, fills Object Edit
// from it and redraws the map.
void select_object(int i);
// No object left to show (the last one deleted): Object Edit is emptied.
void select_nothing();
// A selection the user makes (a key, a click in the map or the list): a
// change typed into Object Edit and not applied is applied first, as an undo
// step of its own.
void select_by_user(int i);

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
// The column of frames that scrolls.
void edit_build(GtkWidget *box);
// The "Aply" frame of command buttons and the Undo and Redo row, in column.
void edit_build_buttons(GtkWidget *column);
// What the Apply button does: cmd_apply.
void on_apply_clicked(GtkWidget *button, void *data);

// ---------------------------------------------------------------- editor/edit_spins.cpp

// Gives spinbutton[r][c] its texts: the shortest that reads back as the exact
// value, at least two decimals for a float field, a whole number otherwise.
void edit_spin_setup(int r, int c, bool whole);
// Shows value in spinbutton[r][c], clamped to its range; in_map false marks
// the field as left out of the map.
void edit_spin_show(int r, int c, double value, bool in_map);
// What the tooltip of spinbutton[r][c] says while it holds the value shown:
// that the map left the field out, or the map's own value beyond the range;
// empty otherwise.
std::string edit_spin_note(int r, int c);
// The value of spinbutton[r][c] when the user changed it since the last
// edit_spin_show (any value before the first); none when unchanged.
std::optional<double> edit_spin_edited(int r, int c);
// Whether o's map block holds the field that spinbutton[r][c] shows (always
// for an object made in the editor), and marking that it now does.
bool edit_spin_in_map(const map_object &o, int r, int c);
void edit_spin_mark(map_object &o, int r, int c);

// ---------------------------------------------------------------- editor/edit_fill.cpp

void edit_fill(int id);
// Whether the fields were last filled from object id: until then they hold
// no value of it that Apply could write back.
bool edit_shows(int id);
// Object Edit with no object: its fields empty, they and the commands that
// need an object greyed until the next fill.
void edit_clear();
void edit_type_rules(int id);
void on_zoneflag_toggled(GtkWidget *button, void *data);
void on_flag_toggled(GtkWidget *button, void *data);
void on_team_toggled(GtkWidget *button, void *data);
void on_safety_toggled(GtkWidget *button, void *data);
void on_linear_toggled(GtkWidget *button, void *data);
void on_angular_toggled(GtkWidget *button, void *data);
void on_slide_toggled(GtkWidget *button, void *data);
void on_death_toggled(GtkWidget *button, void *data);

// ---------------------------------------------------------------- editor/edit_fields.cpp

// Every field of Object Edit into object id: a spin button's only when the
// user changed it.
void edit_read(int id);

// ---------------------------------------------------------------- app/undo.cpp

// Undo and redo without machinery: a step is the copies of every slot a user
// command changed, as it was before and after. A command opens a step, notes
// each slot before it changes it, and commits; commands inside an open step
// (the links a teleporter takes with it) land in the same step. Slots whose
// record did not change are left out, and a step that changed nothing is not
// kept. A new step drops the steps that were undone.
void undo_begin(const char *label);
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
// says so ("*harbour.wsm - Wirestead"). map_changed follows every step done,
// undone or redone; undoing back to the saved state clears the mark.
void map_opened(const std::string &path);  // "" for a new map not yet saved
void map_changed();
void map_saved(const std::string &path);
void map_mark_unsaved();  // read from a recovery copy: not what its file holds
bool map_modified();
// "harbour.wsm", "Untitled" for a new map not yet saved.
std::string map_display_name();
// The path the map stands for: its file, or the one a new map will be saved to.
std::string map_path();
std::string window_title();

// ---------------------------------------------------------------- app/recovery.cpp

// Copies of unsaved work, written when q ends the program, in
// $XDG_DATA_HOME/wirestead/recovery/. The copy of /maps/harbour.wsm is
// harbour-<16 hex digits of the SHA-256 of the absolute path>.wsm.
std::string recovery_folder();
std::string recovery_path(const std::string &map);
// With unsaved changes: writes the recovery copy and prints where it is.
void recovery_keep();
// The file to read for map: its recovery copy when one newer than the map
// exists and the user takes it (from_copy then 1), else map itself.
std::string recovery_offer(const std::string &map, bool &from_copy);
void recovery_remove(const std::string &map);
// Removes copies older than 30 days.
void recovery_prune();

// ---------------------------------------------------------------- app/other_maps.cpp

// Other maps open in a new run of the program, beside the map at hand.
void open_map_in_new_window(const std::string &path);
// File > New Map: a new run that asks for a map, as a start without one does.
void new_map_in_new_window();
// File > Open...: a file chooser, then the chosen map in a new run.
void open_in_new_window();
// A map opened or saved joins the recent files that Open Recent lists.
void note_recent_map(const std::string &path);
// The last nine maps opened or saved, newest first; one chosen opens in a new run.
GtkWidget *recent_maps_menu_new();

// ---------------------------------------------------------------- app/window_places.cpp

// Puts window where it stood when the program last ended (name is its key
// in windows.ini under the user's config folder), or at x, y the first time
// or when that place no longer fits the screen; and remembers where it goes.
void window_place(GtkWidget *window, const char *name, int x, int y);

// ---------------------------------------------------------------- app/recovery_watch.cpp

// While the map holds changes, writes its recovery copy every two minutes
// (when something changed since the last), and on SIGTERM and SIGHUP before
// the program ends.
void recovery_watch_start();
// Returns once no copy is being written in the background.
void recovery_wait_for_copy();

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
// After a load: one dialog listing g.load_warnings, if there are any.
void load_warnings_show();
// "Save changes to harbour.wsm before closing?": Save, Close Without Saving, Cancel.
enum { CLOSE_SAVE = 1, CLOSE_DISCARD, CLOSE_CANCEL };
int ask_save_before_close();
// "A file named x.wsm already exists. Replace it?": true for Replace.
bool ask_replace_file(GtkWidget *parent, const std::string &path);

// ---------------------------------------------------------------- app/file_chooser.cpp

// The parts the FileOpen and FileSave windows share: a "Browse..." button that
// fills entry from a file chooser, Return in entry pressing button, and a
// Cancel button.
GtkWidget *browse_button_new(GtkWidget *entry, bool saving);
void entry_presses(GtkWidget *entry, GtkWidget *button);
// Whether the file chooser of entry's Browse... has asked already whether to
// replace path.
bool replace_confirmed(GtkWidget *entry, const std::string &path);

// ---------------------------------------------------------------- editor/edit_marks.cpp

// The Object Edit fields that differ from the object they were filled from
// are marked until Apply or the next fill; Return in a field applies.
void edit_watch_fields();
void edit_marks_reset();
bool edit_field_differs(GtkWidget *field);
// Whether any field shows other than the last fill put in it.
bool edit_has_unapplied();
