// The geometry of the blocks kept as text, read from their lines (their
// numbers are pinned in number_forms_test.cpp with every other reader's):
// meshes and their faces, transforms in the order a block writes them, groups,
// defines, the round shapes, tetras, and the names the Object List shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "test_support.h"

namespace {

using point = std::array<float, 3>;

kept_shape shape(const std::string &text)
{
    return read_kept_shape(text);
}

// Turns the flat float list into triples, so that an entry's place in the result is the vertex
// index that the segments use. One or two floats left over at the end would be dropped, and an
// empty list gives no points.
std::vector<point> points_of(const kept_shape &s)
{
    std::vector<point> out;
    for (size_t k = 0; k + 2 < s.points.size(); k += 3)
        out.push_back({s.points[k], s.points[k + 1], s.points[k + 2]});
    return out;
}

// The segments as point pairs, each pair in a fixed order, so that a
// segment drawn either way round compares equal.
std::set<std::pair<point, point>> edges_of(const kept_shape &s)
{
    // Two segments over the same pair of points become one entry here, so this counts distinct
    // lines, while segments.size() / 2 counts lines as stored.
    std::vector<point> p = points_of(s);
    std::set<std::pair<point, point>> out;
    for (size_t k = 0; k + 1 < s.segments.size(); k += 2) {
        // The checked at() turns a segment that names a missing point into a test failure by
        // exception. A negative index fails the same way, as the cast makes it huge.
        point a = p.at(size_t(s.segments[k])), b = p.at(size_t(s.segments[k + 1]));
        out.insert(std::minmax(a, b));
    }
    return out;
}

// The tolerance absorbs the float rounding of sines and cosines: a quarter turn seldom gives an
// exact zero.
void expect_near(const point &got, const point &want)
{
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(got[k], want[k], 1e-4) << "coordinate " << k;
}

// The smallest and largest coordinate of the points along axis k.
std::pair<float, float> extent(const kept_shape &s, int k)
{
    // Starting from the infinities, a shape without points gives {inf, -inf}, which matches none
    // of the extents the tests expect. Points that no segment uses count too.
    float lo = INFINITY, hi = -INFINITY;
    for (const point &p : points_of(s)) {
        lo = std::min(lo, p[k]);
        hi = std::max(hi, p[k]);
    }
    return {lo, hi};
}

// Three vertices, with indices 0 to 2, so a face that names vertex 3 asks for one the mesh lacks.
const std::string TRIANGLE = "vertex 0 0 0\nvertex 10 0 0\nvertex 0 10 0\n";

} // namespace

