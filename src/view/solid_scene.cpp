// The faces of the map on the GL's side: each slot's triangles, with their
// normals, colours and slot, in a run of the opaque store and one of the
// see-through store. A slot is sent when it is first seen and again only
// when its object changed: the change notice names the slots a command
// changed, a drag changes the selected ones, and another map changes all.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "view/solid.h"
#include "geom/geom.h"
#include "world/selection_set.h"

solid_scene_state scene;

namespace {

// Where a slot's faces lie in each store, and what they were made from.
struct slot_faces {
    const map_object *owner = nullptr;
    uint64_t signature = 0;
    bool shared = false;  // a material or a define: other slots' faces may use it
    uint32_t first[2] = {0, 0}, count[2] = {0, 0}, room[2] = {0, 0};
    bounds_box bounds = bounds_empty();
};

struct scene_book {
    std::vector<slot_faces> slots;
    uint32_t used[2] = {0, 0};     // vertices given out in each store
    std::vector<int> changed;      // named by the notice since the last update
    uint64_t document = 0;         // the serial of the map the faces are of
    unsigned colour_key = ~0u;
    std::vector<uint32_t> colours;  // by slot
    bool colours_stale = true;
    bool runs_stale = true;
    std::vector<gl_run> runs[2];
};
scene_book book;

uint64_t mix(uint64_t h, const void *data, size_t n)
{
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (size_t k = 0; k < n; k++)
        h = (h ^ p[k]) * 1099511628211ull;
    return h;
}

// What the faces of o depend on.
uint64_t signature_of(const map_object &o)
{
    uint64_t h = 14695981039346656037ull;
    h = mix(h, &o.type, sizeof o.type);
    h = mix(h, o.size, sizeof o.size);
    h = mix(h, o.pos, sizeof o.pos);
    h = mix(h, &o.rot, sizeof o.rot);
    h = mix(h, &o.border, sizeof o.border);
    h = mix(h, &o.base_color, sizeof o.base_color);
    h = mix(h, &o.deleted, sizeof o.deleted);
    h = mix(h, &o.included, sizeof o.included);
    h = mix(h, &o.lines.stamp, sizeof o.lines.stamp);
    std::string_view matref = o.has_matref ? o.matref.view() : std::string_view();
    return mix(h, matref.data(), matref.size());
}

bool modelled_box(int type)
{
    return type == OBJ_BOX || type == OBJ_BASE || type == OBJ_MESHBOX || type == OBJ_TELEPORTER;
}

// The faces of a box-like object or a pyramid from its fields, turned as
// its outline is.
shape_faces modelled_faces(const map_object &o)
{
    shape_values v;
    for (int k = 0; k < 3; k++) {
        v.pos[k] = o.pos[k];
        v.size[k] = o.size[k];
    }
    v.rot = o.rot;
    if (o.has_matref)
        v.matref = std::string(o.matref.view());
    if (o.type == OBJ_TELEPORTER)
        return teleporter_faces(v, o.border);
    return modelled_box(o.type) ? box_faces(v) : pyramid_faces(v);
}

uint32_t tinted(uint32_t rgba, const float tint[4])
{
    uint32_t out = 0;
    for (int k = 0; k < 4; k++) {
        float v = ((rgba >> (8 * k)) & 0xFF) * std::clamp(tint[k], 0.0f, 1.0f);
        out |= uint32_t(std::lround(v)) << (8 * k);
    }
    return out;
}

// The colour of run r of f's faces in slot i: its material's, tinted by a
// group's tint; 0 where the slot's own colour shows.
uint32_t run_colour(const shape_faces &f, const shape_faces *group, size_t r, int i)
{
    std::string name = group && !group->matref.empty() ? group->matref : f.run_matrefs[r];
    uint32_t c = 0;
    bool named = material_rgba(name, i, c);
    if (group && group->tinted)
        c = tinted(named ? c : 0xFFFFFFFFu, group->tint);
    else if (!named)
        return 0;
    const map_object *o = slot_object(i);
    c = o && read_only(*o) ? dimmed_rgba(c) : c;
    // A face that shows nothing at all: left out rather than taken for one
    // that takes its slot's colour.
    return c >> 24 ? c : 1;
}

void add_triangles(const shape_faces &f, const shape_faces *group, int i,
                   std::vector<solid_vertex> out[2], bounds_box &bounds)
{
    size_t triangles = f.triangles.size() / 3;
    for (size_t r = 0; r < f.run_starts.size(); r++) {
        size_t end = r + 1 < f.run_starts.size() ? size_t(f.run_starts[r + 1]) : triangles;
        uint32_t colour = run_colour(f, group, r, i);
        if (colour == 1)
            continue;
        std::vector<solid_vertex> &into = out[colour && (colour >> 24) < 255];
        for (size_t t = size_t(f.run_starts[r]); t < end; t++) {
            const float *p[3];
            for (int k = 0; k < 3; k++)
                p[k] = &f.points[3 * size_t(f.triangles[3 * t + k])];
            float a[3], b[3], n[3];
            for (int k = 0; k < 3; k++) {
                a[k] = p[1][k] - p[0][k];
                b[k] = p[2][k] - p[0][k];
            }
            n[0] = a[1] * b[2] - a[2] * b[1];
            n[1] = a[2] * b[0] - a[0] * b[2];
            n[2] = a[0] * b[1] - a[1] * b[0];
            if (!(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) > 0) ||
                !std::isfinite(n[0] + n[1] + n[2]))
                continue;
            uint32_t packed = pack_normal(n);
            for (int k = 0; k < 3; k++) {
                into.push_back({{p[k][0], p[k][1], p[k][2]}, packed, colour, uint32_t(i)});
                bounds_add(bounds, bounds_box{{p[k][0], p[k][1], p[k][2]}, {p[k][0], p[k][1], p[k][2]}});
            }
        }
    }
}

