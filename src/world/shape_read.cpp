// The geometry of the blocks the editor keeps as text, read from their lines
// for drawing: a mesh's faces, a define's blocks, a group's transforms, the
// outlines of arcs, cones, spheres and tetras. Nothing here changes the lines;
// they stay what the map had, for saving.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "wirestead.h"

namespace {

// ---------------------------------------------------------------- lines

// The lines of one block, from its keyword line on.
struct line_range {
    const std::string *begin, *end;
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

// The words of a line up to its comment, into words.
void split_words(const std::string &line, std::vector<std::string_view> &words)
{
    words.clear();
    std::string_view text(line);
    text = text.substr(0, text.find('#'));
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && is_blank(text[k]))
            k++;
        size_t from = k;
        while (k < text.size() && !is_blank(text[k]))
            k++;
        if (k > from)
            words.push_back(text.substr(from, k - from));
    }
}

std::vector<std::string_view> words_of(const std::string &line)
{
    std::vector<std::string_view> words;
    split_words(line, words);
    return words;
}

std::string lower(std::string_view word)
{
    std::string out(word);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::string keyword_of(const std::string &line)
{
    std::vector<std::string_view> words = words_of(line);
    return words.empty() ? "" : lower(words[0]);
}

// Sub-blocks that a mesh may hold, each closed by its own "end".
bool opens_inner_block(std::string_view keyword)
{
    return keyword == "drawinfo" || keyword == "lod";
}

// The line that closes the block that r begins with: the "end" that matches
// it, past the ends of its inner blocks. A block that runs out of lines, or
// into the end of the define around it, closes there.
const std::string *block_close(line_range r)
{
    int depth = 0;
    for (const std::string *l = r.begin + 1; l < r.end; l++) {
        std::string word = keyword_of(*l);
        if (word == "enddef")
            return l;
        if (opens_inner_block(word))
            depth++;
        else if (word == "end" && depth-- == 0)
            return l;
    }
    return r.end;
}

// ---------------------------------------------------------------- numbers

bool number_of(std::string_view text, double &out)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    float v = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size())
        return false;
    out = v;
    return true;
}

// The numbers after the keyword, n of them; 0 for each one missing or unreadable.
void numbers_after(const std::vector<std::string_view> &words, double *out, int n)
{
    for (int k = 0; k < n; k++) {
        out[k] = 0;
        if (size_t(k + 1) < words.size())
            number_of(words[k + 1], out[k]);
    }
}

// A vertex index, or -1 when the word is no whole number the mesh could have.
long index_of(std::string_view text)
{
    long v = -1;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size() || v < 0)
        return -1;
    return v;
}

// ---------------------------------------------------------------- transforms

// A 3x3 matrix by rows and a translation, as Transform, in double.
struct affine {
    double m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

// b first, then a.
affine compose(const affine &a, const affine &b)
{
    affine r;
    for (int row = 0; row < 3; row++) {
        const double *ar = a.m + 3 * row;
        for (int col = 0; col < 3; col++)
            r.m[3 * row + col] = ar[0] * b.m[col] + ar[1] * b.m[3 + col] + ar[2] * b.m[6 + col];
        r.m[9 + row] = ar[0] * b.m[9] + ar[1] * b.m[10] + ar[2] * b.m[11] + a.m[9 + row];
    }
    return r;
}

affine matrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
              double m7, double m8)
{
    affine r;
    const double v[9] = {m0, m1, m2, m3, m4, m5, m6, m7, m8};
    std::copy(v, v + 9, r.m);
    return r;
}

affine translation(double x, double y, double z)
{
    affine r;
    r.m[9] = x;
    r.m[10] = y;
    r.m[11] = z;
    return r;
}

const double DEGREE = 3.14159265358979323846 / 180;

// Counter-clockwise, seen from above, by deg degrees.
affine turn_z(double deg)
{
    double c = std::cos(deg * DEGREE), s = std::sin(deg * DEGREE);
    return matrix(c, -s, 0, s, c, 0, 0, 0, 1);
}

// By deg degrees about the axis (x, y, z), counter-clockwise seen from the
// axis' tip; an axis of length 0 turns nothing.
affine spin(double deg, double x, double y, double z)
{
    double len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0))
        return affine();
    x /= len;
    y /= len;
    z /= len;
    double c = std::cos(deg * DEGREE), s = std::sin(deg * DEGREE), t = 1 - c;
    return matrix(t * x * x + c, t * x * y - s * z, t * x * z + s * y,
                  t * x * y + s * z, t * y * y + c, t * y * z - s * x,
                  t * x * z - s * y, t * y * z + s * x, t * z * z + c);
}

