// The numbers behind placing objects with the mouse and the keys: the ground
// point under a pixel at any view, the offsets of a drag and its locks, the
// grid's snapping, corner sizing, the turn steps and the nudge directions.
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"
#include "geom/geom.h"
#include "geom/placing.h"

namespace {

// One camera setting to run a test under. The name goes into the failure trace, and the drag test
// also compares it to find the view where upright drags are skipped, so renaming "start" changes
// what that test covers.
struct view_case {
    const char *name;
    Transform xform;
    bool perspective;
};

// The start (straight down), a tilted view, a turned, tilted and zoomed one,
// and that one without perspective.
std::vector<view_case> views()
{
    Transform tilted = transform_rotate_x(0.6f);
    Transform odd = transform_compose(transform_rotate_x(0.9f), transform_rotate_z(2.2f));
    // transform_compose applies its second argument first, so a point is scaled by 1.7, turned
    // about z, tilted about x and last moved by (40, -25, -60). In another order the move itself
    // would be turned or scaled.
    odd = transform_compose(transform_translate(40, -25, -60), transform_compose(odd, transform_scale(1.7f)));
    return {{"start", transform_identity(), true},
            {"tilted", tilted, true},
            {"turned", odd, true},
            {"flat", odd, false}};
}

// The camera is set after reset_world and view_init, so that neither can overwrite the view under
// test.
void use_view(const view_case &v)
{
    reset_world();
    view_init();
    camera.xform = v.xform;
    camera.perspective = v.perspective;
}

// Where the view draws world point p, in window pixels before they are
// rounded: the view transform, then the eye's central projection onto the
// view plane, then the window's axes.
void pixel_of(const double p[3], double out[2])
{
    // The 3 by 3 part lies row by row in m[0] to m[8] and the move in m[9] to m[11]. The sum is
    // written out here in doubles, so the tests hold the placing code against a separate
    // calculation.
    const float *m = camera.xform.m;
    double v[3];
    for (int r = 0; r < 3; r++)
        v[r] = m[3 * r] * p[0] + m[3 * r + 1] * p[1] + m[3 * r + 2] * p[2] + m[9 + r];
    // A point in the plane v[2] = 0 keeps its size, since s is 1 there; one halfway from that
    // plane to the eye gets s = 2. At the eye's own depth the divisor is 0, so test points must
    // stay in front of it.
    double s = camera.perspective ? -camera.eye[2] / (v[2] - camera.eye[2]) : 1;
    out[0] = camera.center_x + v[0] * s;
    // Window rows count downwards while the view's y goes up, hence the minus.
    out[1] = camera.center_y - v[1] * s;
}

void expect_near3(const double got[3], double x, double y, double z, double tolerance)
{
    EXPECT_NEAR(got[0], x, tolerance);
    EXPECT_NEAR(got[1], y, tolerance);
    EXPECT_NEAR(got[2], z, tolerance);
}

} // namespace

TEST(PointerRay, TheGroundUnderAPixelIsThePointDrawnThere)
{
    // These points all have z 0, because the way back from a pixel can only give a point on the
    // ground.
    const double points[][3] = {{0, 0, 0}, {120, -75, 0}, {-300, 410, 0}, {33.5, 7.25, 0}};
    for (const view_case &v : views()) {
        SCOPED_TRACE(v.name);
        use_view(v);
        for (const auto &p : points) {
            double px[2], ground[2];
            pixel_of(p, px);
            ASSERT_TRUE(ground_under(px[0], px[1], ground));
            EXPECT_NEAR(ground[0], p[0], 1e-3);
            EXPECT_NEAR(ground[1], p[1], 1e-3);
        }
    }
}

