// The faces of the kept blocks and the box-like objects as the solid view
// fills them: every shape closed, on the corners of its outline; a mesh's
// faces cut into triangles, each with the material it names; a material's
// colour as the game reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "geom/bounds.h"
#include "geom/geom.h"
#include "world/material.h"
#include "world/shape_read.h"

namespace {

using point = std::tuple<float, float, float>;

point point_at(const shape_faces &f, int k)
{
    return {f.points[3 * size_t(k)], f.points[3 * size_t(k) + 1], f.points[3 * size_t(k) + 2]};
}

// Every edge of the triangles that have an area, from corner to corner in
// the order the triangle runs (corners at the same place are one), and how
// many triangles run along it that way.
std::map<std::pair<point, point>, int> edges_of(const shape_faces &f)
{
    std::map<std::pair<point, point>, int> edges;
    for (size_t t = 0; t + 2 < f.triangles.size(); t += 3) {
        point p[3] = {point_at(f, f.triangles[t]), point_at(f, f.triangles[t + 1]),
                      point_at(f, f.triangles[t + 2])};
        if (p[0] == p[1] || p[1] == p[2] || p[0] == p[2])
            continue;
        for (int k = 0; k < 3; k++)
            edges[{p[k], p[(k + 1) % 3]}]++;
    }
    return edges;
}

// The volume the triangles enclose, positive when they face outwards.
double volume_of(const shape_faces &f)
{
    double v = 0;
    for (size_t t = 0; t + 2 < f.triangles.size(); t += 3) {
        const float *a = &f.points[3 * size_t(f.triangles[t])];
        const float *b = &f.points[3 * size_t(f.triangles[t + 1])];
        const float *c = &f.points[3 * size_t(f.triangles[t + 2])];
        v += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
              double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
              double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) / 6;
    }
    return v;
}

kept_shape shape_of(const std::string &text)
{
    return read_kept_shape(text, true);
}

struct closed_case {
    const char *what;
    std::string text;
};

class ClosedShapes : public testing::TestWithParam<closed_case> {};