// The transform a line gives (shift, scale, shear, spin), or none.
bool transform_line(std::string_view keyword, const std::vector<std::string_view> &words,
                    affine &out)
{
    double v[4];
    if (keyword == "shift") {
        numbers_after(words, v, 3);
        out = translation(v[0], v[1], v[2]);
    } else if (keyword == "scale") {
        numbers_after(words, v, 3);
        out = matrix(v[0], 0, 0, 0, v[1], 0, 0, 0, v[2]);
    } else if (keyword == "shear") {
        // x and y lean with the height, z rises with x.
        numbers_after(words, v, 3);
        out = matrix(1, 0, v[0], 0, 1, v[1], v[2], 0, 1);
    } else if (keyword == "spin") {
        numbers_after(words, v, 4);
        out = spin(v[0], v[1], v[2], v[3]);
    } else {
        return false;
    }
    return true;
}

Transform single(const affine &a)
{
    Transform t;
    for (int k = 0; k < 12; k++)
        t.m[k] = float(a.m[k]);
    return t;
}

// ---------------------------------------------------------------- one block's values

struct block_values {
    std::string keyword;  // lower-cased
    std::string word;     // the word after the keyword on its line
    std::string name;
    double pos[3] = {0, 0, 0};
    double size[3] = {10, 10, 10};
    double rot = 0;
    double angle = 360;
    double ratio = 0;
    double divisions = SHAPE_DIVISIONS;
    bool flipz = false;
    bool hemisphere = false;
    std::vector<double> vertices;         // x y z each
    // The faces' vertex indices, one run after another (-1 for a word that is
    // no index), and where each face's run begins.
    std::vector<long> face_vertices;
    std::vector<size_t> face_starts;
    affine steps;  // the transform lines, in the order the block writes them
};

// What follows a name keyword, as written up to its comment.
std::string text_after_keyword(const std::vector<std::string_view> &words)
{
    if (words.size() < 2)
        return "";
    const char *from = words[1].data();
    return std::string(from, words.back().data() + words.back().size() - from);
}

// A face's vertices line; a second one replaces the first.
void read_face_line(block_values &b, std::string_view keyword,
                    const std::vector<std::string_view> &words)
{
    if (keyword != "vertices")
        return;
    b.face_vertices.resize(b.face_starts.back());
    for (size_t k = 1; k < words.size(); k++)
        b.face_vertices.push_back(index_of(words[k]));
}

void read_value_line(block_values &b, std::string_view keyword,
                     const std::vector<std::string_view> &words)
{
    double v[3];
    affine step;
    if (transform_line(keyword, words, step)) {
        b.steps = compose(step, b.steps);
    } else if (keyword == "vertex") {
        numbers_after(words, v, 3);
        b.vertices.insert(b.vertices.end(), v, v + 3);
    } else if (keyword == "position" || keyword == "pos") {
        numbers_after(words, b.pos, 3);
    } else if (keyword == "size") {
        numbers_after(words, b.size, 3);
    } else if (keyword == "radius") {
        numbers_after(words, v, 1);
        b.size[0] = b.size[1] = b.size[2] = v[0];
    } else if (keyword == "rotation" || keyword == "rot") {
        numbers_after(words, &b.rot, 1);
    } else if (keyword == "angle") {
        numbers_after(words, &b.angle, 1);
    } else if (keyword == "ratio") {
        numbers_after(words, &b.ratio, 1);
    } else if (keyword == "divisions") {
        numbers_after(words, &b.divisions, 1);
    } else if (keyword == "flipz") {
        b.flipz = true;
    } else if (keyword == "hemisphere") {
        b.hemisphere = true;
    } else if (keyword == "name" && b.name.empty()) {
        b.name = text_after_keyword(words);
    }
}

