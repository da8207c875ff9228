// What the map view's files share among themselves and with their tests: the
// walk over the map that a redraw, a maths walk and a pick run, the colour
// rules, the drawing routines, the teleporter index of the links, framing,
// the drawing area with its mouse and its keys, the plans and the panes. The
// view calls nothing of the application by name: what it asks of it is in
// view/view_app.h.
#pragma once

#include <string>
#include <vector>

#include "geom/bounds.h"
#include "geom/camera.h"
#include "geom/placing.h"
#include "geom/projection.h"
#include "geom/transform.h"
#include "view/view_state.h"
#include "world/document.h"
#include "world/object.h"
#include "world/kept_shape.h"

// The GTK types the view's routines name, by name only.
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkGC GdkGC;
typedef struct _GdkDrawable GdkDrawable;
typedef struct _GdkDrawable GdkPixmap;
typedef struct _GdkEventExpose GdkEventExpose;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkEventScroll GdkEventScroll;
typedef struct _GdkEventCrossing GdkEventCrossing;
struct grid_state;
struct seen_counts;

// ---------------------------------------------------------------- redraw.cpp

// The one way to repaint the map: all of it, at once.
void redraw_map();
// The map drawn into the drawing area the camera is for: one pane of four.
void redraw_this_pane();

// ---------------------------------------------------------------- render_state.cpp

// How the walk under way treats what it meets. A redraw draws every segment
// into its frame, a maths walk only works each one out, a pick measures each
// against its point. One record, set at the start of a walk; its colour stays
// after the walk ends, for a routine called on its own.
struct render_walk {
    bool active = false;       // a walk is under way
    bool maths_only = false;   // segments are worked out, not drawn
    bool picking = false;      // segments are measured against the pick point
    bool colour_only = false;  // the object in its place only chooses its colour
    int slot = -1;             // the object walked; -1 for the world square and outside a walk
    view_rect cull_rect = {};  // an object wholly outside it is left out
    bool teles_indexed = false;  // the teleporter index is built for this walk
    int segments = 0;          // the segments worked out so far
    // What a pick does with each segment (render_pick.cpp); nullptr outside one.
    void (*measure)(const int w[4]) = nullptr;
    // The solid view shows the faces: the objects it fills draw no outline
    // unless selected, and the grid goes under the faces.
    bool faces_hide = false;
    // The colour the object drawn last chose: the labels of a link take it.
    GdkGC *colour = nullptr;
};
extern render_walk walk;

// The object in slot i, nullptr for an empty slot or one outside the table.
const map_object *slot_object(int i);
// The last slot a walk looks at: doc.last, kept within the table.
int last_walked_slot();
// The object in slot i while it is in use and not deleted.
const map_object *live_object(int i);
// The same while it is not hidden either (world/visibility.h): what a walk
// draws and picks, and Home frames.
const map_object *shown_object(int i);
// Asks the processor to bring the fields of the object in slot i that a walk
// reads into its cache: a pass over the table reads each record, an
// allocation of its own, once, and would otherwise wait for every one of them.
// Passes call it for the slot PREFETCH_AHEAD ahead of the one they are at.
// Always inline: the compiler drops a call of a function it finds has no
// effect, and a prefetch has none that it counts.
constexpr int PREFETCH_AHEAD = 8;
[[gnu::always_inline]] inline void prefetch_object(int i)
{
    const map_object *o = i >= 0 && i < MAX_OBJECTS ? doc.objs[i].get() : nullptr;
    if (!o)
        return;
    __builtin_prefetch(&o->type);
    __builtin_prefetch(&o->rot);
    __builtin_prefetch(&o->base_color);
    __builtin_prefetch(&o->deleted);
}

// Every redraw looks from the same eye, whatever a caller left in camera.eye.
void place_eye();

// How a redraw draws an object that is not deleted, with the display toggles
// as they are: by draw_box_outline, draw_pyramid_outline, draw_link,
// draw_kept_block, or not at all.
enum { DRAW_NONE, DRAW_BOX, DRAW_PYRAMID, DRAW_LINK, DRAW_KEPT };
int object_drawing(const map_object &o);

// ---------------------------------------------------------------- render_walk.cpp

// Starts a walk with cull as the rectangle outside which objects are left
// out; false, with nothing changed, while another walk is under way.
bool walk_begin(bool maths_only, bool picking, const view_rect &cull);
// The world square and, once a map is there, every live object in slot
// order, the selected one last.
void walk_map();
void walk_end();