// A shape the game builds as a solid has no open edge, and its faces all
// face outwards: each edge is run along once each way by the triangles of
// each closed block (a teleporter's three touch), and they enclose a volume.
TEST_P(ClosedShapes, EveryEdgeJoinsTwoFacesOnTheOutlinesCorners)
{
    kept_shape s = shape_of(GetParam().text);
    const shape_faces &f = s.faces;
    ASSERT_FALSE(f.triangles.empty());
    for (int t : f.triangles) {
        ASSERT_GE(t, 0);
        ASSERT_LT(size_t(t), f.points.size() / 3);
    }
    std::map<std::pair<point, point>, int> edges = edges_of(f);
    for (const auto &[edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        EXPECT_EQ(count, back == edges.end() ? 0 : back->second)
            << "an edge at " << std::get<0>(edge.first) << " " << std::get<1>(edge.first) << " "
            << std::get<2>(edge.first);
    }
    EXPECT_GT(volume_of(f), 0);
    bounds_box faces = points_bounds(f.points), outline = points_bounds(s.points);
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(faces.lo[k], outline.lo[k], 1e-3) << k;
        EXPECT_NEAR(faces.hi[k], outline.hi[k], 1e-3) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ClosedShapes,
    testing::Values(
        closed_case{"box", "box\n position 10 20 0\n size 5 8 3\n rotation 30\nend\n"},
        closed_case{"pyramid", "pyramid\n size 5 8 3\n rotation -45\nend\n"},
        closed_case{"teleporter", "teleporter\n size 1 6 12\n border 1.5\n rotation 90\nend\n"},
        closed_case{"arc", "arc\n size 10 10 4\n ratio 0.5\nend\n"},
        closed_case{"arc, no inner rim", "arc\n size 10 6 4\nend\n"},
        closed_case{"arc stopping short", "arc\n size 10 10 4\n ratio 0.3\n angle 200\nend\n"},
        closed_case{"arc stopping short, no inner rim", "arc\n size 10 10 4\n angle 90\nend\n"},
        closed_case{"cone", "cone\n size 10 10 8\n divisions 20\nend\n"},
        closed_case{"cone stopping short, upside down", "cone\n size 10 10 8\n angle 270\n flipz\nend\n"},
        closed_case{"sphere", "sphere\n radius 7\n divisions 12\nend\n"},
        closed_case{"hemisphere", "sphere\n size 7 5 3\n hemisphere\nend\n"},
        closed_case{"tetra", "tetra\n vertex 0 0 0\n vertex 4 0 0\n vertex 0 4 0\n vertex 0 0 4\nend\n"},
        closed_case{"meshbox, spun", "meshbox\n size 2 3 4\n spin 30 1 1 0\nend\n"},
        closed_case{"box of negative sizes", "box\n size 5 -8 -3\nend\n"},
        closed_case{"pyramid upside down", "pyramid\n size 5 5 -4\nend\n"},
        closed_case{"box mirrored by its scale", "box\n size 5 8 3\n scale -1 1 1\nend\n"},
        closed_case{"arc swept the other way", "arc\n size 10 10 4\n angle -120\n ratio 0.4\nend\n"}),
    [](const testing::TestParamInfo<closed_case> &info) {
        std::string name;
        for (const char *c = info.param.what; *c; c++)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(MeshFaces, PolygonsBecomeFansAndEachRunNamesItsMaterial)
{
    kept_shape s = shape_of("mesh\n"
                            " vertex 0 0 0\n vertex 4 0 0\n vertex 4 4 0\n vertex 0 4 0\n vertex 2 6 0\n"
                            " face\n  vertices 0 1 2 3\n  matref stone\n endface\n"
                            " face\n  vertices 0 1 2 4 3\n  matref stone\n endface\n"
                            " face\n  vertices 0 1 9\n  matref wood\n endface\n"
                            " matref moss\n"
                            " face\n  vertices 0 1 2\n endface\n"
                            " face\n  vertices 1 2 3\n  matref wood\n endface\n"
                            " face\n  vertices 2 3\n endface\n"
                            "end\n");
    const shape_faces &f = s.faces;
    // 2 + 3 for the polygons; the face naming vertex 9 and the one of two
    // vertices make none; one each for the triangles.
    EXPECT_EQ(f.triangles.size(), 3u * 7);
    EXPECT_EQ(f.run_starts, (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(f.run_matrefs, (std::vector<std::string>{"stone", "moss", "wood"}));
    EXPECT_EQ(std::vector<int>(f.triangles.begin(), f.triangles.begin() + 6),
              (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(GroupFaces, TintAndMaterialOfTheGroup)
{
    kept_shape s = shape_of("group pillar\n shift 1 2 3\n tint 1 0.5 0.25\n matref gold\nend\n");
    EXPECT_TRUE(s.faces.tinted);
    EXPECT_EQ(s.faces.matref, "gold");
    EXPECT_FLOAT_EQ(s.faces.tint[1], 0.5f);
    EXPECT_FLOAT_EQ(s.faces.tint[3], 1.0f);
}

TEST(AddFaces, PlacedPointsAndTheMaterialWhereNoneIsNamed)
{
    shape_faces into, part = shape_of("box\n size 1 1 1\n matref red\nend\n").faces,
                  plain = shape_of("box\n size 1 1 1\nend\n").faces;
    add_faces(into, part, transform_translate(10, 0, 0), "blue");
    add_faces(into, plain, transform_translate(0, 10, 0), "blue");
    EXPECT_EQ(into.triangles.size(), 2 * part.triangles.size());
    EXPECT_EQ(into.run_matrefs, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(into.run_starts, (std::vector<int>{0, 12}));
    bounds_box b = points_bounds(into.points);
    EXPECT_FLOAT_EQ(b.lo[0], -1);
    EXPECT_FLOAT_EQ(b.hi[0], 11);
    EXPECT_FLOAT_EQ(b.hi[1], 11);
    EXPECT_GE(*std::min_element(into.triangles.begin() + 36, into.triangles.end()), 8);
}

struct material_case {
    const char *text;
    const char *name;
    bool coloured;
    float rgba[4];
};

TEST(MaterialRead, TheLastColourLineWins)
{
    const material_case cases[] = {
        {"material\n name slate\n diffuse 0.2 0.4 0.6 0.5\nend\n", "slate", true, {0.2f, 0.4f, 0.6f, 0.5f}},
        {"material\n name a\n color 1 0 0\n diffuse 0 1 0\nend\n", "a", true, {0, 1, 0, 1}},
        {"MATERIAL\n NAME b\n DIFFUSE 0 0 1 1\nend\n", "b", true, {0, 0, 1, 1}},
        {"material\n name c\n diffuse 1 1\nend\n", "c", false, {1, 1, 1, 1}},
        {"material\n name d # the door\n ambient 1 0 0 1\nend\n", "d", false, {1, 1, 1, 1}},
        {"material\n diffuse 0.5 0.5 0.5\nend\n", "", true, {0.5f, 0.5f, 0.5f, 1}},
    };
    EXPECT_FALSE(read_material(cases[0].text).no_culling);
    EXPECT_TRUE(read_material("material\n name leaf\n NoCulling\nend\n").no_culling);
    for (const material_case &c : cases) {
        material_colour m = read_material(c.text);
        EXPECT_EQ(m.name, c.name) << c.text;
        EXPECT_EQ(m.coloured, c.coloured) << c.text;
        for (int k = 0; k < 4; k++)
            EXPECT_FLOAT_EQ(m.rgba[k], c.rgba[k]) << c.text << k;
    }
}

} // namespace