TEST(PointerRay, AViewAlongTheGroundHasNoGroundPointThere)
{
    reset_world();
    view_init();
    // Tilted by a right angle and lowered, the eye 100 units above the
    // ground: it looks level through the window's middle row, at the sky
    // above it and at the ground below.
    camera.xform = transform_compose(transform_translate(0, -100, 0),
                                transform_rotate_x(float(M_PI / 2)));
    double ground[2];
    EXPECT_FALSE(ground_under(camera.center_x, camera.center_y - 100, ground));
    EXPECT_TRUE(ground_under(camera.center_x, camera.center_y + 100, ground));
}

TEST(DragOffset, TheObjectFollowsThePointerOnItsOwnLevelAndUpright)
{
    // The anchor is 30 above the ground, so an offset worked out on the ground plane instead of at
    // the anchor's own height would come out wrong in the views with perspective.
    const double anchor[3] = {50, -20, 30};
    struct {
        drag_axes axes;
        double to[3];     // the world point the pointer is dragged onto
        double want[3];   // the offset
    } cases[] = {
        {DRAG_GROUND, {90, 10, 30}, {40, 30, 0}},
        {DRAG_ONLY_X, {90, 10, 30}, {40, 0, 0}},
        {DRAG_ONLY_Y, {90, 10, 30}, {0, 30, 0}},
        {DRAG_UPRIGHT, {50, -20, 75}, {0, 0, 45}},
        {DRAG_ONLY_Z, {50, -20, -5}, {0, 0, -35}},
    };
    for (const view_case &v : views()) {
        SCOPED_TRACE(v.name);
        use_view(v);
        // Looking straight down, the upright line is seen end on.
        bool end_on = std::string(v.name) == "start";
        // The rows for one axis drag to the same point as the free one: (90, 10, 30) is (40, 30,
        // 0) from the anchor, and the lock drops the 30 or the 40.
        for (const auto &c : cases) {
            if (end_on && (c.axes == DRAG_UPRIGHT || c.axes == DRAG_ONLY_Z))
                continue;
            SCOPED_TRACE(int(c.axes));
            double from_px[2], to_px[2], got[3];
            pixel_of(anchor, from_px);
            pixel_of(c.to, to_px);
            ASSERT_TRUE(drag_offset(from_px, to_px, anchor, c.axes, got));
            expect_near3(got, c.want[0], c.want[1], c.want[2], 1e-2);
        }
    }
}

TEST(GridSnap, OffsetsKeepToWholeStepsOnlyWhileSnapping)
{
    reset_world();
    grid = grid_state();
    struct {
        double spacing;
        bool snap;
        double in[3], want[3];
    } cases[] = {
        {8, true, {11, 13, -3}, {8, 16, 0}},
        {8, true, {-12.1, 3.9, 4.1}, {-16, 0, 8}},
        {0.125, true, {0.3, -0.06, 1}, {0.25, 0, 1}},
        {8, false, {11, 13, -3}, {11, 13, -3}},
    };
    // Each offset goes to the nearest multiple of the spacing: with 8, 13 is 1.625 steps and
    // becomes 16, -3 is -0.375 steps and becomes 0, and -12.1 is just past one and a half steps
    // and becomes -16.
    for (const auto &c : cases) {
        grid.spacing = c.spacing;
        grid.snap = c.snap;
        double v[3] = {c.in[0], c.in[1], c.in[2]};
        snap_offset(v);
        // A tolerance of 0 is right here, because the expected values are exact in binary, and
        // unsnapped offsets must come back untouched.
        expect_near3(v, c.want[0], c.want[1], c.want[2], 0);
    }
    // grid is shared by all tests, so its defaults are put back for whichever runs next.
    grid = grid_state();
}

TEST(GridSnap, SpacingHalvesAndDoublesWithinItsBounds)
{
    // The loops press more often than a few steps need, to run into the bounds: ten halvings of 8
    // would give 0.0078125 if nothing stopped them. A bound moved further away than the loops
    // reach would need more rounds.
    grid = grid_state();
    EXPECT_EQ(grid.spacing, 8);
    for (int n = 0; n < 10; n++)
        grid_finer();
    EXPECT_EQ(grid.spacing, GRID_FINEST);
    for (int n = 0; n < 20; n++)
        grid_coarser();
    EXPECT_EQ(grid.spacing, GRID_COARSEST);
    grid = grid_state();
}