// Reads the property lines of the block r begins with, up to its end line.
// Lines inside a face go to that face; those inside a mesh's inner blocks
// (drawinfo, lod) describe no geometry of the mesh and are passed over.
block_values read_values(line_range r)
{
    block_values b;
    std::vector<std::string_view> first = words_of(*r.begin);
    b.keyword = first.empty() ? "" : lower(first[0]);
    if (first.size() > 1)
        b.word = std::string(first[1]);
    int inner = 0;
    bool in_face = false;
    std::vector<std::string_view> words;
    for (const std::string *l = r.begin + 1; l < r.end; l++) {
        split_words(*l, words);
        if (words.empty())
            continue;
        const std::string lowered = lower(words[0]);
        const std::string_view keyword = lowered;
        if (opens_inner_block(keyword)) {
            inner++;
        } else if (inner > 0) {
            inner -= keyword == "end";
        } else if (keyword == "end" || keyword == "enddef") {
            break;
        } else if (keyword == "face") {
            b.face_starts.push_back(b.face_vertices.size());
            in_face = true;
        } else if (keyword == "endface") {
            in_face = false;
        } else if (in_face) {
            read_face_line(b, keyword, words);
        } else {
            read_value_line(b, keyword, words);
        }
    }
    return b;
}

// ---------------------------------------------------------------- outlines

// Points and segments of an outline, built in the block's own coordinates.
struct outline {
    std::vector<double> points;
    std::vector<int> segments;

    int add(double x, double y, double z)
    {
        points.insert(points.end(), {x, y, z});
        return int(points.size() / 3) - 1;
    }
    void join(int a, int b) { segments.insert(segments.end(), {a, b}); }
    // Joins each point of run to the next; the last to the first when closed.
    void chain(const std::vector<int> &run, bool closed)
    {
        for (size_t k = 0; k + 1 < run.size(); k++)
            join(run[k], run[k + 1]);
        if (closed && run.size() > 2)
            join(run.back(), run.front());
    }
};

// The shape with the outline's points carried by place.
kept_shape outline_shape(const outline &o, const affine &place)
{
    kept_shape s;
    s.kind = SHAPE_OUTLINE;
    s.segments = o.segments;
    s.points.reserve(o.points.size());
    const double *m = place.m;
    for (size_t k = 0; k + 2 < o.points.size(); k += 3) {
        double x = o.points[k], y = o.points[k + 1], z = o.points[k + 2];
        s.points.push_back(float(m[0] * x + m[1] * y + m[2] * z + m[9]));
        s.points.push_back(float(m[3] * x + m[4] * y + m[5] * z + m[10]));
        s.points.push_back(float(m[6] * x + m[7] * y + m[8] * z + m[11]));
    }
    return s;
}

// Where the classic values put a shape: turned by its rotation about the
// upright axis through its position, then moved by its transforms.
affine placed(const block_values &b)
{
    return compose(b.steps,
                   compose(translation(b.pos[0], b.pos[1], b.pos[2]), turn_z(b.rot)));
}

// Every face as the closed outline of its vertices; a face that names a
// vertex the mesh lacks is counted and left out.
kept_shape mesh_shape(const block_values &b)
{
    outline o;
    o.points = b.vertices;
    long count = long(b.vertices.size() / 3);
    int bad = 0;
    for (size_t f = 0; f < b.face_starts.size(); f++) {
        const long *first = b.face_vertices.data() + b.face_starts[f];
        const long *last = f + 1 < b.face_starts.size()
                               ? b.face_vertices.data() + b.face_starts[f + 1]
                               : b.face_vertices.data() + b.face_vertices.size();
        if (!std::all_of(first, last, [&](long v) { return v >= 0 && v < count; })) {
            bad++;
            continue;
        }
        size_t n = size_t(last - first);
        for (size_t k = 0; n > 1 && k < (n == 2 ? 1 : n); k++)
            o.join(int(first[k]), int(first[(k + 1) % n]));
    }
    kept_shape s = outline_shape(o, b.steps);
    s.bad_faces = bad;
    return s;
}

// The four corners (x, y, h), (-x, y, h), (-x, -y, h), (x, -y, h).
std::vector<int> rectangle(outline &o, double x, double y, double h)
{
    return {o.add(x, y, h), o.add(-x, y, h), o.add(-x, -y, h), o.add(x, -y, h)};
}

// As a box-like object is drawn: unrotated, its size x and y half-widths and
// its size z the height, in the same order of lines.
kept_shape box_shape(const block_values &b)
{
    outline o;
    std::vector<int> bottom = rectangle(o, b.size[0], b.size[1], 0);
    std::vector<int> top = rectangle(o, b.size[0], b.size[1], b.size[2]);
    o.chain(bottom, true);
    o.chain(top, true);
    for (int k = 0; k < 4; k++)
        o.join(bottom[k], top[k]);
    return outline_shape(o, compose(b.steps, translation(b.pos[0], b.pos[1], b.pos[2])));
}

