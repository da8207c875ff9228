// The ends of a link as the map view draws them. A number end labels every
// object with that teleporter number and ends at the last of them. A name
// end ("gate:f") is drawn at the teleporter it names, as the number end of
// that teleporter's number is, but over the objects that carry the name as
// well: both faces of a teleporter are at its one position, so the face only
// has to be one of f, b and *. A wildcard name ("*:f", "g?te:b") stands for
// teleporters the view does not pick out: it draws no end.
//
// The labels are drawn in the colour the object before the link chose, the
// line in the link's own.
#include <glib.h>

#include <string>
#include <utility>

#include "view.h"
#include "view/render_batch.h"

namespace {

// Whether o is a teleporter that the map named name.
bool carries_name(const map_object &o, const std::string &name)
{
    return o.type == OBJ_TELEPORTER && o.name_from_map && without_comment(o.name) == name;
}

// The teleporter a name end names, as its name and number; the number is -1
// when the name is no teleporter's or a wildcard, that teleporter has no
// number (made here, not read), or the face is not f, b or *. An end with no
// face lets the game use either, as * does.
std::pair<std::string, int> named_teleporter(const std::string &text)
{
    link_end_name end = read_link_end_name(text);
    const std::string &name = end.name;
    if (!end.face_known)
        return {name, -1};
    if (name.find_first_of("*?") != std::string::npos)
        return {name, -1};
    int slot = tele_named(name);
    if (slot < 0 || doc.objs[slot]->tele_num <= 0)
        return {name, -1};
    return {name, doc.objs[slot]->tele_num};
}

// Labels every object numbered n (numbers above 0 only) unless quiet, in
// slot order, and gives the position of the last one; with name, only the
// teleporters the map named so count. False when no object counts.
bool number_end(int n, const Transform &m, float out[3], bool quiet,
                const std::string *name = nullptr)
{
    if (n == 0) {
        int slot = tele_last_unnumbered();
        if (slot < 0)
            return false;
        transform_apply(m, doc.objs[slot]->pos, out);
        return true;
    }
    tele_run run = tele_numbered(n);
    bool found = false;
    for (const int *slot = run.first; slot != run.last; ++slot) {
        if (name && !carries_name(*doc.objs[*slot], *name))
            continue;
        transform_apply(m, doc.objs[*slot]->pos, out);
        if (n > 0 && !quiet)
            draw_view_label(g_strdup_printf("%i", n), out);
        found = true;
    }
    return found;
}

// One end of a link: its name while the number is the one the load left
// beside it, else its number (as a save writes it).
bool link_end(int value, const rare_text &text, int text_value, const Transform &m,
              float out[3], bool quiet)
{
    if (text.empty() || value != text_value)
        return number_end(value, m, out, quiet);
    auto [name, number] = named_teleporter(text);
    return number > 0 && number_end(number, m, out, quiet, &name);
}

} // namespace

bool link_ends(const map_object &link, const Transform &m, float from[3], float to[3],
               bool quiet)
{
    tele_index_for_link();
    bool has_from = link_end(link.from, link.from_text, link.from_text_value, m, from, quiet);
    bool has_to = link_end(link.to, link.to_text, link.to_text_value, m, to, quiet);
    return has_from && has_to;
}

void draw_link(int i, Transform m)
{
    const map_object *link = slot_object(i);
    if (!link)
        return;
    // A link's lines are few: it is never left out, only passed in its place
    // when selected, where it leaves the colour of its line.
    if (walk.colour_only) {
        walk.colour = link_colour(i);
        return;
    }
    float p[3], q[3];
    bool joined = link_ends(*link, m, p, q);
    GdkGC *colour = link_colour(i);
    walk.colour = colour;
    // A link that names no teleporter at one end has nothing to join.
    if (joined)
        draw_view_line(p, q, colour);
}
