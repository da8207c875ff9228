// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

bool view_project_segment(const float p1[3], const float p2[3], int out[4]) { return false; }

bool view_project_point(const float p[3], int *wx, int *wy) { return false; }
