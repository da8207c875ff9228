// The plan shown, the camera of each plan, and what the grid and the world's
// boundary of a plan are drawn through.
#include "view.h"

plan_view_state plan;

void plan_view_set(plan_kind kind)
{
    if (plan.kind == PLAN_NONE) {
        plan.saved_xform = camera.xform;
        plan.saved_perspective = camera.perspective;
        plan.saved_subjective = camera.subjective;
    }
    plan.kind = kind;
    camera.xform = plan_rotation(kind);
    camera.perspective = 0;
    camera.subjective = 0;
}

Transform plan_grid_transform()
{
    return plan.kind == PLAN_NONE ? camera.xform : transform_compose(camera.xform, plan_plane(plan.kind));
}

const char *axis_name(int axis)
{
    static const char *const names[] = {"x", "y", "z"};
    return axis >= 0 && axis < 3 ? names[axis] : "";
}
