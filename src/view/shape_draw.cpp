// Drawing the blocks the editor keeps as text: meshes, arcs, cones, spheres and
// tetras as wireframes, and each group as the blocks of its define moved by
// the group's transforms. They take the foreground colour, the selected one
// the highlight colour; the team and map colours do not apply to them.
//
// The geometry is read from an object's lines once and kept with the object's
// slot, with the box around it; both are read again when the slot holds
// another object or other lines.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "geom/geom.h"
#include "view.h"
#include "view/render_batch.h"
#include "world/shape_read.h"

namespace {

// ---------------------------------------------------------------- the geometry of each slot

struct cached_shape {
    // What the geometry was read from: the object, and the stamp its lines
    // had (a record and its lines may be freed and made again at the same
    // addresses with other lines).
    const map_object *owner = nullptr;
    uint64_t stamp = 0;
    kept_shape shape;
    // Around the outline's points; for a define, around the points of the
    // outlines among its blocks (its groups are followed when drawn).
    bounds_box bounds = bounds_empty();
    // For an outline, 1 for each segment whose two points an earlier one
    // joins already: the faces of a mesh share their edges.
    std::vector<uint8_t> repeats;
    bool with_faces = false;  // read with its faces, for the solid view
};

// The solid view asks for the faces: the shapes it meets are read with them.
bool faces_wanted = false;

// By slot; each entry stays where it is while the table grows, so a define's
// shape may be held while the groups inside it are looked up.
std::vector<std::unique_ptr<cached_shape>> cache;

bool read_from(const cached_shape &c, const map_object &o)
{
    return c.owner == &o && c.stamp == o.lines.stamp;
}

// Faces left out are told once, when the lines are read: line is where the
// block begins in the file, 0 when it was not read from one.
void tell_bad_faces(const kept_shape &s, int i, int line)
{
    if (s.bad_faces > 0) {
        std::string mesh = line > 0 ? "mesh at line " + std::to_string(line)
                                    : "mesh of object " + std::to_string(i);
        if (s.bad_faces == 1)
            printf("%s: a face names a vertex the mesh lacks and is not drawn\n", mesh.c_str());
        else
            printf("%s: %i faces name a vertex the mesh lacks and are not drawn\n", mesh.c_str(),
                   s.bad_faces);
    }
    for (const kept_shape &part : s.parts)
        tell_bad_faces(part, i, line > 0 ? line + part.line : 0);
}

bounds_box own_bounds(const kept_shape &s)
{
    bounds_box b = points_bounds(s.points);
    if (s.kind == SHAPE_DEFINE)
        for (const kept_shape &part : s.parts)
            bounds_add(b, points_bounds(part.points));
    return b;
}

std::vector<uint8_t> repeated_segments(const kept_shape &s)
{
    std::vector<uint8_t> repeats;
    if (s.kind != SHAPE_OUTLINE)
        return repeats;
    std::unordered_set<uint64_t> joined;
    for (size_t k = 0; k + 1 < s.segments.size(); k += 2) {
        uint32_t a = uint32_t(s.segments[k]), b = uint32_t(s.segments[k + 1]);
        uint64_t pair = uint64_t(std::min(a, b)) << 32 | std::max(a, b);
        repeats.push_back(!joined.insert(pair).second);
    }
    return repeats;
}

// The blocks of the files that include lines inside the define in slot d
// name: listed right after it, they are drawn as its own blocks.
void add_included_parts(kept_shape &define, int d, bool faces)
{
    for (int j = d + 1; j <= doc.last; j++) {
        const map_object *part = doc.objs[size_t(j)].get();
        if (!part || part->define_back == 0)
            break;
        if (j - int(part->define_back) != d)
            continue;
        kept_shape s = read_kept_shape(part->lines.view(), faces);
        if (s.kind != SHAPE_NONE)
            define.parts.push_back(std::move(s));
    }
}

const kept_shape &shape_of(int i, const map_object &o)
{
    if (cache.size() <= size_t(i))
        cache.resize(size_t(i) + 1);
    if (!cache[i])
        cache[i] = std::make_unique<cached_shape>();
    cached_shape &c = *cache[i];
    bool fresh = !read_from(c, o);
    if (fresh || (faces_wanted && !c.with_faces)) {
        c.owner = &o;
        c.stamp = o.lines.stamp;
        c.shape = read_kept_shape(o.lines.view(), faces_wanted);
        c.with_faces = faces_wanted;
        if (o.type == OBJ_DEFINE)
            add_included_parts(c.shape, i, faces_wanted);
        c.bounds = own_bounds(c.shape);
        c.repeats = repeated_segments(c.shape);
        // Told once, when the lines are first read.
        if (fresh)
            tell_bad_faces(c.shape, i, o.line);
    }
    return c.shape;
}

// ---------------------------------------------------------------- defines by name

// The defines of the map, looked up once a redraw when the first group is
// drawn. Warnings about groups are told once while the defines stay the same.
struct define_index {
    bool built = false;
    std::vector<std::pair<int, const map_object *>> defines;
    std::unordered_map<std::string, int> by_name;  // the first define of each name
    // What each define draws, in its own coordinates, as far as it was
    // needed since the index was built, and the defines whose box is being
    // worked out.
    std::unordered_map<int, bounds_box> bounds;
    std::vector<int> bounding;
};
define_index defines;
std::set<std::string> told;

void tell_once(const std::string &line)
{
    if (told.insert(line).second)
        printf("%s", line.c_str());
}

void build_define_index()
{
    std::vector<std::pair<int, const map_object *>> found;
    for (int j = 0; j <= std::min(doc.last, MAX_OBJECTS - 1); j++) {
        const map_object *o = doc.objs[j].get();
        if (o && !o->deleted && o->type == OBJ_DEFINE && !o->lines.empty())
            found.emplace_back(j, o);
    }
    if (found != defines.defines) {
        defines.defines = std::move(found);
        told.clear();
    }
    defines.by_name.clear();
    for (auto [j, o] : defines.defines)
        defines.by_name.emplace(shape_of(j, *o).name, j);
    defines.bounds.clear();
    defines.built = true;
}

// The box of what the define in slot d draws in its own coordinates, its
// groups followed as a drawing follows them from depth. Where a drawing would
// stop (a define inside itself, groups nested too deep) the box is unbounded,
// so that a group that comes near such a define is never left out.
bounds_box define_bounds(int d, int depth)
{
    auto known = defines.bounds.find(d);
    if (known != defines.bounds.end())
        return known->second;
    std::vector<int> &open = defines.bounding;
    if (depth > MAX_GROUP_DEPTH || std::find(open.begin(), open.end(), d) != open.end())
        return bounds_unbounded();
    open.push_back(d);
    const kept_shape &s = shape_of(d, *doc.objs[d]);
    bounds_box b = cache[d]->bounds;
    for (const kept_shape &part : s.parts) {
        if (part.kind != SHAPE_GROUP)
            continue;
        auto found = defines.by_name.find(part.name);
        if (found != defines.by_name.end())
            bounds_add(b, transform_bounds(part.place, define_bounds(found->second, depth + 1)));
    }
    open.pop_back();
    defines.bounds[d] = b;
    return b;
}

// The box of what shape s draws, in the coordinates it is drawn in.
bounds_box shape_bounds(const kept_shape &s)
{
    if (s.kind == SHAPE_OUTLINE)
        return points_bounds(s.points);
    if (s.kind != SHAPE_GROUP)
        return bounds_empty();
    auto found = defines.by_name.find(s.name);
    if (found == defines.by_name.end())
        return bounds_empty();
    return transform_bounds(s.place, define_bounds(found->second, 1));
}

// ---------------------------------------------------------------- drawing

// Defines that each place the next one many times multiply: a group stops
// after this many blocks, so that no map can keep a redraw going for hours.
constexpr long MAX_PLACED_BLOCKS = 100000;

// The drawing of one kept block, with the groups it leads to.
struct block_drawing {
    GdkGC *colour = nullptr;
    // The block's own shape, and its repeated segments when it is an outline.
    const kept_shape *shape = nullptr;
    const std::vector<uint8_t> *repeats = nullptr;
    std::vector<int> expanding;          // the defines being drawn, outermost first
    long placed_blocks = 0;              // by the group being drawn
    const std::string *group_name = nullptr;  // the define that group places
    // Where the faces go instead of the lines, for the solid view; nullptr
    // when drawing lines.
    shape_faces *faces = nullptr;
};
block_drawing drawing;
std::vector<view_corner> view_points;  // an outline's points in view space, projected

void draw_outline(const kept_shape &s, const Transform &t)
{
    size_t n = s.points.size() / 3;
    view_points.resize(n);
    for (size_t k = 0; k < n; k++) {
        float v[3];
        transform_apply(t, &s.points[3 * k], v);
        view_project_corner(v, view_points[k]);
    }
    // A segment between two points inside is drawn between them as they are,
    // whichever way round it is given: a repeated one lands on the pixels of
    // the first, and the block's segments are all of one colour.
    const std::vector<uint8_t> *repeats = &s == drawing.shape ? drawing.repeats : nullptr;
    const std::vector<int> &seg = s.segments;
    for (size_t k = 0; k + 1 < seg.size(); k += 2) {
        const view_corner &a = view_points[size_t(seg[k])], &b = view_points[size_t(seg[k + 1])];
        bool covered = repeats && (*repeats)[k / 2] && a.inside && b.inside;
        int w[4];
        if (view_corner_segment(a, b, w))
            put_segment(w, drawing.colour, covered);
    }
}

void draw_shape(const kept_shape &s, const Transform &t, int depth);

// The blocks of the define named name, moved by t. A define met again inside
// itself is not followed: what it holds is drawn once.
void draw_group(const std::string &name, const Transform &t, int depth)
{
    auto found = defines.by_name.find(name);
    if (found == defines.by_name.end()) {
        tell_once("group " + name + ": no define of that name\n");
        return;
    }
    int d = found->second;
    std::vector<int> &expanding = drawing.expanding;
    if (std::find(expanding.begin(), expanding.end(), d) != expanding.end()) {
        tell_once("define " + name + " uses itself: drawn once\n");
        return;
    }
    if (depth > MAX_GROUP_DEPTH) {
        tell_once("groups nested more than " + std::to_string(MAX_GROUP_DEPTH) +
                  " deep: define " + name + " is not drawn there\n");
        return;
    }
    expanding.push_back(d);
    for (const kept_shape &part : shape_of(d, *doc.objs[d]).parts) {
        if (++drawing.placed_blocks > MAX_PLACED_BLOCKS) {
            tell_once("group " + *drawing.group_name + " places more than " +
                      std::to_string(MAX_PLACED_BLOCKS) + " blocks: the rest is not drawn\n");
            break;
        }
        draw_shape(part, t, depth);
    }
    expanding.pop_back();
}

void draw_shape(const kept_shape &s, const Transform &t, int depth)
{
    if (s.kind == SHAPE_OUTLINE && drawing.faces)
        add_faces(*drawing.faces, s.faces, t);
    else if (s.kind == SHAPE_OUTLINE)
        draw_outline(s, t);
    else if (s.kind == SHAPE_GROUP)
        draw_group(s.name, transform_compose(t, s.place), depth + 1);
}

} // namespace