// ---------------------------------------------------------------- render_cull.cpp

// The part of the clip rectangle that the drawing area shows, and two pixels
// more on each side: no line drawn outside it reaches a pixel of the frame.
view_rect shown_rect();
// Whether the drawing routine that asked may leave out its lines, now that
// it has chosen its colour: the object's world-space bounds lie outside the
// view, or the walk only wants its colour (the selected object, which is
// drawn after all others).
bool render_skips(const bounds_box &b, const Transform &m);
// The same under a view without perspective, for an outline that spans the
// window-plane rectangle spans (its corners projected): the answer, the
// same, comes without the test of the bounds when spans meets the view.
bool render_skips_flat(const bounds_box &b, const Transform &m, const view_rect &spans);

// ---------------------------------------------------------------- render_colours.cpp

// The colour each kind of outline is drawn in, by the type, the team, the
// selection and the display toggles.
GdkGC *world_colour();
GdkGC *box_colour(int i);
GdkGC *pyramid_colour(int i);
GdkGC *kept_block_colour(int i);
GdkGC *link_colour(int i);

// ---------------------------------------------------------------- render_pick.cpp

// The objects whose outline, as a redraw draws it, passes within radius
// pixels of the window point (x, y), nearest first (by slot where equally
// near).
std::vector<int> objects_at(int x, int y, int radius);
// The objects whose outline lies wholly inside the window rectangle with
// corners (x0, y0) and (x1, y1), or with touching, that meets it; by slot. A
// locked object is never caught.
std::vector<int> objects_in_rect(int x0, int y0, int x1, int y1, bool touching);

// ---------------------------------------------------------------- turn_cache.cpp

// transform_turned_at(pos, rot) for the object the walk is at, its cos and
// sin kept by slot until its rotation changes.
Transform object_turned_at(const float pos[3], float rot);

// ---------------------------------------------------------------- outline_draw.cpp

void draw_world_square(float s, Transform m);
// Turned by rot degrees about the upright axis through pos (as a pyramid is).
void draw_box_outline(int i, const float size[3], const float pos[3], Transform m,
                      float rot = 0);
void draw_pyramid_outline(const float size[3], const float pos[3], float rot, int i,
                          Transform m);

// ---------------------------------------------------------------- grid_draw.cpp

// Grid lines nearer each other on the screen than this many pixels are left
// out: the fine ones first, then the strong ones as well.
constexpr double GRID_MIN_APART = 4;
// Every this many lines, counting from 0, is a strong one.
constexpr int GRID_STRONG_EVERY = 5;
// More lines than this across the ground seen (a huge world seen towards its
// horizon) are left out as those too close together are; enough for the
// finest grid across the whole of the usual world square.
constexpr double GRID_MAX_LINES = 30000;
// How far the greys of the faint and the strong lines are from the
// background's grey level.
constexpr int GRID_FAINT_OFF = 20;
constexpr int GRID_STRONG_OFF = 40;
// The colour (0xRRGGBB) of the faint or the strong lines on the background
// bg: a grey that much darker than bg's grey level, or lighter on a dark bg.
unsigned grid_rgb(unsigned bg, bool strong);
// How far apart on the screen lines step world units apart are drawn, near
// the middle of the ground the window shows (within the world square of half
// width world_size), under the view transform m and view's projection; 0
// when the view cannot say.
double grid_apart(double step, float world_size, const Transform &m);
// The grid of grid.spacing on the plane z = 0 across the world square, in a
// redraw while grid.shown; nothing in a maths walk or a pick. Towards the
// horizon each line ends where its neighbours would come under a pixel away.
void draw_grid(float world_size, const Transform &m);

// ---------------------------------------------------------------- handle_draw.cpp

// The corner handles of the selected object o, after its outline: a filled
// square of HANDLE_PIXELS at each corner_handles point, in the colour its
// outline chose (walk.colour). Only in a redraw, only for the sizeable
// objects the redraw draws.
constexpr int HANDLE_PIXELS = 5;
void draw_corner_handles(const map_object &o, const Transform &m);

// ---------------------------------------------------------------- tele_index.cpp

