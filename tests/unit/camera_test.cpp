#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"
#include "geom/geom.h"

namespace {

Transform with_translation(float x, float y, float z)
{
    Transform t = transform_identity();
    t.m[9] = x;
    t.m[10] = y;
    t.m[11] = z;
    return t;
}

void expect_transform(const Transform &got, const float (&want)[12], float tol)
{
    for (int k = 0; k < 12; k++)
        EXPECT_NEAR(got.m[k], want[k], tol) << "m[" << k << "]";
}

} // namespace

TEST(ViewInit, SetsEveryFieldButTheEye)
{
    reset_world();
    camera.perspective = 0;
    camera.subjective = 1;
    camera.center_x = 1;
    camera.center_y = 2;
    camera.clip_x_min = camera.clip_x_max = camera.clip_y_min = camera.clip_y_max = 0;
    camera.eye[0] = 7;
    camera.eye[2] = 9;
    view_init();
    EXPECT_EQ(camera.perspective, 1);
    EXPECT_EQ(camera.subjective, 0);
    EXPECT_EQ(camera.center_x, 350);
    EXPECT_EQ(camera.center_y, 250);
    EXPECT_EQ(camera.clip_x_min, -700.0f);
    EXPECT_EQ(camera.clip_x_max, 500.0f);
    EXPECT_EQ(camera.clip_y_min, -500.0f);
    EXPECT_EQ(camera.clip_y_max, 700.0f);
    EXPECT_EQ(camera.eye[0], 7);
    EXPECT_EQ(camera.eye[2], 9);
}

// Every command in both modes, starting from the identity with t = (5, 6, 7).
TEST(Camera, CommandsInBothModes)
{
    const float c1 = float(std::cos(0.017453292)), s1 = float(std::sin(0.017453292));
    const float c2 = float(std::cos(0.034906585)), s2 = float(std::sin(0.034906585));
    struct {
        const char *what;
        void (*command)();
        int subjective;
        float want[12];
    } cases[] = {
        // Zoom scales R about the world origin; t stays.
        {"zoom in", view_zoom_in, 0, {1.1f, 0, 0, 0, 1.1f, 0, 0, 0, 1.1f, 5, 6, 7}},
        {"zoom out", view_zoom_out, 0,
         {0.90909094f, 0, 0, 0, 0.90909094f, 0, 0, 0, 0.90909094f, 5, 6, 7}},
        // The tilt is about the view's x axis: t turns with the picture.
        {"rotate up", view_rotate_up, 0,
         {1, 0, 0, 0, c1, s1, 0, -s1, c1, 5, c1 * 6 + s1 * 7, -s1 * 6 + c1 * 7}},
        {"rotate down", view_rotate_down, 0,
         {1, 0, 0, 0, c1, -s1, 0, s1, c1, 5, c1 * 6 - s1 * 7, s1 * 6 + c1 * 7}},
        // The turn is about the world's z axis: t stays.
        {"rotate left", view_rotate_left, 0, {c2, s2, 0, -s2, c2, 0, 0, 0, 1, 5, 6, 7}},
        {"rotate right", view_rotate_right, 0, {c2, -s2, 0, s2, c2, 0, 0, 0, 1, 5, 6, 7}},
        // Subjective: the eye moves, R stays.
        {"subjective zoom in", view_zoom_in, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 10}},
        {"subjective zoom out", view_zoom_out, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 4}},
        {"subjective up", view_rotate_up, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 5, 7}},
        {"subjective down", view_rotate_down, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 7, 7}},
        // Two degrees about the vertical axis through the eye (0, 0, 800).
        {"subjective left", view_rotate_left, 1,
         {0.999391f, 0, -0.034899f, 0, 1, 0, 0.034899f, 0, 0.999391f, 32.672f, 6, 7.658f}},
        {"subjective right", view_rotate_right, 1,
         {0.999391f, 0, 0.034899f, 0, 1, 0, -0.034899f, 0, 0.999391f, -22.678f, 6, 7.309f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        camera.subjective = flag_t(c.subjective);
        camera.xform = with_translation(5, 6, 7);
        c.command();
        expect_transform(camera.xform, c.want, 1e-3f);
    }
}

TEST(Camera, ZoomInIsExactlyOneSinglePrecisionStep)
{
    reset_world();
    view_zoom_in();
    const float want[12] = {1.1f, 0, 0, 0, 1.1f, 0, 0, 0, 1.1f, 0, 0, 0};
    for (int k = 0; k < 12; k++)
        EXPECT_EQ(camera.xform.m[k], want[k]) << "m[" << k << "]";
}

TEST(Camera, OppositeCommandsUndoEachOther)
{
    struct {
        void (*there)();
        void (*back)();
        int subjective;
    } pairs[] = {
        {view_rotate_left, view_rotate_right, 0}, {view_rotate_up, view_rotate_down, 0},
        {view_zoom_in, view_zoom_out, 0},         {view_rotate_left, view_rotate_right, 1},
        {view_rotate_up, view_rotate_down, 1},    {view_zoom_in, view_zoom_out, 1},
    };
    for (const auto &p : pairs) {
        reset_world();
        camera.subjective = flag_t(p.subjective);
        camera.xform = transform_compose(with_translation(5, -6, 70), transform_rotate_x(0.5f));
        Transform start = camera.xform;
        p.there();
        p.back();
        for (int k = 0; k < 12; k++)
            EXPECT_NEAR(camera.xform.m[k], start.m[k], 1e-4f) << "m[" << k << "] subjective "
                                                          << p.subjective;
    }
}

// The subjective turn pivots about the eye (0, 0, 800): after 45 turns of two
// degrees the world origin, 800 units ahead of the eye, has swung a quarter
// turn to the eye's side and is still 800 units away.
TEST(Camera, SubjectiveTurnPivotsAboutTheEye)
{
    reset_world();
    camera.subjective = 1;
    for (int k = 0; k < 45; k++)
        view_rotate_left();
    float p[3] = {0, 0, 0};
    transform_apply(camera.xform, p, p);
    EXPECT_NEAR(std::hypot(p[0], p[1], p[2] - 800.0f), 800, 0.05);
    EXPECT_NEAR(p[0], 800, 0.05);
    EXPECT_NEAR(p[1], 0, 1e-6);
    EXPECT_NEAR(p[2], 800, 0.05);
}
