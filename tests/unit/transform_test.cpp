#include <gtest/gtest.h>

#include <cmath>

#include "geom/transform.h"
#include "geom/geom.h"

namespace {

struct vec {
    float x, y, z;
};

vec apply(const Transform &m, vec p)
{
    float in[3] = {p.x, p.y, p.z}, out[3];
    transform_apply(m, in, out);
    return {out[0], out[1], out[2]};
}

void expect_near(vec got, vec want, float tol = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

const float QUARTER = 1.5707964f; // a quarter turn

} // namespace

// Each operation, seen through the points it moves: this pins the layout by
// rows and the sign of every sine.
TEST(Transform, OperationsMoveUnitPoints)
{
    struct {
        const char *what;
        Transform m;
        vec p, want;
    } cases[] = {
        {"identity", transform_identity(), {1, 2, 3}, {1, 2, 3}},
        {"translate", transform_translate(5, -6, 7), {1, 2, 3}, {6, -4, 10}},
        {"scale", transform_scale(2.5f), {1, -2, 4}, {2.5f, -5, 10}},
        {"rotate_x y axis", transform_rotate_x(QUARTER), {0, 1, 0}, {0, 0, -1}},
        {"rotate_x z axis", transform_rotate_x(QUARTER), {0, 0, 1}, {0, 1, 0}},
        {"rotate_y x axis", transform_rotate_y(QUARTER), {1, 0, 0}, {0, 0, 1}},
        {"rotate_y z axis", transform_rotate_y(QUARTER), {0, 0, 1}, {-1, 0, 0}},
        {"rotate_z x axis", transform_rotate_z(QUARTER), {1, 0, 0}, {0, -1, 0}},
        {"rotate_z y axis", transform_rotate_z(QUARTER), {0, 1, 0}, {1, 0, 0}},
        {"rotate_z keeps z", transform_rotate_z(0.3f), {0, 0, 4}, {0, 0, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expect_near(apply(c.m, c.p), c.want);
    }
}

TEST(Transform, RotationsStoreSingleCosAndSin)
{
    const float a = 0.034906585f;
    const float c = float(std::cos(double(a))), s = float(std::sin(double(a)));
    Transform z = transform_rotate_z(a);
    const float want[12] = {c, s, 0, -s, c, 0, 0, 0, 1, 0, 0, 0};
    for (int k = 0; k < 12; k++)
        EXPECT_EQ(z.m[k], want[k]) << "m[" << k << "]";
}

// compose(a, b) applies b first: with a turn and a shift the order shows.
TEST(Transform, ComposeAppliesTheSecondFirst)
{
    Transform shift = transform_translate(1, 0, 0);
    Transform turn = transform_rotate_z(QUARTER);
    expect_near(apply(transform_compose(shift, turn), {1, 0, 0}), {1, -1, 0});
    expect_near(apply(transform_compose(turn, shift), {1, 0, 0}), {0, -2, 0});

    // Translation of the result: R_a . t_b + t_a.
    Transform a = transform_compose(transform_translate(10, 20, 30), transform_scale(2));
    Transform b = transform_translate(1, 2, 3);
    Transform ab = transform_compose(a, b);
    EXPECT_FLOAT_EQ(ab.m[9], 12);
    EXPECT_FLOAT_EQ(ab.m[10], 24);
    EXPECT_FLOAT_EQ(ab.m[11], 36);
    EXPECT_FLOAT_EQ(ab.m[0], 2);
    EXPECT_FLOAT_EQ(ab.m[4], 2);
    EXPECT_FLOAT_EQ(ab.m[8], 2);

    // Matches applying the two one after the other for a general pair.
    Transform m1 = transform_compose(transform_rotate_x(0.4f), transform_translate(3, -2, 7));
    Transform m2 = transform_compose(transform_rotate_y(-1.1f), transform_scale(1.7f));
    vec p = {12.5f, -3.25f, 40};
    expect_near(apply(transform_compose(m1, m2), p), apply(m1, apply(m2, p)), 1e-4f);
}

// A caller may map a point onto itself.
TEST(Transform, ApplyMayWriteOverItsInput)
{
    Transform m = transform_compose(transform_translate(1, 2, 3), transform_rotate_z(QUARTER));
    float p[3] = {4, 5, 6};
    transform_apply(m, p, p);
    EXPECT_NEAR(p[0], 6, 1e-5f);
    EXPECT_NEAR(p[1], -2, 1e-5f);
    EXPECT_NEAR(p[2], 9, 1e-5f);
}