// The teleporters as the ends of links find them: every object by its
// number (deleted ones too), and the teleporters the map named by name. Within
// a walk the numbers are read once, at its first link, and the names once, at
// its first name end; outside one, at every link.
void tele_index_for_link();
// The objects numbered n (not 0), as the run of their slots in slot order.
struct tele_run {
    const int *first, *last;  // last is one past the end
};
tele_run tele_numbered(int n);
// The last slot of an object numbered 0, -1 when there is none.
int tele_last_unnumbered();
// The first teleporter in slot order that the map named name, -1 for none.
int tele_named(const std::string &name);

// ---------------------------------------------------------------- link_draw.cpp

void draw_link(int i, Transform m);
// The two ends of link under m, each labelled as draw_link labels it unless
// quiet; true when both name something, with their points in from and to.
bool link_ends(const map_object &link, const Transform &m, float from[3], float to[3],
               bool quiet = false);

// ---------------------------------------------------------------- shape_draw.cpp

// The blocks kept as text, drawn as wireframes within a redraw's walk over the
// objects, in file order with everything else.
constexpr int MAX_GROUP_DEPTH = 16;  // groups inside groups followed this deep

// A walk over the map starts with this: within one, the index of the defines
// is built once, not at every group.
void shape_walk_start();
// Draws the kept block of object i (a mesh, group, arc, cone, sphere...) by
// m; a define, and a block that outlines nothing, draws nothing.
void draw_kept_block(int i, Transform m);
// The faces, in world space, of what draw_kept_block draws for object i,
// added to out; its shape (a group's tint and material in its faces), or
// nullptr for an empty slot.
const kept_shape *kept_block_faces(int i, shape_faces &out);
// The world-space bounds of what draw_kept_block draws for object i; false
// when it draws nothing.
bool kept_block_bounds(int i, bounds_box &out);
// The world-space bounds of the kept blocks of the objects in slots and of
// the shapes among the top-level lines, of those that draw something.
std::vector<bounds_box> kept_bounds(const std::vector<int> &slots);

// ---------------------------------------------------------------- fit.cpp

// Home: the view frames the world square and every object it draws. "."
// frames the selected object. Both keep the direction of view.
void fit_map();
void fit_selected();
// The world-space bounds of the outline object o has of its own (box-like
// objects, shown zones, pyramids); false for every other type.
bool outline_bounds(const map_object &o, bounds_box &out);

// ---------------------------------------------------------------- map_area.cpp

// The drawing area of the map, which draws the map, takes the mouse and
// follows the changes of the objects and of the selection; the main window
// holds it. Its centre and clip bounds follow its size.
GtkWidget *map_area_new();
// Draws the map into the area exposed, after making the drawing colours
// the first time.
int on_expose(GtkWidget *widget, GdkEventExpose *event, void *data);

// ---------------------------------------------------------------- status_bar.cpp

// The status bar under the drawing area: the ground point under the pointer,
// the grid, the selected object, the last message, and how many objects are
// hidden and locked while any are, side by side. What it shows stays kept
// without the widgets, for tests.
GtkWidget *status_bar_new();
// The ground point under the pointer, "x 12.5 y -40"; gone, that part is empty.
void status_pointer(double x, double y);
void status_pointer_gone();
// The pointer's point in a plan, by the names of the plan's axes: "x 4 z 12".
void status_pointer_in(const char *a_name, double a, const char *b_name, double b);
// The grid and the selection as they are now; redraw_map calls it, so every
// change, selection, undo and key brings the bar up to date. A label is only
// set when its text changes.
void status_refresh();
// While a drag or a resize is under way the selection's part shows text
// instead ("move by 16 -8 0"); an empty text ends it.
void status_drag(const std::string &text);
// A one-off message ("a link cannot be moved"), shown until the selection
// changes or another message comes; an empty text clears it.
void status_message(const std::string &text);
// Every part shown, the empty ones left out, joined by " | ".
std::string status_bar_text();

// ---------------------------------------------------------------- status_text.cpp

// Numbers as a map maker types them: the shortest text that reads back as
// v ("12.5", "-40", "0.125"), and a zero of either sign as "0".
std::string status_number(float v);
// A point under the pointer, to hundredths with the trailing zeros left off.
std::string pointer_number(double v);
std::string pointer_status(double x, double y);
// "grid 8, snap on", "grid 0.125 hidden, snap off".
std::string grid_status(const grid_state &grid);
// The type, the name when it has one, and for the types that have them the
// position and size (and a rotation other than 0):
// `box "gate" at 10 -20 0, size 10 10 5`, `link "north"`.
std::string object_status(const map_object &o);
// object_status of the object in slot, "nothing selected" for a slot that
// holds no live object.
std::string selection_status(int slot);
// "3 hidden, 1 locked", "2 hidden", "1 locked"; "" when none is either.
std::string seen_status(const seen_counts &n);