kept_shape pyramid_shape(const block_values &b)
{
    outline o;
    std::vector<int> base = rectangle(o, b.size[0], b.size[1], 0);
    int apex = o.add(0, 0, b.size[2]);
    o.chain(base, true);
    for (int corner : base)
        o.join(corner, apex);
    return outline_shape(o, placed(b));
}

// The pieces of a sweep: how many, and whether it goes all the way round.
struct sweep {
    int pieces;
    bool full;
    double degrees;
};

sweep sweep_of(const block_values &b)
{
    double div = std::isfinite(b.divisions) ? b.divisions : SHAPE_DIVISIONS;
    div = std::clamp(div, 3.0, double(SHAPE_MAX_DIVISIONS));
    double deg = std::isfinite(b.angle) ? std::clamp(b.angle, -360.0, 360.0) : 360;
    bool full = std::fabs(deg) >= 360;
    int pieces = std::max(1, int(std::ceil(div * std::fabs(deg) / 360 - 1e-9)));
    return {pieces, full, deg};
}

// Points of an elliptic sweep of radii rx, ry at height h, from the x axis on;
// for a full sweep the last point is the first.
std::vector<int> ring(outline &o, const sweep &s, double rx, double ry, double h)
{
    std::vector<int> run;
    int points = s.full ? s.pieces : s.pieces + 1;
    for (int k = 0; k < points; k++) {
        double a = s.degrees * k / s.pieces * DEGREE;
        run.push_back(o.add(rx * std::cos(a), ry * std::sin(a), h));
    }
    return run;
}

// Rims at the bottom and the top joined by upright lines at every division,
// the inner rims at ratio times the outer radii; a sweep that stops short
// closes with walls from the outer to the inner rim, or to the axis.
kept_shape arc_shape(const block_values &b)
{
    outline o;
    sweep s = sweep_of(b);
    double ratio = std::isfinite(b.ratio) ? std::clamp(b.ratio, 0.0, 1.0) : 0;
    double rx = b.size[0], ry = b.size[1], h = b.size[2];
    std::vector<int> outer[2] = {ring(o, s, rx, ry, 0), ring(o, s, rx, ry, h)};
    std::vector<int> inner[2];
    if (ratio > 0) {
        inner[0] = ring(o, s, rx * ratio, ry * ratio, 0);
        inner[1] = ring(o, s, rx * ratio, ry * ratio, h);
    } else if (!s.full) {
        inner[0] = {o.add(0, 0, 0)};
        inner[1] = {o.add(0, 0, h)};
    }
    for (int level = 0; level < 2; level++) {
        o.chain(outer[level], s.full);
        if (ratio > 0)
            o.chain(inner[level], s.full);
    }
    for (size_t k = 0; k < outer[0].size(); k++)
        o.join(outer[0][k], outer[1][k]);
    if (ratio > 0)
        for (size_t k = 0; k < inner[0].size(); k++)
            o.join(inner[0][k], inner[1][k]);
    if (!s.full) {
        if (ratio == 0)
            o.join(inner[0][0], inner[1][0]);
        for (int level = 0; level < 2; level++) {
            o.join(outer[level].front(), inner[level].front());
            o.join(outer[level].back(), inner[level].back());
        }
    }
    return outline_shape(o, placed(b));
}

// The base rim, a line from each of its divisions to the apex, and for a
// sweep that stops short the walls through the axis. flipz puts the apex
// at the bottom and the base on top.
kept_shape cone_shape(const block_values &b)
{
    outline o;
    sweep s = sweep_of(b);
    double h = b.size[2];
    double base_h = b.flipz ? h : 0, apex_h = b.flipz ? 0 : h;
    std::vector<int> base = ring(o, s, b.size[0], b.size[1], base_h);
    int apex = o.add(0, 0, apex_h);
    o.chain(base, s.full);
    for (int p : base)
        o.join(p, apex);
    if (!s.full) {
        int centre = o.add(0, 0, base_h);
        o.join(centre, base.front());
        o.join(centre, base.back());
        o.join(centre, apex);
    }
    return outline_shape(o, placed(b));
}

