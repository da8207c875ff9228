// The view transform: a 3x3 matrix by rows and a translation, in single
// precision. Products and sums are formed in double and rounded once, when
// the result is stored.
#include <cmath>

#include "geom/transform.h"

static Transform make(float m0, float m1, float m2, float m3, float m4, float m5,
                      float m6, float m7, float m8, float tx, float ty, float tz)
{
    return Transform{{m0, m1, m2, m3, m4, m5, m6, m7, m8, tx, ty, tz}};
}

Transform transform_identity()
{
    return make(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
}

Transform transform_translate(float x, float y, float z)
{
    return make(1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z);
}

// cos and sin of the single-precision angle, each rounded to single precision.
static float cos_f(float a) { return float(std::cos(double(a))); }
static float sin_f(float a) { return float(std::sin(double(a))); }

Transform transform_rotate_x(float a)
{
    float c = cos_f(a), s = sin_f(a);
    return make(1, 0, 0, 0, c, s, 0, -s, c, 0, 0, 0);
}

Transform transform_rotate_y(float a)
{
    float c = cos_f(a), s = sin_f(a);
    return make(c, 0, -s, 0, 1, 0, s, 0, c, 0, 0, 0);
}

Transform transform_rotate_z(float a)
{
    float c = cos_f(a), s = sin_f(a);
    return make(c, s, 0, -s, c, 0, 0, 0, 1, 0, 0, 0);
}

turn_cos_sin turn_of(float rot)
{
    float a = -rot * 0.017453292f;
    return {cos_f(a), sin_f(a)};
}

Transform transform_turned_by(const turn_cos_sin &t, const float pos[3])
{
    // transform_rotate_z with pos as its translation: what composing the
    // turn after the move to pos gives, each entry one term and two zeros.
    return make(t.c, t.s, 0, -t.s, t.c, 0, 0, 0, 1, pos[0], pos[1], pos[2]);
}

Transform transform_turned_at(const float pos[3], float rot)
{
    return transform_turned_by(turn_of(rot), pos);
}

Transform transform_scale(float k)
{
    return make(k, 0, 0, 0, k, 0, 0, 0, k, 0, 0, 0);
}

Transform transform_compose(const Transform &a, const Transform &b)
{
    const float *A = a.m, *B = b.m;
    Transform r;
    for (int row = 0; row < 3; row++) {
        const float *ar = A + 3 * row;
        for (int col = 0; col < 3; col++)
            r.m[3 * row + col] = float(double(ar[0]) * B[col] + double(ar[1]) * B[3 + col] +
                                       double(ar[2]) * B[6 + col]);
        r.m[9 + row] = float(double(ar[0]) * B[9] + double(ar[1]) * B[10] +
                             double(ar[2]) * B[11] + A[9 + row]);
    }
    return r;
}

void transform_apply(const Transform &m, const float p[3], float out[3])
{
    const float *M = m.m;
    double x = p[0], y = p[1], z = p[2];
    // Into locals first, so that out may be p itself.
    float rx = float(M[0] * x + M[1] * y + M[2] * z + M[9]);
    float ry = float(M[3] * x + M[4] * y + M[5] * z + M[10]);
    float rz = float(M[6] * x + M[7] * y + M[8] * z + M[11]);
    out[0] = rx;
    out[1] = ry;
    out[2] = rz;
}
