// The transforms of the view and of the blocks, in single precision: a 3x3
// matrix by rows and a translation, the ones the view and the drawing make,
// and how they join and apply.
#pragma once

// One degree in radians: the map's angles are in degrees.
constexpr double DEGREE = 3.14159265358979323846 / 180;

// A 3x3 matrix by rows (m[0..8]) and a translation (m[9..11]): p -> R.p + t.
struct Transform {
    float m[12];
};

Transform transform_identity();
Transform transform_translate(float x, float y, float z);
Transform transform_rotate_z(float a);
// An outline's own place: turned by rot degrees, counter-clockwise seen from
// above, about the upright axis through pos (where its origin goes). The
// view draws pyramids and box-like objects through it.
Transform transform_turned_at(const float pos[3], float rot);
// The same in two steps, for a caller that keeps the turn: the cos and sin
// of the turn by rot degrees, and the place they make at pos.
struct turn_cos_sin {
    float c, s;
};
turn_cos_sin turn_of(float rot);
Transform transform_turned_by(const turn_cos_sin &t, const float pos[3]);
// The transform that applies b first and then a.
Transform transform_compose(const Transform &a, const Transform &b);
void transform_apply(const Transform &m, const float p[3], float out[3]);

Transform transform_rotate_x(float a);
Transform transform_rotate_y(float a);
Transform transform_scale(float k);
