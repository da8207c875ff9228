// The geometry of the blocks the editor keeps as text, read from their lines
// for drawing: a mesh's faces, a define's blocks, a group's transforms, the
// values of arcs, cones, spheres and tetras. Lines are read with the format's
// one lexer, as the game reads them; the outlines are made in geom/. Nothing
// here changes the lines: they stay what the map had, for saving.
#include <algorithm>
#include <string_view>

#include "geom/geom.h"
#include "world/format.h"
#include "world/keyword_codes.h"

namespace {

// The lines of one block, from its keyword line on.
struct line_range {
    const std::string_view *begin, *end;
};

std::string keyword_of(std::string_view line)
{
    return lower_word(split_map_line(line).word);
}

// The line that closes the block that r begins with: the "end" that matches
// it, past the ends of its inner blocks. A block that runs out of lines, or
// into the end of the define around it, closes there.
const std::string_view *block_close(line_range r)
{
    const char *define_closer = block_rule_of(B_DEFINE).closer;
    int depth = 0;
    for (const std::string_view *l = r.begin + 1; l < r.end; l++) {
        std::string word = keyword_of(*l);
        if (word == define_closer)
            return l;
        int inner = mesh_inner_depth(word, depth);
        if (inner == depth && word == "end")
            return l;
        depth = inner;
    }
    return r.end;
}

// ---------------------------------------------------------------- one line

// One property line: its keyword in lower case and its values, as the lexer
// reads them.
struct value_line : map_line {
    std::string keyword;
};

value_line value_line_of(std::string_view line)
{
    value_line l;
    static_cast<map_line &>(l) = split_map_line(line);
    l.keyword = lower_word(l.word);
    return l;
}

// Up to n numbers after the keyword, as the game reads them: those before
// the first value that does not read are kept, the others keep what they had.
void numbers_after(const value_line &l, double *out, int n)
{
    size_t p = l.values_at;
    for (int k = 0; k < n; k++) {
        float v;
        if (!read_stream_float(l.body, p, v))
            return;
        out[k] = v;
    }
}

// The keyword code of the line's word in a block of kind, as the format's
// table has it; 0 for a word the block does not know.
int code_in(const value_line &l, block_kind kind)
{
    const property_rule *rule = find_property_rule(l.word, kind);
    return rule ? rule->code : 0;
}

// The transform a line gives (shift, scale, shear, spin), or none.
bool transform_line(const value_line &l, int code, affine &out)
{
    double v[4] = {0, 0, 0, 0};
    switch (code) {
    case TOK_SHIFT:
        numbers_after(l, v, 3);
        out = affine_translation(v[0], v[1], v[2]);
        return true;
    case TOK_SCALE:
        numbers_after(l, v, 3);
        out = affine_matrix(v[0], 0, 0, 0, v[1], 0, 0, 0, v[2]);
        return true;
    case TOK_SHEAR:
        // x and y lean with the height, z rises with x.
        numbers_after(l, v, 3);
        out = affine_matrix(1, 0, v[0], 0, 1, v[1], v[2], 0, 1);
        return true;
    case TOK_SPIN:
        numbers_after(l, v, 4);
        out = affine_spin(v[0], v[1], v[2], v[3]);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- one block's values

struct block_values {
    std::string keyword;  // lower-cased
    std::string word;     // the word after the keyword on its line
    std::string name;
    shape_values shape;
    double border = 1;    // a teleporter's
    bool tinted = false;  // a group's tint
    double tint[4] = {1, 1, 1, 1};
};

// A face's vertices line, as whole numbers; a value that does not read
// spoils the face, as one naming a vertex the mesh lacks does. A second
// vertices line replaces the first.
void read_face_line(shape_values &b, const value_line &l)
{
    if (l.keyword == "matref" && !b.face_matrefs.empty())
        b.face_matrefs.back() = std::string(text_after_word(l));
    if (l.keyword != "vertices")
        return;
    b.face_vertices.resize(b.face_starts.back());
    size_t p = l.values_at;
    int v;
    while (read_stream_int(l.body, p, v))
        b.face_vertices.push_back(v < 0 ? -1 : v);
    if (!only_blanks(l.body.substr(p)))
        b.face_vertices.push_back(-1);
}

// The words without a code of their own (the vertices, a hemisphere) are
// known by their word.
void read_value_line(block_values &b, const value_line &l, block_kind kind)
{
    shape_values &s = b.shape;
    double v[3] = {0, 0, 0};
    affine step;
    int code = code_in(l, kind);
    if (transform_line(l, code, step)) {
        s.steps = affine_compose(step, s.steps);
        return;
    }
    switch (code) {
    case TOK_POSITION: numbers_after(l, s.pos, 3); return;
    case TOK_SIZE: numbers_after(l, s.size, 3); return;
    case TOK_RADIUS:
        v[0] = s.size[0];
        numbers_after(l, v, 1);
        s.size[0] = s.size[1] = s.size[2] = v[0];
        return;
    case TOK_ROTATION: numbers_after(l, &s.rot, 1); return;
    case TOK_ANGLE: numbers_after(l, &s.angle, 1); return;
    case TOK_RATIO: numbers_after(l, &s.ratio, 1); return;
    case TOK_DIVISIONS: numbers_after(l, &s.divisions, 1); return;
    case TOK_FLIPZ: s.flipz = true; return;
    case TOK_MATREF: s.matref = std::string(text_after_word(l)); return;
    case TOK_NAME:
        if (b.name.empty())
            b.name = std::string(text_after_word(l));
        return;
    default: break;
    }
    if (l.keyword == "vertex") {
        numbers_after(l, v, 3);
        s.vertices.insert(s.vertices.end(), v, v + 3);
    } else if (l.keyword == "hemisphere") {
        s.hemisphere = true;
    } else if (l.keyword == "border") {
        numbers_after(l, &b.border, 1);
    } else if (l.keyword == "tint") {
        b.tinted = true;
        numbers_after(l, b.tint, 4);
    }
}

// Reads the property lines of the block r begins with, up to its end line.
// Lines inside a face go to that face; those inside a mesh's inner blocks
// (drawinfo, lod) describe no geometry of the mesh and are passed over.
block_values read_values(line_range r)
{
    block_values b;
    value_line first = value_line_of(*r.begin);
    b.keyword = first.keyword;
    size_t begin, end;
    stream_word(first.body, first.values_at, begin, end);
    b.word = std::string(first.body.substr(begin, end - begin));
    block_kind kind = block_opened(b.keyword, B_KIND_COUNT);
    int inner = 0;
    bool in_face = false;
    for (const std::string_view *line = r.begin + 1; line < r.end; line++) {
        value_line l = value_line_of(*line);
        const std::string &k = l.keyword;
        if (k.empty())
            continue;
        int deeper = mesh_inner_depth(k, inner);
        if (deeper != inner || inner > 0) {
            inner = deeper;
        } else if (k == "end" || k == block_rule_of(B_DEFINE).closer) {
            break;
        } else if (k == block_rule_of(B_FACE).word) {
            b.shape.face_starts.push_back(b.shape.face_vertices.size());
            // A face takes the mesh's material as it stands, unless it names one.
            b.shape.face_matrefs.push_back(b.shape.matref);
            in_face = true;
        } else if (k == block_rule_of(B_FACE).closer) {
            in_face = false;
        } else if (in_face) {
            read_face_line(b.shape, l);
        } else {
            read_value_line(b, l, kind);
        }
    }
    return b;
}

// ---------------------------------------------------------------- blocks

kept_shape group_shape(const block_values &b)
{
    kept_shape s;
    s.kind = SHAPE_GROUP;
    s.name = b.word;
    s.place = affine_single(b.shape.steps);
    s.faces.matref = b.shape.matref;
    s.faces.tinted = b.tinted;
    for (int k = 0; k < 4; k++)
        s.faces.tint[k] = float(b.tint[k]);
    return s;
}

kept_shape read_range(line_range r, bool faces);

// The blocks between the define line and "enddef", in order.
kept_shape define_shape(line_range r, const block_values &b, bool faces)
{
    kept_shape s;
    s.kind = SHAPE_DEFINE;
    s.name = b.word;
    for (const std::string_view *l = r.begin + 1; l < r.end;) {
        std::string keyword = keyword_of(*l);
        if (keyword == block_rule_of(B_DEFINE).closer)
            break;
        if (keyword.empty() || keyword == "end") {
            l++;
            continue;
        }
        const std::string_view *close = block_close({l, r.end});
        const std::string_view *after = close < r.end ? close + 1 : r.end;
        kept_shape part = read_range({l, after}, faces);
        part.line = int(l - r.begin);
        if (part.kind != SHAPE_NONE)
            s.parts.push_back(std::move(part));
        l = after;
    }
    return s;
}

// The outline of a block of kind: the shapes, and the boxes and pyramids a
// define may hold; none for the other blocks.
kept_shape outline_of(block_kind kind, const shape_values &v)
{
    switch (kind) {
    case B_MESH: return mesh_outline(v);
    case B_ARC: return arc_outline(v);
    case B_CONE: return cone_outline(v);
    case B_SPHERE: return sphere_outline(v);
    case B_TETRA: return tetra_outline(v);
    case B_BOX: case B_MESHBOX: case B_BASE: case B_TELEPORTER: return box_outline(v);
    case B_PYRAMID: case B_MESHPYR: return pyramid_outline(v);
    default: return kept_shape();
    }
}

// The faces the solid view fills for the same blocks.
shape_faces faces_of(block_kind kind, const block_values &b)
{
    const shape_values &v = b.shape;
    switch (kind) {
    case B_MESH: return mesh_faces(v);
    case B_ARC: return arc_faces(v);
    case B_CONE: return cone_faces(v);
    case B_SPHERE: return sphere_faces(v);
    case B_TETRA: return tetra_faces(v);
    case B_BOX: case B_MESHBOX: case B_BASE: return box_faces(v);
    case B_TELEPORTER: return teleporter_faces(v, b.border);
    case B_PYRAMID: case B_MESHPYR: return pyramid_faces(v);
    default: return shape_faces();
    }
}

kept_shape read_range(line_range r, bool faces)
{
    if (r.begin >= r.end)
        return kept_shape();
    block_values b = read_values(r);
    block_kind kind = block_opened(b.keyword, B_KIND_COUNT);
    if (kind == B_DEFINE)
        return define_shape(r, b, faces);
    if (kind == B_GROUP)
        return group_shape(b);
    kept_shape s = outline_of(kind, b.shape);
    s.name = b.name;
    if (faces && s.kind == SHAPE_OUTLINE)
        s.faces = faces_of(kind, b);
    return s;
}

} // namespace

kept_shape read_kept_shape(std::string_view text, bool faces)
{
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        text_line l = line_at(text, at, 0);
        lines.push_back(l.text);
        at = l.next();
    }
    return read_range({lines.data(), lines.data() + lines.size()}, faces);
}
