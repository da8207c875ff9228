// The colour rules of the map view: each outline's colour by its type, its
// team, the selection and the display toggles, the first rule that applies.
#include "view.h"
#include "world/selection_set.h"

namespace {

GdkGC *team_colour(int team)
{
    switch (team) {
    case 1: return view.gc_red;
    case 2: return view.gc_green;
    case 3: return view.gc_blue;
    default: return view.gc_purple;
    }
}

// An object read from an included file is drawn dimmer than the map's own,
// whatever its type, team or the toggles say; selected, it is highlighted
// as the map's own are.
bool dimmed(int i)
{
    const map_object *o = slot_object(i);
    return o && read_only(*o) && !drawn_selected(i);
}

} // namespace

GdkGC *world_colour()
{
    return view.gc_fg;
}

// A base keeps its team colour, selected or not and whatever map_color is.
GdkGC *box_colour(int i)
{
    const map_object *o = slot_object(i);
    int type = o ? o->type : -1;
    if (dimmed(i))
        return view.gc_dim;
    if (type == OBJ_BASE)
        return team_colour(o->base_color);
    if (type == OBJ_TELEPORTER && view.tele_color)
        return view.gc_yellow;
    if (type == OBJ_ZONE && view.tele_color && view.show_zones)
        return view.gc_orange;
    if (view.map_color || drawn_selected(i))
        return view.gc_red;
    return view.gc_fg;
}

GdkGC *pyramid_colour(int i)
{
    if (dimmed(i))
        return view.gc_dim;
    if (view.map_color)
        return view.gc_blue;
    if (drawn_selected(i))
        return view.gc_red;
    return view.gc_fg;
}

// The team and map colours do not apply to the blocks kept as text.
GdkGC *kept_block_colour(int i)
{
    if (dimmed(i))
        return view.gc_dim;
    return drawn_selected(i) ? view.gc_red : view.gc_fg;
}

GdkGC *link_colour(int i)
{
    return dimmed(i) ? view.gc_dim : view.gc_red;
}
