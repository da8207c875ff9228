// Picking: which outlines pass near a window point. The walk of a redraw is
// made without drawing, over only the objects whose bounds come near the
// point, and each segment is measured against it.
#include <algorithm>
#include <map>
#include <utility>

#include "view.h"
#include "view/solid.h"
#include "world/visibility.h"

namespace {

// The point and radius the pick looks at, and the squared distance of each
// object's nearest segment within it.
struct pick_state {
    double x = 0, y = 0, r2 = 0;
    std::map<int, double> nearest;
};
pick_state pick;

// The rectangle a rectangle pick measures against, in window pixels, and
// what each object's segments did: some lay inside or crossed it, some did
// not lie wholly inside.
struct rect_pick_state {
    bool active = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::map<int, std::pair<bool, bool>> met;  // slot: touches, leaves
};
rect_pick_state rect_pick;

bool inside_rect(int x, int y)
{
    return x >= rect_pick.x0 && x <= rect_pick.x1 && y >= rect_pick.y0 && y <= rect_pick.y1;
}

// Whether the window segment w meets the rectangle: the segment clipped to it
// along both axes, as the projection clips (Liang and Barsky's way).
bool segment_meets_rect(const int w[4])
{
    double t0 = 0, t1 = 1, dx = w[2] - w[0], dy = w[3] - w[1];
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(w[0] - rect_pick.x0), double(rect_pick.x1 - w[0]),
                         double(w[1] - rect_pick.y0), double(rect_pick.y1 - w[1])};
    for (int k = 0; k < 4; k++) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

void rect_pick_segment(const int w[4])
{
    auto &[touches, leaves] = rect_pick.met[walk.slot];
    bool inside = inside_rect(w[0], w[1]) && inside_rect(w[2], w[3]);
    if (inside || segment_meets_rect(w))
        touches = true;
    if (!inside)
        leaves = true;
}

// The squared distance from the pick point to the window segment w.
double pick_distance2(const int w[4])
{
    double ax = w[0], ay = w[1], dx = w[2] - ax, dy = w[3] - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((pick.x - ax) * dx + (pick.y - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = ax + t * dx - pick.x, ey = ay + t * dy - pick.y;
    return ex * ex + ey * ey;
}

// The slots picked, nearest first, by slot where equally near.
std::vector<int> nearest_first()
{
    std::vector<std::pair<double, int>> near;
    for (auto [slot, d2] : pick.nearest)
        near.emplace_back(d2, slot);
    std::sort(near.begin(), near.end());
    std::vector<int> out;
    for (auto [d2, slot] : near)
        out.push_back(slot);
    return out;
}

// Measures the window segment w against the point or the rectangle of the
// pick under way, for the object the walk is at.
void pick_segment(const int w[4])
{
    if (walk.slot < 0)
        return;
    if (rect_pick.active) {
        rect_pick_segment(w);
        return;
    }
    double d2 = pick_distance2(w);
    if (d2 > pick.r2)
        return;
    auto [at, added] = pick.nearest.emplace(walk.slot, d2);
    if (!added)
        at->second = std::min(at->second, d2);
}

} // namespace

std::vector<int> objects_at(int x, int y, int radius)
{
    place_eye();
    // In the solid view the face under the point comes first; outlines are
    // measured only where they are drawn over the faces.
    int face = walk.active ? -1 : solid_object_at(x, y);
    // Only the objects near the point need their lines worked out: the
    // window point (x, y) is the view point (x - center_x, center_y - y).
    float reach = float(radius) + 2;
    float vx = float(x - camera.center_x), vy = float(camera.center_y - y);
    if (!walk_begin(true, true, view_rect{vx - reach, vx + reach, vy - reach, vy + reach}))
        return {};
    pick.x = x;
    pick.y = y;
    pick.r2 = double(radius) * radius;
    pick.nearest.clear();
    walk.measure = pick_segment;
    walk_map();
    walk_end();
    std::vector<int> found = nearest_first();
    if (face >= 0) {
        found.erase(std::remove(found.begin(), found.end(), face), found.end());
        found.insert(found.begin(), face);
    }
    return found;
}

std::vector<int> objects_in_rect(int x0, int y0, int x1, int y1, bool touching)
{
    place_eye();
    rect_pick = {true, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), {}};
    // The objects wholly away from the rectangle are left out unmeasured.
    view_rect near = {float(rect_pick.x0 - camera.center_x) - 2, float(rect_pick.x1 - camera.center_x) + 2,
                      float(camera.center_y - rect_pick.y1) - 2, float(camera.center_y - rect_pick.y0) + 2};
    std::vector<int> out;
    if (walk_begin(true, true, near)) {
        walk.measure = pick_segment;
        // A rectangle takes every outline within it, faces or none.
        walk.faces_hide = false;
        walk_map();
        walk_end();
        for (auto [slot, met] : rect_pick.met)
            if ((touching ? met.first : met.first && !met.second) && !slot_locked(slot))
                out.push_back(slot);
    }
    rect_pick = rect_pick_state();
    return out;
}
