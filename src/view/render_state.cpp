// What every part of a walk over the map reads: the walk under way, the
// objects it walks, the eye a redraw looks from, and how each object is drawn.
#include <algorithm>

#include "view.h"
#include "world/visibility.h"

render_walk walk;

const map_object *slot_object(int i)
{
    if (i < 0 || i >= MAX_OBJECTS)
        return nullptr;
    return doc.objs[i].get();
}

int last_walked_slot()
{
    return std::min(doc.last, MAX_OBJECTS - 1);
}

const map_object *live_object(int i)
{
    const map_object *o = i <= last_walked_slot() ? slot_object(i) : nullptr;
    return o && !o->deleted ? o : nullptr;
}

const map_object *shown_object(int i)
{
    const map_object *o = live_object(i);
    return o && !object_hidden(i, *o) ? o : nullptr;
}

void place_eye()
{
    camera.eye[0] = 0;
    camera.eye[1] = 0;
    camera.eye[2] = 800;
}

int object_drawing(const map_object &o)
{
    // A block of a define's included file is drawn where its groups place it.
    if (o.define_back)
        return DRAW_NONE;
    switch (o.type) {
    case OBJ_ZONE:
        return view.show_zones ? DRAW_BOX : DRAW_NONE;
    case OBJ_BOX:
    case OBJ_BASE:
    case OBJ_TELEPORTER:
    case OBJ_MESHBOX:
        return DRAW_BOX;
    case OBJ_PYRAMID:
    case OBJ_MESHPYR:
        return DRAW_PYRAMID;
    case OBJ_LINK:
        return view.show_links ? DRAW_LINK : DRAW_NONE;
    default:
        return o.lines.empty() ? DRAW_NONE : DRAW_KEPT;
    }
}