// A face of n vertices gives n segments, the last one leading back to its start, but two vertices
// give a single line instead of the same line twice. One bad index discards its whole face and
// adds one to bad_faces, while the faces after it are still read: with 0 1 3 and then 0 1 2, three
// segments and one bad face remain.
TEST(ShapeRead, MeshFacesAreClosedOutlines)
{
    struct row {
        const char *name;
        std::string text;
        size_t segments;
        int bad_faces;
    };
    const row rows[] = {
        {"triangle", "mesh\n" + TRIANGLE + "face\nvertices 0 1 2\nendface\nend", 3, 0},
        {"no faces", "mesh\n" + TRIANGLE + "end", 0, 0},
        {"face without vertices", "mesh\n" + TRIANGLE + "face\nmatref x\nendface\nend", 0, 0},
        {"two vertices", "mesh\n" + TRIANGLE + "face\nvertices 0 1\nendface\nend", 1, 0},
        {"vertex the mesh lacks",
         "mesh\n" + TRIANGLE + "face\nvertices 0 1 3\nendface\nface\nvertices 0 1 2\nendface\nend",
         3, 1},
        {"index that is no number",
         "mesh\n" + TRIANGLE + "face\nvertices 0 x 2\nendface\nface\nvertices 0 -1 2\nendface\nend",
         0, 2},
        {"keywords in any case",
         "Mesh\n" + TRIANGLE + "FACE\n  VERTICES 0 1 2\nEndFace\nEND", 3, 0},
        {"comments and blanks",
         "mesh # a ramp\n\nvertex 0 0 0 # here\nvertex 1 0 0\nvertex 0 1 0\n"
         "face\n# vertices 0 1\nvertices 0 1 2 # all three\nendface\nend",
         3, 0},
        {"a drawinfo block with its own vertices",
         "mesh\n" + TRIANGLE +
             "drawinfo\nvertex 5 5 5\nlod\nvertex 6 6 6\nend\nend\nface\nvertices 0 1 2\nendface\nend",
         3, 0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        kept_shape s = shape(r.text);
        EXPECT_EQ(s.kind, SHAPE_OUTLINE);
        // Each row's mesh has exactly three vertices of its own. The drawinfo row would give five
        // if the nested vertex lines were taken in, and the indices of later faces could then
        // point at the wrong vertices.
        EXPECT_EQ(points_of(s).size(), 3u);
        EXPECT_EQ(s.segments.size() / 2, r.segments);
        EXPECT_EQ(s.bad_faces, r.bad_faces);
    }
}

TEST(ShapeRead, FaceOutlineJoinsItsVerticesInOrder)
{
    kept_shape s = shape("mesh\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 0\n"
                         "face\nvertices 3 2 1 0\nendface\nend");
    // Segments are index pairs, so four vertices make eight numbers. The final 0, 3 closes the
    // outline.
    EXPECT_EQ(s.segments, (std::vector<int>{3, 2, 2, 1, 1, 0, 0, 3}));
}

// Each transform acts on the result of the lines above it: shift then scale gives (1 + 10) * 2 =
// 22, scale then shift gives 1 * 2 + 10 = 12. A spin's axis need not have unit length, and a zero
// axis leaves the point where it was. Shear adds multiples of z to x and y, and a multiple of x to
// z: at z = 1, factors 0.5 and 0.25 move (1, 0) to (1.5, 0.25).
TEST(ShapeRead, TransformsApplyInTheOrderWritten)
{
    struct row {
        const char *transforms;
        point want;  // where the vertex (1, 0, 0) goes
    };
    const row rows[] = {
        {"", {1, 0, 0}},
        {"shift 10 0 0\nscale 2 2 2", {22, 0, 0}},
        {"scale 2 2 2\nshift 10 0 0", {12, 0, 0}},
        {"spin 90 0 0 1", {0, 1, 0}},
        {"spin 90 0 0 2\nshift 0 0 5", {0, 1, 5}},
        {"shift 0 0 5\nspin 90 1 0 0", {1, -5, 0}},
        {"spin 90 0 0 0", {1, 0, 0}},
        {"SHIFT 1e1 0 0\nScale 3 3 3", {33, 0, 0}},
        {"shear 0 0 2", {1, 0, 2}},
        {"shift 0 0 1\nshear 0.5 0.25 0", {1.5f, 0.25f, 1}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.transforms);
        // A lone vertex without a face is enough, since points are kept whether or not a segment
        // uses them.
        kept_shape s = shape(std::string("mesh\nvertex 1 0 0\n") + r.transforms + "\nend");
        ASSERT_EQ(points_of(s).size(), 1u);
        expect_near(points_of(s)[0], r.want);
    }
}

// The group's transforms end up in place, to be applied to points later: (1, 0, 0) is shifted to
// (11, 0, 0), then spun to (0, 11, 0). The tint line among them must not disturb the result.
TEST(ShapeRead, GroupNamesItsDefineAndKeepsItsTransforms)
{
    kept_shape s = shape("group arch\n  shift 10 0 0\n  spin 90 0 0 1\n  tint 1 0 0 1\nend");
    EXPECT_EQ(s.kind, SHAPE_GROUP);
    EXPECT_EQ(s.name, "arch");
    const float p[3] = {1, 0, 0};
    float out[3];
    transform_apply(s.place, p, out);
    expect_near({out[0], out[1], out[2]}, {0, 11, 0});
}

// Four of the five inner blocks become parts, as the material has no outline. The mesh holds
// nested blocks with an end of their own; if one of those closed the mesh early, its face and the
// parts after it would be misread.
TEST(ShapeRead, DefineHoldsItsBlocksInOrder)
{
    kept_shape s = shape("define arch\n"
                         "  mesh\n    vertex 0 0 0\n    drawinfo\n      lod\n      end\n    end\n"
                         "    face\n      vertices 0\n    endface\n  end\n"
                         "  # the lintel\n"
                         "  box\n    position 0 0 17\n    size 13 3 2\n  end\n"
                         "  group pillar\n  end\n"
                         "  material\n    name granite\n  end\n"
                         "  pyramid\n    size 1 1 1\n  end\n"
                         "enddef");
    EXPECT_EQ(s.kind, SHAPE_DEFINE);
    EXPECT_EQ(s.name, "arch");
    ASSERT_EQ(s.parts.size(), 4u);
    EXPECT_EQ(s.parts[0].kind, SHAPE_OUTLINE);
    EXPECT_EQ(s.parts[0].line, 1);
    EXPECT_EQ(s.parts[1].kind, SHAPE_OUTLINE);
    EXPECT_EQ(s.parts[1].line, 12);
    // A box has 12 edges, so 24 indices. Its x and y sizes are half widths, giving -13 to 13, but
    // its height is measured up from the position: 17 to 17 + 2 = 19.
    EXPECT_EQ(s.parts[1].segments.size(), 24u);
    EXPECT_EQ(extent(s.parts[1], 0), std::make_pair(-13.0f, 13.0f));
    EXPECT_EQ(extent(s.parts[1], 2), std::make_pair(17.0f, 19.0f));
    EXPECT_EQ(s.parts[2].kind, SHAPE_GROUP);
    EXPECT_EQ(s.parts[2].name, "pillar");
    // Four base edges and four to the apex make 8 segments, or 16 indices.
    EXPECT_EQ(s.parts[3].segments.size(), 16u);
}

// Arcs and cones stand on their position, so an arc at z 2 with height 5 spans 2 to 7, while a
// sphere is centred on it: 50 with radius 8 spans 42 to 58. A sweep starts at the positive x axis
// and runs towards positive y, and rotation then turns the whole: half a turn covers y 0 to 20,
// and after 90 degrees x -20 to 0.
TEST(ShapeRead, RoundShapesLieWhereTheirValuesPutThem)
{
    struct row {
        const char *name;
        const char *text;
        std::pair<float, float> x, y, z;  // the extents of the points
    };
    const row rows[] = {
        {"arc", "arc\nposition 100 50 2\nsize 20 10 5\nend", {80, 120}, {40, 60}, {2, 7}},
        {"arc of half a turn", "arc\nposition 0 0 0\nsize 20 20 5\nangle 180\nratio 0.5\nend",
         {-20, 20}, {0, 20}, {0, 5}},
        {"arc turned", "arc\nsize 20 20 5\nangle 180\nrotation 90\nend", {-20, 0}, {-20, 20},
         {0, 5}},
        {"cone", "cone\nposition 0 0 10\nsize 5 5 30\nend", {-5, 5}, {-5, 5}, {10, 40}},
        {"arc placed with the short words", "arc\npos 0 0 0\nsize 20 20 5\nangle 180\nrot 90\nend",
         {-20, 0}, {-20, 20}, {0, 5}},
        {"cone with its sweep cut", "cone\nsize 5 5 30\nangle 90\nend", {0, 5}, {0, 5}, {0, 30}},
        {"sphere", "sphere\nposition 0 0 50\nradius 8\nend", {-8, 8}, {-8, 8}, {42, 58}},
        {"sphere of sizes", "sphere\nsize 2 3 4\nend", {-2, 2}, {-3, 3}, {-4, 4}},
        {"hemisphere", "sphere\nradius 8\nhemisphere\nend", {-8, 8}, {-8, 8}, {0, 8}},
        {"tetra", "tetra\nvertex 0 0 0\nvertex 4 0 0\nvertex 0 4 0\nvertex 0 0 4\nshift 1 1 1\nend",
         {1, 5}, {1, 5}, {1, 5}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        kept_shape s = shape(r.text);
        ASSERT_EQ(s.kind, SHAPE_OUTLINE);
        // The extents look at points alone, so they would also pass for a shape that draws no
        // lines.
        ASSERT_FALSE(s.segments.empty());
        for (int k = 0; k < 3; k++) {
            std::pair<float, float> want = k == 0 ? r.x : k == 1 ? r.y : r.z;
            std::pair<float, float> got = extent(s, k);
            EXPECT_NEAR(got.first, want.first, 1e-4) << "axis " << k;
            EXPECT_NEAR(got.second, want.second, 1e-4) << "axis " << k;
        }
    }
}

// Twelve divisions give 12 rim segments and 12 lines to the apex, 24 together. The apex is
// compared exactly, without a tolerance.
TEST(ShapeRead, ConeLinesMeetAtTheApex)
{
    for (const char *flip : {"", "flipz\n"}) {
        SCOPED_TRACE(flip);
        kept_shape s = shape(std::string("cone\nposition 1 2 3\nsize 5 5 30\ndivisions 12\n") +
                             flip + "end");
        // Upright, the apex is at 3 + 30 = 33; with flipz it drops to the cone's own height, 3.
        point apex = {1, 2, *flip ? 3.0f : 33.0f};
        int to_apex = 0;
        for (const auto &e : edges_of(s))
            to_apex += e.first == apex || e.second == apex;
        EXPECT_EQ(to_apex, 12);
        EXPECT_EQ(s.segments.size() / 2, 24u);
    }
}

// These counts are of stored segments, so a line stored twice would show. The ring comes to 48,
// the quarter with an inner rim to 18 and the one without to 12.
TEST(ShapeRead, ArcWallsAndDivisions)
{
    // A full ring: outer and inner rims at both heights and an upright at
    // each of the 8 divisions of both rims; no walls.
    EXPECT_EQ(shape("arc\nsize 10 10 2\nratio 0.5\ndivisions 8\nend").segments.size() / 2,
              8u * 4 + 16);
    // A quarter of 8 divisions is 2 pieces: 3 points on each of the four
    // rims, the uprights at them and a wall at each end, top and bottom.
    EXPECT_EQ(
        shape("arc\nsize 10 10 2\nratio 0.5\ndivisions 8\nangle 90\nend").segments.size() / 2,
        2u * 4 + 6 + 4);
    // Without an inner rim the walls meet at the axis, which has an upright.
    EXPECT_EQ(shape("arc\nsize 10 10 2\ndivisions 8\nangle 90\nend").segments.size() / 2,
              2u * 2 + 3 + 1 + 4);
    // Divisions absent, out of range, or no number, which the game passes
    // over: the arc keeps its 16.
    EXPECT_EQ(shape("arc\nend").segments.size() / 2, 16u * 3);
    // Too few divisions are raised to 3, each with a bottom edge, a top edge and an upright: 9
    // segments.
    EXPECT_EQ(shape("arc\ndivisions 1\nend").segments.size() / 2, 3u * 3);
    // A huge count is cut to the limit, which bounds the number of points and segments a single
    // line of text can ask for.
    EXPECT_EQ(shape("arc\ndivisions 1e9\nend").segments.size() / 2,
              size_t(SHAPE_MAX_DIVISIONS) * 3);
    EXPECT_EQ(shape("arc\ndivisions many\nend").segments.size() / 2, 16u * 3);
}

// With n vertices there are n * (n - 1) / 2 pairs: 6 for four, 3 for three, none for one. A tetra
// short of vertices still joins those it has.
TEST(ShapeRead, TetraJoinsEveryPairOfItsVertices)
{
    kept_shape s = shape("tetra\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 0 0 1\nend");
    EXPECT_EQ(edges_of(s).size(), 6u);
    EXPECT_EQ(shape("tetra\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nend").segments.size() / 2,
              3u);
    EXPECT_EQ(shape("tetra\nvertex 0 0 0\nend").segments.size(), 0u);
}

// Having a position is not enough to be drawn: the weapon has one and still gives no shape.
TEST(ShapeRead, BlocksThatOutlineNothing)
{
    for (const char *text : {"material\nname granite\nend", "weapon\nposition 1 2 3\nend", "", "end"}) {
        SCOPED_TRACE(text);
        kept_shape s = shape(text);
        EXPECT_EQ(s.kind, SHAPE_NONE);
        EXPECT_TRUE(s.segments.empty());
    }
}

// Groups and defines show the word on their opening line, even when a name line follows. Other
// blocks show their own name line, with the keyword in any case, inner blanks kept, and outer
// blanks and the comment cut off. A name inside a face or drawinfo belongs to that inner block and
// is passed over.
TEST(ShapeRead, NameForTheList)
{
    struct row {
        const char *text;
        const char *name;
    };
    const row rows[] = {
        {"mesh\nvertex 0 0 0\nname altar\nend", "altar"},
        {"mesh\n  NAME   old altar  # the first\nend", "old altar"},
        {"mesh\nface\nname not_the_mesh\nendface\nend", ""},
        {"mesh\ndrawinfo\nname inner\nend\nname outer\nend", "outer"},
        {"group colonnade\nname g1\nend", "colonnade"},
        {"Define arch\nbox\nname lintel\nend\nenddef", "arch"},
        {"arc\nend", ""},
        {"group\nend", ""},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.text);
        map_object o;
        // The type stays the same for each row, groups and arcs included, so the differing names
        // can come only from the lines.
        o.type = OBJ_MESH;
        o.lines = own_piece(r.text);
        EXPECT_EQ(kept_block_name(o), r.name);
    }
    // An object that was given no lines is valid input and has no name.
    EXPECT_EQ(kept_block_name(map_object()), "");
}
