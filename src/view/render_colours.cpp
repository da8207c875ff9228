// The colour rules of the map view: each outline's colour by its type, its
// team, the selection, the display toggles, and whether it is locked or read
// from an included file, the first rule that applies.
#include "view.h"
#include "world/selection_set.h"
#include "world/visibility.h"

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

// A locked object is drawn in a colour of its own, whatever else applies; it
// is highlighted when selected (from the list), as every object is.
GdkGC *set_aside_colour(int i)
{
    if (slot_locked(i) && !drawn_selected(i))
        return view.gc_locked;
    return dimmed(i) ? view.gc_dim : nullptr;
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
    if (GdkGC *aside = set_aside_colour(i))
        return aside;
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
    if (GdkGC *aside = set_aside_colour(i))
        return aside;
    if (view.map_color)
        return view.gc_blue;
    if (drawn_selected(i))
        return view.gc_red;
    return view.gc_fg;
}

// The team and map colours do not apply to the blocks kept as text.
GdkGC *kept_block_colour(int i)
{
    if (GdkGC *aside = set_aside_colour(i))
        return aside;
    return drawn_selected(i) ? view.gc_red : view.gc_fg;
}

GdkGC *link_colour(int i)
{
    GdkGC *aside = set_aside_colour(i);
    return aside ? aside : view.gc_red;
}
