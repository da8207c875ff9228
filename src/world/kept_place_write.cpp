// The rewrite of the lines that place a kept block after the editor moved,
// turned or sized it. Only placing lines are rewritten or added: every other
// line, a vertex line above all, stays as it was read.
#include <algorithm>
#include <cmath>

#include "world/kept_place.h"
#include "world/kept_place_scan.h"
#include "world/world.h"

namespace {

// The work of one rewrite: the block as it is, the changes to its lines and
// the parts of the edit left out.
struct rewrite {
    block_scan scan;
    std::vector<line_change> changes;
    std::string why;
};

void leave_out(rewrite &w, const std::string &reason)
{
    if (w.why.find(reason) == std::string::npos)
        w.why += (w.why.empty() ? "" : "; ") + reason;
}

std::string_view line_text(const rewrite &w, int at)
{
    return w.scan.b.lines[size_t(at)].text;
}

std::string number_text(const float *v, int n)
{
    std::string out;
    for (int k = 0; k < n; k++) {
        out += ' ';
        append_shortest_number(out, v[k]);
    }
    return out;
}

// The line with new values: its indentation, its word as written (or word
// when given), each value that stays as it was with its text, the blanks
// between them, and what follows its values.
std::string rewritten_line(std::string_view old, const char *word, const float *v, int n)
{
    value_spans s = number_spans(old, n, false);
    std::string out(old.substr(0, s.word_begin));
    out += word ? std::string(word) : std::string(old.substr(s.word_begin, s.word_end - s.word_begin));
    size_t at = s.word_end;
    for (int k = 0; k < n; k++) {
        std::string value;
        append_shortest_number(value, v[k]);
        if (size_t(k) >= s.values.size()) {
            out += ' ' + value;
            continue;
        }
        auto [begin, end] = s.values[size_t(k)];
        std::string_view written = old.substr(begin, end - begin);
        float was;
        bool same = !word && read_number_text(written, was) && was == v[k];
        out += old.substr(at, begin - at);
        out += same ? std::string(written) : value;
        at = end;
    }
    // What follows values read whole stays; the words that spoiled a line
    // read in part give way to the values it lacked, its comment stays.
    out += s.values.size() == size_t(n) ? old.substr(at) : comment_after(old, at);
    return out;
}

void replace_line(rewrite &w, int placing, const char *word, const float *v, int n)
{
    int at = w.scan.lines[size_t(placing)].index;
    std::string text = rewritten_line(line_text(w, at), word, v, n);
    if (std::string_view(text) != line_text(w, at))
        w.changes.push_back({line_change::REPLACE, at, text});
}

// Line placing of scan.lines with new values, or when it is -1 a new line
// before line at, indented as the block's lines and with their line end.
void put_line(rewrite &w, int placing, int at, const char *word, const float *v, int n)
{
    if (placing >= 0) {
        replace_line(w, placing, nullptr, v, n);
        return;
    }
    w.changes.push_back({line_change::INSERT, at, w.scan.indent + word + number_text(v, n)});
}

// The index in scan.lines of the last line of word (or of other), -1 for none.
int last_line_of(const block_scan &scan, place_word word, place_word other)
{
    for (size_t k = scan.lines.size(); k-- > 0;)
        if (scan.lines[k].word == word || scan.lines[k].word == other)
            return int(k);
    return -1;
}

bool same3(const float *a, const float *b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// ---------------------------------------------------------------- scale, spin and shift

// The values of a scale, an upright spin and a shift, applied in that order.
struct step_values {
    double s[3] = {1, 1, 1};
    double a = 0;
    double t[3] = {0, 0, 0};
};

step_values values_of(const block_scan &scan, const plain_steps &p)
{
    step_values v;
    for (int k = 0; k < 3; k++) {
        if (p.scale >= 0)
            v.s[k] = scan.lines[size_t(p.scale)].v[k];
        if (p.shift >= 0)
            v.t[k] = scan.lines[size_t(p.shift)].v[k];
    }
    if (p.spin >= 0)
        v.a = scan.lines[size_t(p.spin)].v[0];
    return v;
}

affine steps_affine(const step_values &v)
{
    affine scale = affine_matrix(v.s[0], 0, 0, 0, v.s[1], 0, 0, 0, v.s[2]);
    affine turn = affine_turn_z(v.a);
    return affine_compose(affine_translation(v.t[0], v.t[1], v.t[2]), affine_compose(turn, scale));
}

// Whether three values written as floats differ.
bool differ3(const double *a, const double *b)
{
    return float(a[0]) != float(b[0]) || float(a[1]) != float(b[1]) || float(a[2]) != float(b[2]);
}

// Writes the steps that changed from was to now: a line there is rewritten,
// one that is missing is added where the order scale, spin, shift puts it,
// or before line at when the block has none of them.
void write_steps(rewrite &w, const plain_steps &p, const step_values &was,
                 const step_values &now, int at)
{
    auto line_of = [&](int placing) { return w.scan.lines[size_t(placing)].index; };
    const double one[3] = {1, 1, 1}, none[3] = {0, 0, 0};
    if (differ3(now.s, p.scale >= 0 ? was.s : one)) {
        float v[3] = {float(now.s[0]), float(now.s[1]), float(now.s[2])};
        int where = p.spin >= 0 ? line_of(p.spin) : p.shift >= 0 ? line_of(p.shift) : at;
        put_line(w, p.scale, where, "scale", v, 3);
    }
    if (float(now.a) != float(p.spin >= 0 ? was.a : 0)) {
        float v[4] = {float(now.a), 0, 0, 1};
        int where = p.scale >= 0 ? line_of(p.scale) + 1 : p.shift >= 0 ? line_of(p.shift) : at;
        put_line(w, p.spin, where, "spin", v, 4);
    }
    if (differ3(now.t, p.shift >= 0 ? was.t : none)) {
        float v[3] = {float(now.t[0]), float(now.t[1]), float(now.t[2])};
        int where = p.spin >= 0 ? line_of(p.spin) + 1 : p.scale >= 0 ? line_of(p.scale) + 1 : at;
        put_line(w, p.shift, where, "shift", v, 3);
    }
}

// ---------------------------------------------------------------- groups

// A group its fields cannot show takes a move alone: why_fixed says why.
void place_group(rewrite &w, const map_object &before, const map_object &o,
                 const std::string &why_fixed)
{
    bool moved = !same3(before.pos, o.pos), sized = !same3(before.size, o.size);
    bool turned = before.rot != o.rot;
    plain_steps p;
    if (plain_group(w.scan, p)) {
        step_values was = values_of(w.scan, p), now = was;
        for (int k = 0; k < 3; k++) {
            now.s[k] = sized ? o.size[k] : was.s[k];
            now.t[k] = moved ? o.pos[k] : was.t[k];
        }
        now.a = turned ? o.rot : was.a;
        write_steps(w, p, was, now, 1);
        return;
    }
    if (sized || turned)
        leave_out(w, why_fixed);
    if (!moved)
        return;
    // A shift after every other transform moves the whole group by itself.
    int last = -1;
    for (size_t k = 0; k < w.scan.lines.size(); k++)
        if (is_transform(w.scan.lines[k].word))
            last = int(k);
    const placing_line &l = w.scan.lines[size_t(last)];
    float d[3];
    for (int k = 0; k < 3; k++)
        d[k] = o.pos[k] - before.pos[k] + (l.word == PW_SHIFT ? l.v[k] : 0);
    put_line(w, l.word == PW_SHIFT ? last : -1, l.index + 1, "shift", d, 3);
}

// ---------------------------------------------------------------- arcs, cones, spheres

void place_shape(rewrite &w, const map_object &before, const map_object &o)
{
    if (!same3(before.pos, o.pos))
        put_line(w, last_line_of(w.scan, PW_POSITION, PW_POSITION), 1, "position", o.pos, 3);
    if (!same3(before.size, o.size)) {
        place_word radius = w.scan.kind == B_SPHERE ? PW_RADIUS : PW_SIZE;
        int last = last_line_of(w.scan, PW_SIZE, radius);
        bool round = o.size[0] == o.size[1] && o.size[1] == o.size[2];
        if (last >= 0 && w.scan.lines[size_t(last)].word == PW_RADIUS)
            replace_line(w, last, round ? nullptr : "size", o.size, round ? 1 : 3);
        else
            put_line(w, last, 1, "size", o.size, 3);
    }
    if (before.rot != o.rot)
        put_line(w, last_line_of(w.scan, PW_ROTATION, PW_ROTATION), 1, "rotation", &o.rot, 1);
}

// ---------------------------------------------------------------- meshes and tetras

// The last transform lines of a mesh or tetra when they stand right before
// its end line and read as plain steps; first is the index in scan.lines
// where those begin (scan.lines.size() when there are none).
plain_steps trailing_steps(const rewrite &w, size_t &first)
{
    int tail = w.scan.end_line;
    for (int k = w.scan.end_line - 1; k > 0; k--) {
        map_line l = split_map_line(line_text(w, k));
        if (l.word.empty())
            continue;
        std::string word = lower_word(l.word);
        if (word != "shift" && word != "scale" && word != "shear" && word != "spin")
            break;
        tail = k;
    }
    plain_steps p;
    first = w.scan.lines.size();
    int next = 3;
    for (size_t k = w.scan.lines.size(); k-- > 0;) {
        const placing_line &l = w.scan.lines[k];
        int rank = step_rank(l);
        if (l.index < tail || rank < 0 || rank >= next)
            break;
        *step_slot(p, rank) = int(k);
        next = rank;
        first = k;
    }
    return p;
}

point_box box_with(const rewrite &w, const step_values &v, const affine &base)
{
    return placed_box(w.scan, affine_compose(steps_affine(v), base));
}

// Scales now's steps so that the box they give has the new size about the
// same centre; an axis of no size, or a width unlike the depth while the
// spin is not square to the axes, is left out.
void size_steps(rewrite &w, step_values &now, const affine &base, const map_object &before,
                const map_object &o)
{
    point_box box = box_with(w, now, base);
    double k[3] = {1, 1, 1};
    for (int i = 0; i < 3; i++) {
        if (o.size[i] == before.size[i])
            continue;
        double extent = box.hi[i] - box.lo[i];
        if (!(o.size[i] > 0) || !std::isfinite(o.size[i]))
            leave_out(w, "a size must be above 0");
        else if (!(extent > 1e-6))
            leave_out(w, "it is flat along that axis: a size there cannot be scaled");
        else
            k[i] = o.size[i] / extent;
    }
    // The scale comes before the spin: a spin by a right angle swaps the
    // width and the depth it scales, any other needs them alike (within
    // what the float fields hold).
    double quarters = now.a / 90;
    bool square = std::fabs(quarters - std::round(quarters)) < 1e-6;
    if (std::fabs(k[0] - k[1]) > 1e-6 * std::fabs(k[0] + k[1]) && !square) {
        leave_out(w, "a turned mesh is sized only alike in width and depth");
        return;
    }
    bool swapped = square && std::llround(quarters) % 2 != 0;
    now.s[0] *= swapped ? k[1] : k[0];
    now.s[1] *= swapped ? k[0] : k[1];
    now.s[2] *= k[2];
}

// Moves now's shift so that the box's centre is at pos. The rounding of a
// turn leaves parts of a unit far below what a float of the box can hold:
// those are no shift.
void centre_steps(rewrite &w, step_values &now, const affine &base, const float pos[3])
{
    point_box box = box_with(w, now, base);
    double reach = 0;
    for (int k = 0; k < 3; k++)
        reach = std::max({reach, std::fabs(box.lo[k]), std::fabs(box.hi[k]), std::fabs(double(pos[k]))});
    for (int k = 0; k < 3; k++) {
        now.t[k] += pos[k] - (box.lo[k] + box.hi[k]) / 2;
        if (std::fabs(now.t[k]) < 1e-7 * reach)
            now.t[k] = 0;
    }
}

void place_vertices(rewrite &w, const map_object &before, const map_object &o)
{
    size_t first;
    plain_steps p = trailing_steps(w, first);
    affine base = steps_between(w.scan, 0, first);
    step_values was = values_of(w.scan, p), now = was;
    now.a += double(o.rot) - before.rot;
    if (!same3(before.size, o.size))
        size_steps(w, now, base, before, o);
    if (float(now.a) == float(was.a) && !differ3(now.s, was.s)) {
        for (int k = 0; k < 3; k++)
            now.t[k] += double(o.pos[k]) - before.pos[k];
    } else {
        // Turned and sized about its centre, then its centre set where the
        // editor put it: a box turned by other than a right angle grows, and
        // its centre with it.
        centre_steps(w, now, base, o.pos);
    }
    write_steps(w, p, was, now, w.scan.end_line);
}

bool same_place(const map_object &a, const map_object &b)
{
    return same3(a.pos, b.pos) && same3(a.size, b.size) && a.rot == b.rot;
}

} // namespace

std::string kept_apply_place(const map_object &before, map_object &o)
{
    if (!kept_placed_kind(o))
        return "";
    rewrite w{scan_block(o.lines.view()), {}, ""};
    kept_place p = placement_of(w.scan);
    if (!p.placed || same_place(before, o)) {
        kept_show_place(o);
        return "";
    }
    if (!p.can_move)
        leave_out(w, p.why_fixed);
    else if (w.scan.kind == B_GROUP)
        place_group(w, before, o, p.why_fixed);
    else if (w.scan.kind == B_MESH || w.scan.kind == B_TETRA)
        place_vertices(w, before, o);
    else
        place_shape(w, before, o);
    if (!w.changes.empty())
        o.lines = own_piece(with_changes(w.scan.b, w.changes));
    kept_show_place(o);
    return w.why;
}