TEST(TurnStep, StepsCycleAndSnappedTurnsLandOnMultiples)
{
    EXPECT_EQ(next_turn_step(1), 5);
    EXPECT_EQ(next_turn_step(5), 15);
    EXPECT_EQ(next_turn_step(15), 45);
    EXPECT_EQ(next_turn_step(45), 90);
    EXPECT_EQ(next_turn_step(90), 1);
    // With snap on, a turn goes to the next multiple in its direction, so 7 goes up to 15 or down
    // to 0, and an angle already on a multiple moves a whole step. With snap off the step is
    // simply added, 7 + 15 = 22. Results are wrapped into one turn: 0 - 15 gives 345 and 355 + 15
    // gives 10.
    struct {
        double step;
        bool snap;
        double rot;
        int direction;
        double want;
    } cases[] = {
        {15, true, 0, +1, 15},      {15, true, 7, +1, 15},   {15, true, 7, -1, 0},
        {15, true, 0, -1, 345},     {15, true, 350, +1, 0},  {15, true, 30.0000001f, +1, 45},
        {90, true, 100, -1, 90},    {15, true, -20, +1, 345}, {15, false, 7, +1, 22},
        {15, false, 355, +1, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.rot) + " by " + std::to_string(c.direction));
        grid = grid_state();
        grid.turn_step = c.step;
        grid.snap = c.snap;
        EXPECT_NEAR(turned_rotation(c.rot, c.direction), c.want, 1e-9);
    }
    grid = grid_state();
}

namespace {

// w and d are half sizes, reaching that far to both sides of the position, while h is the full
// height above it.
map_object object_of(int type, float x, float y, float z, float w, float d, float h, float rot = 0)
{
    map_object o;
    o.type = type;
    o.pos[0] = x, o.pos[1] = y, o.pos[2] = z;
    o.size[0] = w, o.size[1] = d, o.size[2] = h;
    o.rot = rot;
    return o;
}

// Finds a handle by its signs along the object's own axes; a pyramid's apex has 0 for both.
// ADD_FAILURE does not stop the test, so an empty handle is returned to let the other cases run.
corner_handle handle_of(const map_object &o, int sx, int sy, bool top)
{
    for (const corner_handle &h : corner_handles(o))
        if (h.sx == sx && h.sy == sy && h.top == top)
            return h;
    ADD_FAILURE() << "no such handle";
    return {};
}

} // namespace

