// The map being edited, and the one way to make a new object in it.
#include "world/document.h"

map_document doc;

void new_object()
{
    doc.objs[doc.last] = std::make_unique<map_object>();
}

void dispose_object(int i)
{
    doc.objs[i].reset();
}
