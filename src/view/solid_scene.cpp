// The faces of the map on the GL's side: each slot's triangles, with their
// normals, colours and slot, in a run of each store (faces seen from the
// front only, as the game draws them; faces seen from both sides, whose
// material says so; see-through faces). A slot is sent when it is first
// seen and again only when its object changed: the change notice names the
// slots a command changed, a drag changes the selected ones, and another
// object in a slot, or another map, is seen by its record.
//
// The slots of a map are laid out in the stores by where they stand (along
// a curve that keeps neighbours together), in chunks of CHUNK_SLOTS with the
// box around them: a frame draws only the chunks that may be in view.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geom/geom.h"
#include "view/solid.h"
#include "view/view.h"
#include "world/selection_set.h"
#include "world/visibility.h"

solid_scene_state scene;

namespace {

constexpr int CHUNK_SLOTS = 64;

// Where a slot's faces lie in each store, and what they were made from.
struct slot_faces {
    const map_object *owner = nullptr;
    uint64_t signature = 0;
    bool shared = false;  // a material or a define: other slots' faces may use it
    int chunk = -1;
    uint32_t first[STORE_COUNT] = {}, count[STORE_COUNT] = {}, room[STORE_COUNT] = {};
    bounds_box bounds = bounds_empty();
};

struct chunk {
    bounds_box bounds = bounds_empty();
    std::vector<int> slots;
};

struct scene_book {
    std::vector<slot_faces> slots;
    std::vector<chunk> chunks;
    uint32_t used[STORE_COUNT] = {};  // vertices given out in each store
    std::vector<int> changed;         // named by the notice since the last update
    uint64_t document = 0;            // the serial of the map the faces are of
    unsigned colour_key = ~0u;
    std::vector<uint32_t> colours;  // by slot
    bool colours_stale = true;
    std::vector<gl_run> runs[STORE_COUNT];
};
scene_book book;

// Mixes n bytes of data into h, eight at a time.
uint64_t mix(uint64_t h, const void *data, size_t n)
{
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (size_t k = 0; k < n; k += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + k, std::min<size_t>(8, n - k));
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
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

// The faces of slot i in the colours it has locked or not.
uint64_t signature_of(const map_object &o, int i)
{
    bool locked = slot_locked(i);
    return mix(signature_of(o), &locked, sizeof locked);
}

// Whether slot i's faces are left out of a frame: its object is hidden.
bool seen_hides(int i)
{
    const map_object *o = slot_object(i);
    return o && object_hidden(i, *o);
}

bool modelled_box(int type)
{
    return type == OBJ_BOX || type == OBJ_BASE || type == OBJ_MESHBOX || type == OBJ_TELEPORTER;
}

// A teleporter's frame from its fields, turned as its outline is.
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
    return teleporter_faces(v, o.border);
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

// How the triangles of one run of faces are drawn.
struct run_look {
    uint32_t colour;  // 0: the slot's own
    int store;
    bool shown;
};

// Faces of slot i that name the material matref: its colour, tinted by a
// group's tint, or the slot's own; in the store its material and alpha say.
run_look look_of(const std::string &matref, const shape_faces *group, int i)
{
    const std::string &name = group && !group->matref.empty() ? group->matref : matref;
    face_material m = material_of(name, i);
    uint32_t c = m.coloured ? m.rgba : 0;
    if (group && group->tinted)
        c = tinted(m.coloured ? c : 0xFFFFFFFFu, group->tint);
    const map_object *o = slot_object(i);
    if (c && o && read_only(*o))
        c = dimmed_rgba(c);
    if (c && slot_locked(i))
        c = locked_rgba(c);
    // A face that shows nothing at all is left out.
    if (c && (c >> 24) == 0)
        return {0, 0, false};
    int store = c && (c >> 24) < 255 ? STORE_SEE_THROUGH
                : m.two_sided        ? STORE_TWO_SIDED
                                     : STORE_ONE_SIDED;
    return {c, store, true};
}

// The triangle a b c of slot i in colour, into; false for one without an area.
bool add_triangle(const float *a, const float *b, const float *c, uint32_t colour, int i,
                  std::vector<solid_vertex> &into, bounds_box &bounds)
{
    float u[3], v[3], n[3];
    for (int k = 0; k < 3; k++) {
        u[k] = b[k] - a[k];
        v[k] = c[k] - a[k];
    }
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
    if (!(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) > 0) || !std::isfinite(n[0] + n[1] + n[2]))
        return false;
    uint32_t packed = pack_normal(n);
    for (const float *p : {a, b, c}) {
        into.push_back({{p[0], p[1], p[2]}, packed, colour, uint32_t(i)});
        for (int k = 0; k < 3; k++) {
            bounds.lo[k] = std::min(bounds.lo[k], p[k]);
            bounds.hi[k] = std::max(bounds.hi[k], p[k]);
        }
    }
    return true;
}

// A box-like object or a pyramid from its fields, its corners turned as its
// outline's are.
void add_block(const map_object &o, int i, std::vector<solid_vertex> out[STORE_COUNT],
               bounds_box &bounds)
{
    run_look look = look_of(o.has_matref ? std::string(o.matref.view()) : std::string(), nullptr, i);
    if (!look.shown)
        return;
    float own[8][3], corners[8][3];
    int triangles[12][3];
    bool pyramid = !modelled_box(o.type);
    int count = block_faces(o.size, pyramid, own, triangles);
    Transform t = transform_turned_at(o.pos, o.rot);
    for (int k = 0; k < (pyramid ? 5 : 8); k++)
        transform_apply(t, own[k], corners[k]);
    for (int k = 0; k < count; k++)
        add_triangle(corners[triangles[k][0]], corners[triangles[k][1]], corners[triangles[k][2]],
                     look.colour, i, out[look.store], bounds);
}

void add_triangles(const shape_faces &f, const shape_faces *group, int i,
                   std::vector<solid_vertex> out[STORE_COUNT], bounds_box &bounds)
{
    size_t triangles = f.triangles.size() / 3;
    for (size_t r = 0; r < f.run_starts.size(); r++) {
        size_t end = r + 1 < f.run_starts.size() ? size_t(f.run_starts[r + 1]) : triangles;
        run_look look = look_of(f.run_matrefs[r], group, i);
        if (!look.shown)
            continue;
        for (size_t t = size_t(f.run_starts[r]); t < end; t++) {
            const int *c = &f.triangles[3 * t];
            add_triangle(&f.points[3 * size_t(c[0])], &f.points[3 * size_t(c[1])],
                         &f.points[3 * size_t(c[2])], look.colour, i, out[look.store], bounds);
        }
    }
}

const map_object *object_at(int i)
{
    return i <= last_walked_slot() ? slot_object(i) : nullptr;
}

// The vertices of slot i's faces, by store.
void faces_of_slot(int i, std::vector<solid_vertex> out[STORE_COUNT], bounds_box &bounds)
{
    const map_object *o = object_at(i);
    if (!o || !has_faces(*o))
        return;
    if (o->lines.empty() && o->type != OBJ_TELEPORTER) {
        add_block(*o, i, out, bounds);
        return;
    }
    if (o->lines.empty()) {
        add_triangles(modelled_faces(*o), nullptr, i, out, bounds);
        return;
    }
    shape_faces f;
    const kept_shape *s = kept_block_faces(i, f);
    if (s)
        add_triangles(f, s->kind == SHAPE_GROUP ? &s->faces : nullptr, i, out, bounds);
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
    return shared_by_others(object_at(i)) ||
           (size_t(i) < book.slots.size() && book.slots[size_t(i)].shared);
}

slot_faces &book_of(int i)
{
    if (size_t(i) >= book.slots.size())
        book.slots.resize(size_t(i) + 1);
    return book.slots[size_t(i)];
}

// Notes what slot i's faces are now made from; false when they are made
// from it already.
bool note_owner(int i, bool force)
{
    slot_faces &at = book_of(i);
    const map_object *o = object_at(i);
    uint64_t signature = o ? signature_of(*o, i) : 0;
    if (!force && at.owner == o && at.signature == signature)
        return false;
    at.owner = o;
    at.signature = signature;
    at.shared = shared_by_others(o);
    return true;
}

// The slot joins the last chunk, or a new one when that is full.
void join_chunk(int i)
{
    if (book.chunks.empty() || book.chunks.back().slots.size() >= size_t(CHUNK_SLOTS))
        book.chunks.emplace_back();
    book.slots[size_t(i)].chunk = int(book.chunks.size()) - 1;
    book.chunks.back().slots.push_back(i);
}

void set_colour(int i)
{
    if (size_t(i) >= book.colours.size())
        book.colours.resize(size_t(i) + 1);
    book.colours[size_t(i)] = slot_colour(i);
    book.colours_stale = true;
}

// Puts slot i's vertices in its place in each store, or at the end where
// they outgrow it.
void send_slot(int i, bool force = false)
{
    if (!note_owner(i, force))
        return;
    slot_faces &at = book.slots[size_t(i)];
    std::vector<solid_vertex> v[STORE_COUNT];
    at.bounds = bounds_empty();
    faces_of_slot(i, v, at.bounds);
    for (int k = 0; k < STORE_COUNT; k++) {
        uint32_t n = uint32_t(v[k].size());
        if (n > at.room[k]) {
            at.first[k] = book.used[k];
            at.room[k] = n;
            book.used[k] += n;
        }
        at.count[k] = n;
        gl_store_write(scene.stores[k], at.first[k], v[k].data(), n);
    }
    if (at.chunk < 0)
        join_chunk(i);
    bounds_add(book.chunks[size_t(at.chunk)].bounds, at.bounds);
    bounds_add(scene.bounds, at.bounds);
    set_colour(i);
}

// Where along the curve through the map (its points in order of their
// interleaved bits) the middle of b lies, within the box around the map.
uint64_t curve_place(const bounds_box &b, const bounds_box &map)
{
    uint32_t cell[2];
    for (int k = 0; k < 2; k++) {
        double span = double(map.hi[k]) - map.lo[k];
        double t = span > 0 ? ((double(b.lo[k]) + b.hi[k]) / 2 - map.lo[k]) / span : 0;
        cell[k] = std::isfinite(t) ? uint32_t(std::clamp(t, 0.0, 1.0) * 65535) : 0;
    }
    uint64_t place = 0;
    for (int bit = 15; bit >= 0; bit--)
        place = place << 2 | ((cell[1] >> bit) & 1) << 1 | ((cell[0] >> bit) & 1);
    return place;
}

// Another map: every slot's faces made and laid out afresh, neighbours
// together, each store written at once.
void send_new_map()
{
    book.slots.clear();
    book.chunks.clear();
    std::fill(book.used, book.used + STORE_COUNT, 0);
    scene.bounds = bounds_empty();
    materials_changed();
    int last = last_walked_slot();
    std::vector<std::pair<uint64_t, int>> order;
    std::vector<bounds_box> where(size_t(last + 1), bounds_empty());
    bounds_box map = bounds_empty();
    for (int i = 0; i <= last; i++) {
        const map_object *o = live_object(i);
        if (!o || !has_faces(*o) || !(outline_bounds(*o, where[size_t(i)]) || kept_block_bounds(i, where[size_t(i)])))
            continue;
        if (bounds_finite(where[size_t(i)]))
            bounds_add(map, where[size_t(i)]);
    }
    for (int i = 0; i <= last; i++)
        order.emplace_back(bounds_is_empty(where[size_t(i)]) ? 0 : curve_place(where[size_t(i)], map), i);
    std::stable_sort(order.begin(), order.end());
    // Room for a box's faces a slot at first: most of a big map's are.
    std::vector<solid_vertex> staged[STORE_COUNT];
    staged[STORE_ONE_SIDED].reserve(order.size() * 36);
    for (auto [place, i] : order) {
        note_owner(i, true);
        slot_faces &at = book.slots[size_t(i)];
        size_t before[STORE_COUNT];
        for (int k = 0; k < STORE_COUNT; k++)
            before[k] = staged[k].size();
        faces_of_slot(i, staged, at.bounds);
        for (int k = 0; k < STORE_COUNT; k++) {
            at.first[k] = uint32_t(before[k]);
            at.count[k] = at.room[k] = uint32_t(staged[k].size() - before[k]);
        }
        join_chunk(i);
        bounds_add(book.chunks[size_t(at.chunk)].bounds, at.bounds);
        bounds_add(scene.bounds, at.bounds);
    }
    for (int k = 0; k < STORE_COUNT; k++) {
        book.used[k] = uint32_t(staged[k].size());
        gl_store_write(scene.stores[k], 0, staged[k].data(), book.used[k]);
    }
    book.colours.assign(book.slots.size(), 0);
    for (size_t i = 0; i < book.colours.size(); i++)
        book.colours[i] = slot_colour(int(i));
    book.colours_stale = true;
}

// Every slot again in its place: a material or a define changed.
void send_all_again()
{
    materials_changed();
    for (size_t i = 0; i < book.slots.size() || int(i) <= last_walked_slot(); i++)
        send_slot(int(i), true);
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
    if (doc.serial != book.document) {
        book.document = doc.serial;
        book.changed.clear();
        send_new_map();
    }
    // Another object in a slot (a paste, an undo) is sent whether a notice
    // named the slot or not; a drag moves the selected ones.
    int last = last_walked_slot();
    size_t end = std::max(book.slots.size(), size_t(last + 1));
    std::vector<int> &due = book.changed;
    for (size_t i = 0; i < end; i++)
        if (i >= book.slots.size() || book.slots[i].owner != object_at(int(i)))
            due.push_back(int(i));
    std::vector<int> selected = picked_slots();
    due.insert(due.end(), selected.begin(), selected.end());
    if (picked.primary >= 0)
        due.push_back(picked.primary);
    if (std::any_of(due.begin(), due.end(), touches_all))
        send_all_again();
    else
        for (int i : due)
            send_slot(i);
    due.clear();
    unsigned key = colour_rules_key();
    if (key != book.colour_key) {
        for (size_t i = 0; i < book.colours.size(); i++)
            book.colours[i] = slot_colour(int(i));
        book.colour_key = key;
        book.colours_stale = true;
    }
    if (book.colours_stale)
        gl_slot_colours(book.colours);
    book.colours_stale = false;
}

void scene_cull(const Transform &m, const view_rect &shown)
{
    for (auto &runs : book.runs)
        runs.clear();
    for (const chunk &c : book.chunks) {
        if (bounds_is_empty(c.bounds) || view_box_outside(m, c.bounds, shown))
            continue;
        for (int i : c.slots) {
            if (seen_hides(i))
                continue;
            const slot_faces &s = book.slots[size_t(i)];
            for (int k = 0; k < STORE_COUNT; k++) {
                if (!s.count[k])
                    continue;
                std::vector<gl_run> &runs = book.runs[k];
                if (!runs.empty() && uint32_t(runs.back().first + runs.back().count) == s.first[k])
                    runs.back().count += int32_t(s.count[k]);
                else
                    runs.push_back({int32_t(s.first[k]), int32_t(s.count[k])});
            }
        }
    }
}

const std::vector<gl_run> &scene_runs(int store)
{
    return book.runs[store];
}