// Three great circles about its position: the equator and the two upright
// ones through the x and the y axis; a hemisphere has the upper halves of
// the upright ones.
kept_shape sphere_shape(const block_values &b)
{
    outline o;
    block_values full = b;
    full.angle = 360;
    sweep s = sweep_of(full);
    double rx = b.size[0], ry = b.size[1], rz = b.size[2];
    o.chain(ring(o, s, rx, ry, 0), true);
    sweep upright = s;
    if (b.hemisphere) {
        upright.full = false;
        upright.degrees = 180;
        upright.pieces = std::max(2, s.pieces / 2);
    }
    for (int axis = 0; axis < 2; axis++) {
        std::vector<int> run;
        int points = upright.full ? upright.pieces : upright.pieces + 1;
        for (int k = 0; k < points; k++) {
            double a = upright.degrees * k / upright.pieces * DEGREE;
            double across = std::cos(a), up = rz * std::sin(a);
            run.push_back(axis == 0 ? o.add(rx * across, 0, up) : o.add(0, ry * across, up));
        }
        o.chain(run, upright.full);
    }
    return outline_shape(o, placed(b));
}

// The six edges between its four vertices (or as many as it has).
kept_shape tetra_shape(const block_values &b)
{
    outline o;
    o.points = b.vertices;
    int count = std::min(4, int(b.vertices.size() / 3));
    o.points.resize(size_t(count) * 3);
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++)
            o.join(i, j);
    return outline_shape(o, b.steps);
}

kept_shape group_shape(const block_values &b)
{
    kept_shape s;
    s.kind = SHAPE_GROUP;
    s.name = b.word;
    s.place = single(b.steps);
    return s;
}

kept_shape read_range(line_range r);

// The blocks between the define line and "enddef", in order.
kept_shape define_shape(line_range r, const block_values &b)
{
    kept_shape s;
    s.kind = SHAPE_DEFINE;
    s.name = b.word;
    for (const std::string *l = r.begin + 1; l < r.end;) {
        std::string keyword = keyword_of(*l);
        if (keyword == "enddef")
            break;
        if (keyword.empty() || keyword == "end") {
            l++;
            continue;
        }
        const std::string *close = block_close({l, r.end});
        const std::string *after = close < r.end ? close + 1 : r.end;
        kept_shape part = read_range({l, after});
        part.line = int(l - r.begin);
        if (part.kind != SHAPE_NONE)
            s.parts.push_back(std::move(part));
        l = after;
    }
    return s;
}

bool is_one_of(const std::string &word, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return word == w; });
}

kept_shape read_range(line_range r)
{
    if (r.begin >= r.end)
        return kept_shape();
    block_values b = read_values(r);
    kept_shape s;
    if (b.keyword == "define")
        return define_shape(r, b);
    if (b.keyword == "group")
        return group_shape(b);
    if (b.keyword == "mesh")
        s = mesh_shape(b);
    else if (b.keyword == "arc")
        s = arc_shape(b);
    else if (b.keyword == "cone")
        s = cone_shape(b);
    else if (b.keyword == "sphere")
        s = sphere_shape(b);
    else if (b.keyword == "tetra")
        s = tetra_shape(b);
    else if (is_one_of(b.keyword, {"box", "meshbox", "base", "teleporter"}))
        s = box_shape(b);
    else if (is_one_of(b.keyword, {"pyramid", "meshpyr"}))
        s = pyramid_shape(b);
    s.name = b.name;
    return s;
}

} // namespace

bool read_shape_number(const std::string &text, float &out)
{
    double v;
    if (!number_of(text, v))
        return false;
    out = float(v);
    return true;
}

kept_shape read_kept_shape(const std::vector<std::string> &lines)
{
    return read_range({lines.data(), lines.data() + lines.size()});
}

std::string kept_block_name(const map_object &o)
{
    const std::vector<std::string> &lines = o.block_lines;
    if (lines.empty())
        return "";
    std::vector<std::string_view> first = words_of(lines[0]);
    std::string keyword = first.empty() ? "" : lower(first[0]);
    if (keyword == "group" || keyword == "define")
        return first.size() > 1 ? std::string(first[1]) : "";
    int inner = 0;
    std::vector<std::string_view> words;
    for (size_t k = 1; k < lines.size(); k++) {
        split_words(lines[k], words);
        if (words.empty())
            continue;
        std::string word = lower(words[0]);
        if (word == "face" || opens_inner_block(word))
            inner++;
        else if (inner > 0 && (word == "end" || word == "endface"))
            inner--;
        else if (inner == 0 && word == "name")
            return text_after_keyword(words);
        else if (inner == 0 && word == "end")
            break;
    }
    return "";
}
