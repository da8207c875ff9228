// Picking: which outlines pass near a window point. The walk of a redraw is
// made without drawing, over only the objects whose bounds come near the
// point, and each segment is measured against it.
#include <algorithm>
#include <map>
#include <utility>

#include "view.h"

namespace {

// The point and radius the pick looks at, and the squared distance of each
// object's nearest segment within it.
struct pick_state {
    double x = 0, y = 0, r2 = 0;
    std::map<int, double> nearest;
};
pick_state pick;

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

} // namespace

void pick_segment(const int w[4])
{
    if (walk.slot < 0)
        return;
    double d2 = pick_distance2(w);
    if (d2 > pick.r2)
        return;
    auto [at, added] = pick.nearest.emplace(walk.slot, d2);
    if (!added)
        at->second = std::min(at->second, d2);
}

std::vector<int> objects_at(int x, int y, int radius)
{
    place_eye();
    // Only the objects near the point need their lines worked out: the
    // window point (x, y) is the view point (x - center_x, center_y - y).
    float reach = float(radius) + 2;
    float vx = float(x - view.center_x), vy = float(view.center_y - y);
    if (!walk_begin(true, true, view_rect{vx - reach, vx + reach, vy - reach, vy + reach}))
        return {};
    pick.x = x;
    pick.y = y;
    pick.r2 = double(radius) * radius;
    pick.nearest.clear();
    walk_map();
    walk_end();
    return nearest_first();
}
