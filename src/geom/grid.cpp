// The grid's spacing and snapping, and the turn step.
#include <algorithm>
#include <cmath>

#include "geom/placing.h"

grid_state grid;

void grid_finer()
{
    grid.spacing = std::max(grid.spacing / 2, GRID_FINEST);
}

void grid_coarser()
{
    grid.spacing = std::min(grid.spacing * 2, GRID_COARSEST);
}

double next_turn_step(double step)
{
    const double steps[] = {1, 5, 15, 45, 90};
    for (double s : steps)
        if (s > step)
            return s;
    return steps[0];
}

double snap_to_grid(double v)
{
    if (!grid.snap || !(grid.spacing > 0))
        return v;
    return std::round(v / grid.spacing) * grid.spacing;
}

// Within 0 to 360, so that turning round and round never grows the number.
static double wrapped(double deg)
{
    double r = std::fmod(deg, 360.0);
    if (r < 0)
        r += 360;
    // -0 and 360 itself both read as 0.
    return r >= 360 || r == 0 ? 0 : r;
}

double turned_rotation(double rot, int direction)
{
    double step = grid.turn_step;
    if (!grid.snap || !(step > 0))
        return wrapped(rot + direction * step);
    // A rotation a hair off a multiple (a float read from a file) counts as
    // on it, so that one press never moves it by that hair alone.
    double k = rot / step;
    double near = std::round(k);
    if (std::fabs(k - near) < 1e-6)
        k = near;
    double next = direction > 0 ? std::floor(k) + 1 : std::ceil(k) - 1;
    return wrapped(next * step);
}
