// Where a kept block stands, read from its lines in one pass: the lines that
// place it and its vertices, through the format's lexer, and from them the
// placement the Object List and Object Edit show. Only what the placement
// needs is read: no outline is built.
#include <algorithm>
#include <cmath>

#include "world/kept_place.h"
#include "world/kept_place_scan.h"
#include "world/keyword_codes.h"

namespace {

// The line that places a block, by its keyword's code; false for another.
bool placing_word(int code, place_word &word)
{
    switch (code) {
    case TOK_SHIFT: word = PW_SHIFT; return true;
    case TOK_SCALE: word = PW_SCALE; return true;
    case TOK_SHEAR: word = PW_SHEAR; return true;
    case TOK_SPIN: word = PW_SPIN; return true;
    case TOK_POSITION: word = PW_POSITION; return true;
    case TOK_SIZE: word = PW_SIZE; return true;
    case TOK_RADIUS: word = PW_RADIUS; return true;
    case TOK_ROTATION: word = PW_ROTATION; return true;
    default: return false;
    }
}

// Up to n numbers from the line's values on, as the game reads them; how
// many read before the first that does not.
int read_numbers(const map_line &l, float *out, int n)
{
    size_t p = l.values_at;
    int k = 0;
    while (k < n && read_stream_float(l.body, p, out[k]))
        k++;
    return k;
}

// Keeps the line when it places the block, its values as many as the
// format's table gives the word; a vertex goes to the vertices.
void scan_property(block_scan &scan, const map_line &l, const std::string &keyword, int index)
{
    if (keyword == "vertex") {
        float v[3] = {0, 0, 0};
        read_numbers(l, v, 3);
        scan.vertices.insert(scan.vertices.end(), v, v + 3);
        return;
    }
    const property_rule *rule = find_property_rule(l.word, scan.kind);
    placing_line p;
    if (!rule || !placing_word(rule->code, p.word))
        return;
    p.index = index;
    p.read = read_numbers(l, p.v, std::min(rule->takes.max, 4));
    scan.lines.push_back(p);
}

// The leading blanks of a line.
std::string indent_of(std::string_view line)
{
    size_t k = 0;
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
        k++;
    return std::string(line.substr(0, k));
}

// The placement of an arc, cone or sphere: its own lines, the last of each
// winning value by value, on the drawing's defaults.
kept_place shape_place(const block_scan &scan)
{
    kept_place p;
    shape_values defaults;
    for (int k = 0; k < 3; k++) {
        p.pos[k] = float(defaults.pos[k]);
        p.size[k] = float(defaults.size[k]);
    }
    p.rot = float(defaults.rot);
    bool only_shifts = true;
    for (const placing_line &l : scan.lines) {
        if (l.word == PW_POSITION)
            std::copy(l.v, l.v + l.read, p.pos);
        else if (l.word == PW_SIZE)
            std::copy(l.v, l.v + l.read, p.size);
        else if (l.word == PW_RADIUS && scan.kind == B_SPHERE && l.read > 0)
            p.size[0] = p.size[1] = p.size[2] = l.v[0];
        else if (l.word == PW_ROTATION && l.read > 0)
            p.rot = l.v[0];
        else if (is_transform(l.word) && l.word != PW_SHIFT)
            only_shifts = false;
    }
    // Shifts move the shape after its own values place it, so an edit of
    // those moves it by the same amount; a scale, shear or spin would not.
    p.can_move = p.can_turn = p.can_size = only_shifts;
    if (!only_shifts)
        p.why_fixed = "its transforms are kept as written: a change of its position, size or "
                      "rotation would not place it where the fields say";
    return p;
}

kept_place group_place(const block_scan &scan)
{
    kept_place p;
    plain_steps plain;
    if (!plain_group(scan, plain)) {
        // Where its transforms put the define's origin; no one size or
        // angle stands for them.
        affine steps = steps_between(scan, 0, scan.lines.size());
        for (int k = 0; k < 3; k++) {
            p.pos[k] = float(steps.m[9 + k]);
            p.size[k] = 1;
        }
        p.can_move = 1;
        p.why_fixed = "its transforms are kept as written: it can only be moved";
        return p;
    }
    p.size[0] = p.size[1] = p.size[2] = 1;
    if (plain.shift >= 0)
        std::copy(scan.lines[plain.shift].v, scan.lines[plain.shift].v + 3, p.pos);
    if (plain.scale >= 0)
        std::copy(scan.lines[plain.scale].v, scan.lines[plain.scale].v + 3, p.size);
    if (plain.spin >= 0)
        p.rot = scan.lines[plain.spin].v[0];
    p.can_move = p.can_turn = p.can_size = 1;
    return p;
}

kept_place vertex_place(const block_scan &scan)
{
    kept_place p;
    point_box box = placed_box(scan, steps_between(scan, 0, scan.lines.size()));
    if (box_empty(box)) {
        p.why_fixed = "it has no vertices to place";
        return p;
    }
    for (int k = 0; k < 3; k++) {
        p.pos[k] = float((box.lo[k] + box.hi[k]) / 2);
        p.size[k] = float(box.hi[k] - box.lo[k]);
    }
    p.can_move = p.can_turn = p.can_size = 1;
    return p;
}

} // namespace

// ---------------------------------------------------------------- the scan

