// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

int next_token(FILE *f) { return 0; }

std::optional<std::string> read_line(FILE *f) { return std::nullopt; }

float take_number(FILE *f) { return 0; }