void shape_walk_start()
{
    defines.built = false;
}

namespace {

// The defines as they are now: once a walk, or at every call outside one.
void need_defines()
{
    if (!walk.active || !defines.built)
        build_define_index();
}

// The world-space box of what object i's kept block draws: its outline's,
// which is kept with its geometry, or the box of its group.
bounds_box block_bounds(int i, const kept_shape &s)
{
    return s.kind == SHAPE_OUTLINE ? cache[i]->bounds : shape_bounds(s);
}

} // namespace

void draw_kept_block(int i, Transform m)
{
    if (i < 0 || i >= MAX_OBJECTS || !doc.objs[i])
        return;
    const kept_shape &s = shape_of(i, *doc.objs[i]);
    // Only groups need the defines, and nested groups are reached through one.
    if (s.kind == SHAPE_GROUP)
        need_defines();
    GdkGC *colour = kept_block_colour(i);
    walk.colour = colour;
    if (render_skips(block_bounds(i, s), m))
        return;
    drawing.colour = colour;
    drawing.expanding.clear();
    drawing.placed_blocks = 0;
    drawing.group_name = &s.name;
    drawing.shape = &s;
    drawing.repeats = &cache[i]->repeats;
    draw_shape(s, m, 0);
}

const kept_shape *kept_block_faces(int i, shape_faces &out)
{
    if (i < 0 || i >= MAX_OBJECTS || !doc.objs[i])
        return nullptr;
    faces_wanted = true;
    const kept_shape &s = shape_of(i, *doc.objs[i]);
    if (s.kind == SHAPE_GROUP)
        need_defines();
    drawing.expanding.clear();
    drawing.placed_blocks = 0;
    drawing.group_name = &s.name;
    drawing.shape = &s;
    drawing.repeats = &cache[i]->repeats;
    drawing.faces = &out;
    draw_shape(s, transform_identity(), 0);
    drawing.faces = nullptr;
    faces_wanted = false;
    return &s;
}

bool kept_block_bounds(int i, bounds_box &out)
{
    if (i < 0 || i >= MAX_OBJECTS || !doc.objs[i])
        return false;
    const kept_shape &s = shape_of(i, *doc.objs[i]);
    if (s.kind == SHAPE_GROUP)
        need_defines();
    out = block_bounds(i, s);
    return !bounds_is_empty(out);
}

std::vector<bounds_box> kept_bounds(const std::vector<int> &slots)
{
    std::vector<bounds_box> out;
    bool indexed = false;
    auto add = [&](const kept_shape &s, int slot) {
        if (s.kind == SHAPE_GROUP && !indexed) {
            build_define_index();
            indexed = true;
        }
        bounds_box b = slot >= 0 ? block_bounds(slot, s) : shape_bounds(s);
        if (!bounds_is_empty(b))
            out.push_back(b);
    };
    for (int j : slots)
        if (j >= 0 && j < MAX_OBJECTS && doc.objs[j])
            add(shape_of(j, *doc.objs[j]), j);
    return out;
}