// The vertices of slot i's faces, opaque and see-through.
void faces_of_slot(int i, std::vector<solid_vertex> out[2], bounds_box &bounds)
{
    const map_object *o = live_object(i);
    if (!o || !has_faces(*o))
        return;
    if (o->lines.empty()) {
        add_triangles(modelled_faces(*o), nullptr, i, out, bounds);
        return;
    }
    shape_faces f;
    const kept_shape *s = kept_block_faces(i, f);
    if (s)
        add_triangles(f, s->kind == SHAPE_GROUP ? &s->faces : nullptr, i, out, bounds);
}

// Puts slot i's vertices in its place in store k, or at the end when they
// outgrow it.
void place(slot_faces &at, int k, const std::vector<solid_vertex> &v)
{
    uint32_t n = uint32_t(v.size());
    if (n > at.room[k]) {
        at.first[k] = book.used[k];
        at.room[k] = n;
        book.used[k] += n;
        book.runs_stale = true;
    }
    if (n != at.count[k])
        book.runs_stale = true;
    at.count[k] = n;
    gl_store_write(k ? scene.clear : scene.opaque, at.first[k], v.data(), n);
}

// A material or a define (or a block of one), which other slots' faces use.
bool shared_by_others(const map_object *o)
{
    return o && (o->type == OBJ_MATERIAL || o->type == OBJ_DEFINE || o->define_back);
}

// A change of slot i can touch every slot's faces: it held or holds what
// others use.
bool touches_all(int i)
{
    const map_object *o = i <= last_walked_slot() ? slot_object(i) : nullptr;
    return shared_by_others(o) || (size_t(i) < book.slots.size() && book.slots[size_t(i)].shared);
}

