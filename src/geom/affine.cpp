// Affine maps in double precision: the transforms of the blocks kept as
// text, composed in the order their lines give them.
#include <algorithm>
#include <cmath>

#include "geom/geom.h"

namespace {
}

// The result applies b first, then a. With a = affine_turn_z(90) and b = affine_translation(1, 0,
// 0) its translation is about (0, 1, 0); swapped, it would stay (1, 0, 0).
affine affine_compose(const affine &a, const affine &b)
{
    affine r;
    for (int row = 0; row < 3; row++) {
        const double *ar = a.m + 3 * row;
        for (int col = 0; col < 3; col++)
            r.m[3 * row + col] = ar[0] * b.m[col] + ar[1] * b.m[3 + col] + ar[2] * b.m[6 + col];
        // Entries 9 to 11 are the translation: b's goes through a's matrix before a's own is
        // added.
        r.m[9 + row] = ar[0] * b.m[9] + ar[1] * b.m[10] + ar[2] * b.m[11] + a.m[9 + row];
    }
    return r;
}

affine affine_matrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                     double m7, double m8)
{
    affine r;
    const double v[9] = {m0, m1, m2, m3, m4, m5, m6, m7, m8};
    std::copy(v, v + 9, r.m);
    return r;
}

// Writes only the translation; the matrix part stays as affine's default leaves it.
affine affine_translation(double x, double y, double z)
{
    affine r;
    r.m[9] = x;
    r.m[10] = y;
    r.m[11] = z;
    return r;
}

affine affine_turn_z(double deg)
{
    double c = std::cos(deg * DEGREE), s = std::sin(deg * DEGREE);
    return affine_matrix(c, -s, 0, s, c, 0, 0, 0, 1);
}

affine affine_spin(double deg, double x, double y, double z)
{
    double len = std::sqrt(x * x + y * y + z * z);
    // Written as a negation so that a NaN length, like a zero one, returns here instead of
    // reaching the divisions.
    if (!(len > 0))
        return affine();
    x /= len;
    y /= len;
    z /= len;
    double c = std::cos(deg * DEGREE), s = std::sin(deg * DEGREE), t = 1 - c;
    // Rodrigues' rotation formula, which needs the unit axis made above; for the axis (0, 0, 1) it
    // reduces to affine_turn_z's matrix.
    return affine_matrix(t * x * x + c, t * x * y - s * z, t * x * z + s * y,
                         t * x * y + s * z, t * y * y + c, t * y * z - s * x,
                         t * x * z - s * y, t * y * z + s * x, t * z * z + c);
}

Transform affine_single(const affine &a)
{
    Transform t;
    // Both types share the index layout, so each entry is only rounded to float.
    for (int k = 0; k < 12; k++)
        t.m[k] = float(a.m[k]);
    return t;
}
