// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void list_store_new() { }

void list_append(int i) { }

void list_update(int i) { }

void list_select(int i) { }

void list_remove(int i) { }