// force: made again even when the object is the same (its materials or
// its define may not be).
void send_slot(int i, bool force = false)
{
    if (size_t(i) >= book.slots.size())
        book.slots.resize(size_t(i) + 1);
    slot_faces &at = book.slots[size_t(i)];
    const map_object *o = i <= last_walked_slot() ? slot_object(i) : nullptr;
    uint64_t signature = o ? signature_of(*o) : 0;
    if (!force && at.owner == o && at.signature == signature)
        return;
    at.owner = o;
    at.signature = signature;
    at.shared = shared_by_others(o);
    std::vector<solid_vertex> v[2];
    at.bounds = bounds_empty();
    faces_of_slot(i, v, at.bounds);
    bounds_add(scene.bounds, at.bounds);
    place(at, 0, v[0]);
    place(at, 1, v[1]);
    if (size_t(i) >= book.colours.size())
        book.colours.resize(size_t(i) + 1);
    book.colours[size_t(i)] = slot_colour(i);
    book.colours_stale = true;
}

void send_all(bool force)
{
    scene.bounds = bounds_empty();
    materials_changed();
    for (int i = 0; i <= last_walked_slot(); i++) {
        send_slot(i, force);
        if (size_t(i) < book.slots.size())
            bounds_add(scene.bounds, book.slots[size_t(i)].bounds);
    }
    for (size_t i = size_t(last_walked_slot()) + 1; i < book.slots.size(); i++)
        send_slot(int(i), force);
}

void make_runs()
{
    for (int k = 0; k < 2; k++) {
        std::vector<gl_run> runs;
        for (const slot_faces &s : book.slots)
            if (s.count[k])
                runs.push_back({int32_t(s.first[k]), int32_t(s.count[k])});
        std::sort(runs.begin(), runs.end(),
                  [](const gl_run &a, const gl_run &b) { return a.first < b.first; });
        book.runs[k].clear();
        for (const gl_run &r : runs) {
            if (!book.runs[k].empty() &&
                book.runs[k].back().first + book.runs[k].back().count == r.first)
                book.runs[k].back().count += r.count;
            else
                book.runs[k].push_back(r);
        }
    }
    book.runs_stale = false;
}

} // namespace

bool has_faces(const map_object &o)
{
    if (o.deleted || o.define_back)
        return false;
    switch (o.type) {
    case OBJ_BOX: case OBJ_BASE: case OBJ_TELEPORTER: case OBJ_MESHBOX:
    case OBJ_PYRAMID: case OBJ_MESHPYR:
        return true;
    case OBJ_MESH: case OBJ_GROUP: case OBJ_ARC: case OBJ_CONE: case OBJ_SPHERE: case OBJ_TETRA:
        return !o.lines.empty();
    default:
        return false;
    }
}

void scene_forget()
{
    book.document = 0;
}

void scene_slots_changed(const std::vector<int> &slots)
{
    book.changed.insert(book.changed.end(), slots.begin(), slots.end());
}

void scene_update()
{
    // Another object in a slot (another map, a paste, an undo) is sent
    // whether a notice named the slot or not; a drag moves the selected ones.
    int last = last_walked_slot();
    size_t end = std::max(book.slots.size(), size_t(last + 1));
    std::vector<int> &due = book.changed;
    for (size_t i = 0; i < end; i++) {
        const map_object *o = int(i) <= last ? doc.objs[i].get() : nullptr;
        if (i >= book.slots.size() || book.slots[i].owner != o)
            due.push_back(int(i));
    }
    std::vector<int> selected = picked_slots();
    due.insert(due.end(), selected.begin(), selected.end());
    if (g.selected >= 0)
        due.push_back(g.selected);
    if (doc.serial != book.document || std::any_of(due.begin(), due.end(), touches_all)) {
        book.document = doc.serial;
        send_all(true);
    } else {
        for (int i : due)
            send_slot(i);
    }
    book.changed.clear();
    unsigned key = colour_rules_key();
    if (key != book.colour_key) {
        book.colours.resize(book.slots.size());
        for (size_t i = 0; i < book.colours.size(); i++)
            book.colours[i] = slot_colour(int(i));
        book.colour_key = key;
        book.colours_stale = true;
    }
    if (book.colours_stale)
        gl_slot_colours(book.colours);
    book.colours_stale = false;
    if (book.runs_stale)
        make_runs();
}

const std::vector<gl_run> &scene_runs(bool see_through)
{
    return book.runs[see_through];
}