// ---------------------------------------------------------------- mouse.cpp

// The drawing area's mouse: a drag with the left button turns and tilts, with
// the middle button or Shift and the left button pans; the wheel zooms about
// the pointer; a click selects the nearest outline.
int on_view_button_press(GtkWidget *widget, GdkEventButton *event, void *data);
int on_view_button_release(GtkWidget *widget, GdkEventButton *event, void *data);
int on_view_motion(GtkWidget *widget, GdkEventMotion *event, void *data);
int on_view_scroll(GtkWidget *widget, GdkEventScroll *event, void *data);
int on_view_leave(GtkWidget *widget, GdkEventCrossing *event, void *data);
// The ground point under the pointer while it is over the map view, else
// under the view's centre; false when the view shows no ground there.
bool pointer_ground(double out[2]);

// ---------------------------------------------------------------- drag_place.cpp

// A left press at (x, y) on the selected object's corner handle or outline:
// true when the drag that follows is to place it (the press is noted).
bool place_drag_begins(int x, int y);
bool place_dragging();
// The pointer at (x, y): the object placed by the offset from the press,
// snapped; with ctrl, up and down (or its height).
void place_drag_to(double x, double y, bool ctrl);
// The release: a drag that placed the object is one undo step.
void place_drag_end();
// The object back where the drag found it, and the drag over.
void place_drag_cancel();
// The keys a drag takes while held: x, y, z lock its axis, Esc and Ctrl+Z
// cancel it. True when key was one of them.
bool place_drag_key(unsigned key, unsigned state);

// ---------------------------------------------------------------- rect_select.cpp

// A Ctrl+drag's rectangle, from the press at (x, y) to the pointer.
void rect_select_begin(int x, int y);
bool rect_selecting();
void rect_select_to(int x, int y);
// The release: the objects wholly inside (or, touching, those it touches)
// become the selection.
void rect_select_end(bool touching);
// Esc: the rectangle goes, the selection stays.
void rect_select_cancel();

// ---------------------------------------------------------------- plan_camera.cpp, plan_view.cpp, plan_labels.cpp

// The plan view shown, and the 3-D view to go back to.
struct plan_view_state {
    plan_kind kind = PLAN_NONE;
    Transform saved_xform = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
    flag_t saved_perspective = 1, saved_subjective = 0;
};
extern plan_view_state plan;
// The camera made the plan's, unframed and not drawn; the 3-D view is kept
// for the way back.
void plan_view_set(plan_kind kind);
// The same, the whole map framed and drawn.
void plan_view_show(plan_kind kind);
// Back to the 3-D view exactly as it was left.
void plan_view_leave();
// The keypad's plan keys, and in a plan the keys that zoom and pan in place
// of turning; true when key was one of them.
bool plan_key(unsigned key, unsigned state);
// An arrow key moves the view a tenth of the window that way, so that the
// picture moves the other way; true when key was an arrow.
bool pan_tenth(unsigned key);
// What the grid and the world's boundary are drawn through: the view
// transform, and in a plan the ground laid into the plan's plane.
Transform plan_grid_transform();
const char *axis_name(int axis);
// The world coordinates of the grid along the bottom and left edges of a plan.
void draw_plan_labels();

// ---------------------------------------------------------------- panes.cpp, pane_areas.cpp

// Four panes (3-D, top, front, side) in place of the one drawing area, or
// the one again; the pane under the pointer takes the keys and the mouse.
void panes_toggle();
bool four_panes();
// The drawing area of pane k (0 the 3-D view, then top, front, side) while
// there are four; nullptr otherwise.
GtkWidget *pane_area(int k);
// Draws every pane but the active one, each with its own camera.
void panes_redraw_others(void (*draw)());

// ---------------------------------------------------------------- view_keys.cpp

// The plain keys that change only how the map is seen: the camera's, the
// display toggles, framing and the panes. Page Up, Page Down, Up and Down
// zoom or tilt, the other way round in the flipped key mode.
void view_zoom_tilt_key(unsigned key);
// The others; true when the key was one of them and its command has redrawn
// the map.
bool view_key(unsigned key);
// Shift with an arrow key pans; true when the key was one of those.
bool pan_key(unsigned key, unsigned state);