TEST(CornerSizing, TheOppositeCornerStays)
{
    // In the first row the corner (10, 5) moves to (14, 7) and (-10, -5) stays, so the middle
    // becomes (2, 1) and the half sizes 12 and 6. In "bottom past the top" the bottom goes from 3
    // to 13 while the top stays at 7, so the object then stands on 7 with height 6.
    struct {
        const char *name;
        map_object o;
        int sx, sy;
        bool top, height;
        double offset[3];
        double pos[3], size[3];
    } cases[] = {
        {"box corner out", object_of(OBJ_BOX, 0, 0, 0, 10, 5, 4), 1, 1, false, false,
         {4, 2, 0}, {2, 1, 0}, {12, 6, 4}},
        {"box corner past the opposite", object_of(OBJ_BOX, 0, 0, 0, 10, 5, 4), 1, -1, false,
         false, {-30, 0, 0}, {-15, 0, 0}, {5, 5, 4}},
        {"pyramid turned a right angle", object_of(OBJ_PYRAMID, 0, 0, 0, 10, 5, 8, 90), 1, 1,
         false, false, {0, 4, 0}, {0, 2, 0}, {12, 5, 8}},
        {"top up", object_of(OBJ_ZONE, 1, 2, 3, 10, 5, 4), -1, 1, true, true, {0, 0, 6},
         {1, 2, 3}, {10, 5, 10}},
        {"bottom up", object_of(OBJ_BASE, 1, 2, 3, 10, 5, 4), -1, 1, false, true, {0, 0, 3},
         {1, 2, 6}, {10, 5, 1}},
        {"bottom past the top", object_of(OBJ_BOX, 1, 2, 3, 10, 5, 4), 1, 1, false, true,
         {0, 0, 10}, {1, 2, 7}, {10, 5, 6}},
        {"apex up", object_of(OBJ_MESHPYR, 0, 0, 0, 10, 5, 8), 0, 0, true, true, {0, 0, -2},
         {0, 0, 0}, {10, 5, 6}},
        {"apex in the plane", object_of(OBJ_PYRAMID, 0, 0, 0, 10, 5, 8), 0, 0, true, false,
         {3, 3, 0}, {0, 0, 0}, {10, 5, 8}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        map_object o = c.o;
        resize_by_handle(o, handle_of(o, c.sx, c.sy, c.top), c.offset, c.height);
        EXPECT_NEAR(o.pos[0], c.pos[0], 1e-4);
        EXPECT_NEAR(o.pos[1], c.pos[1], 1e-4);
        EXPECT_NEAR(o.pos[2], c.pos[2], 1e-4);
        EXPECT_NEAR(o.size[0], c.size[0], 1e-4);
        EXPECT_NEAR(o.size[1], c.size[1], 1e-4);
        EXPECT_NEAR(o.size[2], c.size[2], 1e-4);
    }
}

// Every box-like type turned by any angle is sized in its own axes: the
// corner opposite the one dragged stays, the dragged one follows the pointer.
TEST(CornerSizing, ATurnedBoxKeepsItsOppositeCorner)
{
    const int types[] = {OBJ_BOX, OBJ_BASE, OBJ_TELEPORTER, OBJ_ZONE, OBJ_MESHBOX};
    const double offsets[][3] = {{4, 2, 0}, {-3, 7, 0}, {-50, -30, 0}};
    // Its corners are turned with it: (12, 5) at a right angle is (-5, 12).
    corner_handle turned = handle_of(object_of(OBJ_ZONE, 10, -20, 3, 12, 5, 4, 90), 1, 1, true);
    // The turned corner is added to the position: 10 - 5, -20 + 12, and 3 + 4 for the top.
    EXPECT_NEAR(turned.at[0], 5, 1e-9);
    EXPECT_NEAR(turned.at[1], -8, 1e-9);
    EXPECT_NEAR(turned.at[2], 7, 1e-9);
    for (int type : types)
        for (float rot : {0.0f, 30.0f, 90.0f, -45.0f})
            for (const auto &offset : offsets) {
                SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(rot) + " by " +
                             std::to_string(offset[0]) + " " + std::to_string(offset[1]));
                map_object o = object_of(type, 10, -20, 3, 12, 5, 4, rot);
                // Both handles are taken before the resize, since their places afterwards are what
                // is being tested.
                corner_handle moved = handle_of(o, 1, -1, false);
                corner_handle kept = handle_of(o, -1, 1, false);
                resize_by_handle(o, moved, offset, false);
                EXPECT_FLOAT_EQ(o.rot, rot);
                // Dragged past the opposite corner, the box reaches the other
                // way from it: its corners then take each other's signs.
                auto at = [](const corner_handle &h, double x, double y) {
                    // Only bottom corners are compared, and the small tolerance allows for the
                    // object storing its numbers as floats.
                    return !h.top && std::hypot(h.at[0] - x, h.at[1] - y) < 1e-4;
                };
                const double to[2] = {moved.at[0] + offset[0], moved.at[1] + offset[1]};
                // Looks for a pair of diagonal corners, one where the kept corner was and one at
                // the dragged point. The signs need only be opposite to each other, not the same
                // as before.
                bool kept_and_followed = false;
                for (const corner_handle &h : corner_handles(o))
                    for (const corner_handle &across : corner_handles(o))
                        kept_and_followed = kept_and_followed ||
                                            (at(h, kept.at[0], kept.at[1]) && at(across, to[0], to[1]) &&
                                             across.sx == -h.sx && across.sy == -h.sy);
                EXPECT_TRUE(kept_and_followed);
                // Unturned, the offset (-50, -30) takes the corner from (12, -5) to (-38, -35)
                // past (-12, 5), and the half sizes must be 13 and 20, not negative.
                EXPECT_GE(o.size[0], 0);
                EXPECT_GE(o.size[1], 0);
            }
}

