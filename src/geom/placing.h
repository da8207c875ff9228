// Placing objects with the mouse and the keys: the grid and its snapping, the
// ray under the pointer, the offsets of a drag, the corner handles and the
// sizes they give, and the nudge and turn steps. No widget: all of it works
// from camera.xform and view, so that it tests without a display.
#pragma once

#include <array>
#include <vector>

#include "geom/bounds.h"
#include "geom/transform.h"
#include "world/object.h"

// ---------------------------------------------------------------- geom/grid.cpp

// The grid on the ground plane and the steps that moves and turns take.
struct grid_state {
    double spacing = 8;      // world units between lines, a power of two
    flag_t snap = 1;         // drags, nudges and turns keep to whole steps
    flag_t shown = 1;        // drawn under the outlines
    double turn_step = 15;   // degrees a turn key turns by
};
extern grid_state grid;

constexpr double GRID_FINEST = 0.125;
constexpr double GRID_COARSEST = 256;

// [ and ]: the spacing halved or doubled, kept within the two bounds above.
void grid_finer();
void grid_coarser();
// The turn step after step: 1, 5, 15, 45, 90, then 1 again.
double next_turn_step(double step);
// v in whole grid steps while snapping is on, else v itself.
double snap_to_grid(double v);
// The rotation a turn by one step gives, counter-clockwise for +1 and
// clockwise for -1, within 0 to 360; with snapping on, the next multiple of
// the step that way.
double turned_rotation(double rot, int direction);

// ---------------------------------------------------------------- geom/pointer_ray.cpp

// The line of sight through a window pixel, in world coordinates: every world
// point on it is drawn at that pixel.
struct world_ray {
    double from[3] = {0, 0, 0};
    double dir[3] = {0, 0, -1};
    bool valid = false;   // false when the view transform cannot be undone
};
world_ray pointer_ray(double wx, double wy);
// The same under the transform t in place of the view transform.
world_ray pointer_ray_under(const Transform &t, double wx, double wy);
// Where the ray meets the level plane at height z (in front of the eye);
// false when it runs along the plane or meets it behind the eye.
bool ray_at_height(const world_ray &ray, double z, double out[3]);
// The height of the point of the upright line through (x, y) that comes
// nearest the ray; false when the ray runs along that line.
bool ray_on_upright(const world_ray &ray, double x, double y, double &z);
// The world point under the window pixel on the ground plane z = 0.
bool ground_under(double wx, double wy, double out[2]);
// The point of the plane z = 0 that t draws at the window pixel, in the
// coordinates t takes: the grid's plane when t places it.
bool plane_under(const Transform &t, double wx, double wy, double out[2]);

// ---------------------------------------------------------------- geom/drag_maths.cpp

// How a drag moves an object: in the ground plane, up and down only, or along
// one world axis.
enum drag_axes { DRAG_GROUND, DRAG_UPRIGHT, DRAG_ONLY_X, DRAG_ONLY_Y, DRAG_ONLY_Z };

// The world offset a drag from the pixel `start` to the pixel `now` gives an
// object grabbed at `anchor` (the ground moves keep to the level plane
// through it, the upright moves to the upright line through it), before any
// snapping. False, with out untouched, when the view cannot say (the pointer
// looks along the plane or the line).
bool drag_offset(const double start[2], const double now[2], const double anchor[3],
                 drag_axes axes, double out[3]);
// The offset in whole grid steps, each axis on its own, while snapping is on.
void snap_offset(double offset[3]);

// Object types a drag, a nudge and a turn place: those whose position and
// size Object Edit writes, and the kept blocks that have a placement (a
// block may still refuse a change: its lines say what they can take).
// Links and defines are not among them.
bool placeable(const map_object &o);
// Those that have corner handles: the box-like objects, the pyramids, arcs
// and cones.
bool sizeable(const map_object &o);
// Pyramids and mesh pyramids: outlines turned by their rotation, apex up.
bool pyramid_shaped(const map_object &o);
// The bounds of a placeable object's outline, a pyramid's turned any way.
bounds_box placed_bounds(const map_object &o);
// An object in its slot, as it was before a change.
struct placed_object {
    int slot;
    map_object object;
};
// A kept block's lines follow its fields at once, so that a drag draws it
// where it goes; other objects are written at the commit.
void follow_placing(const map_object &before, map_object &o);

// A corner handle of a selected object: its world point, and which corner it
// is (x and y signs of the half-sizes, and whether it lies at the top).
struct corner_handle {
    double at[3];
    int sx, sy;
    bool top;
};
// The handles of o as its outline is drawn: a box's eight corners, a
// pyramid's four base corners and its apex (sx = sy = 0).
std::vector<corner_handle> corner_handles(const map_object &o);
// The handle whose window point lies within radius pixels of (x, y), the
// nearest; -1 when none does.
int handle_at(const map_object &o, int x, int y, int radius);
// The object after a drag of handle h by offset: in the plane (the corner
// opposite staying where it was) or, with height, up and down (the opposite
// face staying). A corner dragged past the opposite one makes the object
// reach the other way from it: sizes stay positive.
void resize_by_handle(map_object &o, const corner_handle &h, const double offset[3],
                      bool height);

// The world direction of a nudge in the ground plane, one of +-x and +-y:
// along the view's screen direction for dx, dy (Alt+Right is dx = 1, Alt+Up
// is dy = 1, away from the viewer), the world axis nearest it.
std::array<double, 2> nudge_direction(int dx, int dy);

// ---------------------------------------------------------------- geom/plan.cpp

// The plan views: from above, from the front and from the side.
enum plan_kind { PLAN_NONE, PLAN_TOP, PLAN_FRONT, PLAN_SIDE };

// The world axes (0 x, 1 y, 2 z) a plan shows to the right and upwards, and
// the one it looks along.
struct plan_axes {
    int right, up, depth;
};
plan_axes axes_of(plan_kind kind);
// The view transform's turn for the plan: top looks down the z axis (x to
// the right, y up), front along +y (x to the right, z up), side along -x (y
// to the right, z up).
Transform plan_rotation(plan_kind kind);
// Lays the ground plane (x, y, 0) into the plan's own plane, its x and y
// becoming the plan's right and up axes: the grid and the world's boundary
// of a plan are drawn through it.
Transform plan_plane(plan_kind kind);
// The spacing of the coordinates along a plan's edges: the least of 1, 2 and
// 5 times a power of ten that lies least_pixels apart or more at that scale;
// 0 when the scale is no number.
double label_step(double pixels_per_unit, double least_pixels);
// The world offset a drag from the pixel start to now gives an object grabbed
// at anchor, in the plane through it across the depth axis; false when the
// view looks along that plane.
bool plan_offset(const double start[2], const double now[2], const double anchor[3], int depth,
                 double out[3]);
