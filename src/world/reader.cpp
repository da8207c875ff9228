// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void read_object(FILE *f) { }

bool read_map_file(const std::string &path) { return false; }
