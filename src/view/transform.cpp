// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

Transform transform_identity() { return Transform(); }

Transform transform_translate(float x, float y, float z) { return Transform(); }

Transform transform_rotate_x(float a) { return Transform(); }

Transform transform_rotate_y(float a) { return Transform(); }

Transform transform_rotate_z(float a) { return Transform(); }

Transform transform_scale(float k) { return Transform(); }

Transform transform_compose(const Transform &a, const Transform &b) { return Transform(); }

void transform_apply(const Transform &m, const float p[3], float out[3]) { }