TEST(CornerSizing, HandlesAreTheOutlinesCornersAndPickedWithinTheRadius)
{
    use_view(views()[2]);
    map_object box = object_of(OBJ_BOX, 20, -30, 5, 12, 8, 10);
    map_object pyramid = object_of(OBJ_PYRAMID, -40, 10, 0, 12, 8, 20, 30);
    EXPECT_EQ(corner_handles(box).size(), 8u);
    // Four base corners and the apex.
    EXPECT_EQ(corner_handles(pyramid).size(), 5u);
    EXPECT_TRUE(corner_handles(object_of(OBJ_LINK, 0, 0, 0, 1, 1, 1)).empty());
    for (const map_object &o : {box, pyramid}) {
        std::vector<corner_handle> handles = corner_handles(o);
        for (size_t n = 0; n < handles.size(); n++) {
            SCOPED_TRACE(n);
            double px[2];
            pixel_of(handles[n].at, px);
            // Cutting the pixel down to whole numbers moves it by less than one each way, well
            // inside the radius of 5. The answer is an index into corner_handles, so the order of
            // that list matters.
            EXPECT_EQ(handle_at(o, int(px[0]), int(px[1]), 5), int(n));
        }
    }
    const double middle[3] = {box.pos[0], box.pos[1], box.pos[2]};
    double far[2];
    pixel_of(middle, far);
    // 400 pixels to the side is far beyond this small box, and -1 means no handle was hit.
    EXPECT_EQ(handle_at(box, int(far[0]) + 400, int(far[1]), 5), -1);
}

TEST(Nudge, DirectionFollowsTheWayTheViewFaces)
{
    // The wanted directions are whole ground axes: a turn of 0.3, about 17 degrees, still counts
    // as straight, and a zoom of 3 does not lengthen the step. Looking along the ground, up on the
    // screen has no ground direction of its own, and the nudge goes away from the viewer.
    struct {
        const char *name;
        Transform xform;
        int dx, dy;
        double want[2];
    } cases[] = {
        {"down, up", transform_identity(), 0, 1, {0, 1}},
        {"down, right", transform_identity(), 1, 0, {1, 0}},
        {"down, left", transform_identity(), -1, 0, {-1, 0}},
        {"turned a right angle, up", transform_rotate_z(float(M_PI / 2)), 0, 1, {-1, 0}},
        {"turned a right angle, right", transform_rotate_z(float(M_PI / 2)), 1, 0, {0, 1}},
        {"tilted, up", transform_rotate_x(0.7f), 0, 1, {0, 1}},
        {"along the ground, up", transform_rotate_x(float(M_PI / 2)), 0, 1, {0, 1}},
        {"turned a little, still up", transform_rotate_z(0.3f), 0, -1, {0, -1}},
        {"zoomed and turned half round", transform_compose(transform_scale(3), transform_rotate_z(float(M_PI))), 0, 1, {0, -1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset_world();
        camera.xform = c.xform;
        std::array<double, 2> d = nudge_direction(c.dx, c.dy);
        // Compared exactly, because a direction a little off its axis would make objects drift
        // sideways with each nudge.
        EXPECT_EQ(d[0], c.want[0]);
        EXPECT_EQ(d[1], c.want[1]);
    }
}
