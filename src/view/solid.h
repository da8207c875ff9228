// What the files of the solid view share: the map's faces filled in their
// colours, lit and depth-tested, rendered through OpenGL off the screen and
// read back into the frame a redraw paints, under the outlines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/view.h"

// ---------------------------------------------------------------- solid_gl.cpp

// One corner of a triangle as the GL is given it: its world point, the
// triangle's normal (packed, three signed 10-bit parts), its colour (RGBA;
// an alpha of 0 takes the colour of its slot instead) and the slot whose
// face it is.
struct solid_vertex {
    float p[3];
    uint32_t normal;
    uint32_t colour;
    uint32_t slot;
};
uint32_t pack_normal(const float n[3]);

// A buffer of vertices on the GL's side, grown as it fills.
struct gl_store {
    unsigned vao = 0, vbo = 0;
    uint32_t size = 0;  // vertices it has room for
};
// A run of vertices of a store to draw.
struct gl_run {
    int32_t first, count;
};

// The camera of one frame: the view transform and the projection as the
// wireframe's, with the depths that hold the whole map.
struct solid_camera {
    float world_to_clip[16];  // by columns: the view transform, then the projection
    float view_to_clip[16];   // the projection alone, for what is in view space
    bool perspective;
    bool mirrored;       // the view transform turns the world inside out
    float eye[3];        // in world space: where the eye is, with perspective
    float to_viewer[3];  // in world space: towards the viewer, without
    float light[3];      // in world space: where the light comes from (unit)
};

// Makes the context, once a run: false with the reason when none can be
// made; the reason stays for the calls after.
bool gl_ready(std::string &why);
// The frame the GL renders into, of the drawing area's size.
void gl_frame(int w, int h);
void gl_store_write(gl_store &s, uint32_t first, const solid_vertex *v, uint32_t n);
// The colour of each slot, RGBA, for the vertices that take their slot's.
void gl_slot_colours(const std::vector<uint32_t> &rgba);
// The stores of faces: seen from the front only (counter-clockwise from
// outside, as the game draws them), seen from both sides, and see-through.
enum { STORE_ONE_SIDED, STORE_TWO_SIDED, STORE_SEE_THROUGH, STORE_COUNT };
// Renders the grid's lines (view space, two points each with a colour
// apiece), then the runs of each store in that order; with slots, the slot
// of each pixel's face too, for gl_slot_at.
struct solid_lines {
    std::vector<float> points;      // x y z each, in view space
    std::vector<uint32_t> colours;  // one a point
};
void gl_render(const solid_camera &camera, unsigned background, const solid_lines &lines,
               const gl_store stores[STORE_COUNT], const std::vector<gl_run> *runs[STORE_COUNT],
               bool slots);
// The frame as rendered, RGBA, top row first.
void gl_read_pixels(std::vector<unsigned char> &rgba);
// The slot whose face the frame shows at window pixel (x, y); -1 for none.
int gl_slot_at(int x, int y);

// ---------------------------------------------------------------- solid_scene.cpp

// The faces of every slot, each slot's sent once and again only when it
// changed.
struct solid_scene_state {
    gl_store stores[STORE_COUNT];
    bounds_box bounds = bounds_empty();  // around every face sent
};
extern solid_scene_state scene;
// Brings the stores up to date: the slots the change notice named, those
// that hold another object, the selected ones (a drag moves them without a
// notice), or all of them when the map is another one.
void scene_update();
// The runs of each store that may be seen under the view transform m
// within shown, the rest of the window plane left out.
void scene_cull(const Transform &m, const view_rect &shown);
const std::vector<gl_run> &scene_runs(int store);
// Every slot is made again at the next update, as for another map.
void scene_forget();
// The slots the notice named since the last update.
void scene_slots_changed(const std::vector<int> &slots);
// Whether the solid view fills o's faces: zones and links stay outlines.
bool has_faces(const map_object &o);

// ---------------------------------------------------------------- solid_colours.cpp

// The colour of a face of slot i that names no material: by its type and
// team and the display toggles; dimmed when it comes from an included file,
// tinted when locked.
uint32_t slot_colour(int i);
// What the material named gives a face of slot i: a material defined above
// it, as the game reads them; found is false for a name it does not know
// there.
struct face_material {
    bool found = false;
    bool coloured = false;  // by a diffuse or color line
    uint32_t rgba = 0;
    bool two_sided = false;  // seen from behind too
};
face_material material_of(const std::string &matref, int slot);
// The materials as they stand now; read again when the map's changed.
void materials_changed();
uint32_t rgba_of(const float c[4]);
// The colour a dimmed face (of an included file) takes instead, and one of a
// locked object.
uint32_t dimmed_rgba(uint32_t rgba);
uint32_t locked_rgba(uint32_t rgba);
// The colours of the slot colours' rules as they stand (the toggles): a
// change of them colours every slot again.
unsigned colour_rules_key();

// ---------------------------------------------------------------- solid_view.cpp

// The solid view: chosen by w and View > Solid, remembered between runs.
struct solid_view_state {
    flag_t on = 0;        // chosen (the menu's check item shows it)
    bool refused = false; // no GL context could be made
    std::string why;
};
extern solid_view_state solid;
// w and View > Solid: the view switches and the choice is kept; where no
// context can be made the status bar says so and the view stays wireframe.
void solid_toggle();
// At start: the choice of the last run.
void solid_remembered();
// Whether faces are drawn now.
bool solid_shown();
// Within a walk: o's outline is left out, its faces showing it.
bool solid_hides_outline(int i, const map_object &o);
// In a redraw, after the grid: the faces, read into the frame.
void draw_solid_faces();
// The grid's line a-b (view space) is drawn under the faces: true when the
// solid view takes it.
bool solid_grid_line(const float a[3], const float b[3], unsigned rgb);
// The slot whose face is under window pixel (x, y) as the view shows it;
// -1 for none.
int solid_object_at(int x, int y);