block_scan scan_block(std::string_view text)
{
    block_scan scan;
    scan.b = split_block(text);
    const std::vector<text_line> &lines = scan.b.lines;
    scan.end_line = int(lines.size());
    if (lines.empty())
        return scan;
    map_line first = split_map_line(lines[0].text);
    scan.kind = block_opened(lower_word(first.word), B_KIND_COUNT);
    bool indent_found = false, in_face = false;
    int inner = 0;
    // As the drawing reads a block: lines inside a face or a mesh's inner
    // blocks do not place it.
    for (size_t k = 1; k < lines.size(); k++) {
        map_line l = split_map_line(lines[k].text);
        std::string keyword = lower_word(l.word);
        if (keyword.empty())
            continue;
        int deeper = mesh_inner_depth(keyword, inner);
        if (deeper != inner || inner > 0) {
            inner = deeper;
            continue;
        }
        if (keyword == "end" || keyword == block_rule_of(B_DEFINE).closer) {
            scan.end_line = int(k);
            break;
        }
        if (!indent_found) {
            scan.indent = indent_of(lines[k].text);
            indent_found = true;
        }
        if (keyword == block_rule_of(B_FACE).word)
            in_face = true;
        else if (keyword == block_rule_of(B_FACE).closer)
            in_face = false;
        else if (!in_face)
            scan_property(scan, l, keyword, int(k));
    }
    return scan;
}

bool is_transform(place_word w)
{
    return w == PW_SHIFT || w == PW_SCALE || w == PW_SHEAR || w == PW_SPIN;
}

bool upright_spin(const placing_line &l)
{
    return l.word == PW_SPIN && l.v[1] == 0 && l.v[2] == 0 && l.v[3] > 0;
}

int step_rank(const placing_line &l)
{
    return l.word == PW_SCALE ? 0 : upright_spin(l) ? 1 : l.word == PW_SHIFT ? 2 : -1;
}

affine line_affine(const placing_line &l)
{
    const float *v = l.v;
    switch (l.word) {
    case PW_SHIFT: return affine_translation(v[0], v[1], v[2]);
    case PW_SCALE: return affine_matrix(v[0], 0, 0, 0, v[1], 0, 0, 0, v[2]);
    // x and y lean with the height, z rises with x, as the drawing has it.
    case PW_SHEAR: return affine_matrix(1, 0, v[0], 0, 1, v[1], v[2], 0, 1);
    case PW_SPIN: return affine_spin(v[0], v[1], v[2], v[3]);
    default: return affine();
    }
}

affine steps_between(const block_scan &scan, size_t from, size_t to)
{
    affine steps;
    for (size_t k = from; k < to && k < scan.lines.size(); k++)
        if (is_transform(scan.lines[k].word))
            steps = affine_compose(line_affine(scan.lines[k]), steps);
    return steps;
}

void apply_affine(const affine &a, const double in[3], double out[3])
{
    const double *m = a.m;
    for (int r = 0; r < 3; r++)
        out[r] = m[3 * r] * in[0] + m[3 * r + 1] * in[1] + m[3 * r + 2] * in[2] + m[9 + r];
}

point_box placed_box(const block_scan &scan, const affine &steps)
{
    point_box box;
    size_t count = scan.vertices.size() / 3;
    if (scan.kind == B_TETRA)
        count = std::min<size_t>(count, 4);
    for (size_t i = 0; i < count; i++) {
        double p[3];
        apply_affine(steps, &scan.vertices[3 * i], p);
        for (int k = 0; k < 3; k++) {
            box.lo[k] = i == 0 ? p[k] : std::min(box.lo[k], p[k]);
            box.hi[k] = i == 0 ? p[k] : std::max(box.hi[k], p[k]);
        }
    }
    return box;
}

bool box_empty(const point_box &b)
{
    return b.lo[0] > b.hi[0];
}

int *step_slot(plain_steps &steps, int rank)
{
    return rank == 0 ? &steps.scale : rank == 1 ? &steps.spin : &steps.shift;
}

bool plain_group(const block_scan &scan, plain_steps &out)
{
    int next = 0;  // the rank the next transform may have: scale 0, spin 1, shift 2
    for (size_t k = 0; k < scan.lines.size(); k++) {
        const placing_line &l = scan.lines[k];
        if (!is_transform(l.word))
            continue;
        int rank = step_rank(l);
        if (rank < next)
            return false;
        *step_slot(out, rank) = int(k);
        next = rank + 1;
    }
    return true;
}

// ---------------------------------------------------------------- the placement

bool kept_placed_kind(const map_object &o)
{
    if (o.lines.empty())
        return false;
    switch (o.type) {
    case OBJ_GROUP: case OBJ_ARC: case OBJ_CONE: case OBJ_SPHERE: case OBJ_MESH: case OBJ_TETRA:
        return true;
    default:
        return false;
    }
}

kept_place placement_of(const block_scan &scan)
{
    kept_place p;
    switch (scan.kind) {
    case B_GROUP: p = group_place(scan); break;
    case B_ARC: case B_CONE: case B_SPHERE: p = shape_place(scan); break;
    case B_MESH: case B_TETRA: p = vertex_place(scan); break;
    default: return kept_place();
    }
    p.placed = 1;
    return p;
}

kept_place kept_placement(const map_object &o)
{
    return kept_placed_kind(o) ? placement_of(scan_block(o.lines.view())) : kept_place();
}

void kept_show_place(map_object &o)
{
    if (!kept_placed_kind(o))
        return;
    kept_place p = kept_placement(o);
    if (!p.placed)
        return;
    std::copy(p.pos, p.pos + 3, o.pos);
    std::copy(p.size, p.size + 3, o.size);
    o.rot = p.rot;
}
