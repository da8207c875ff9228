// A left drag that starts on the selected object places it instead of
// turning the view: on a corner handle it sizes the object, elsewhere on its
// outline it moves it. The object follows the pointer in every frame; x, y
// and z lock the move to that axis, Ctrl moves it up and down (or sizes its
// height), Esc and Ctrl+Z put it back. Released, the change is one undo step.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <string>

#include "geom/placing.h"
#include "view.h"
#include "view/drag_marks.h"
#include "view/view_app.h"
#include "world/edits.h"
#include "world/keyword_codes.h"
#include "world/selection_set.h"
#include "world/world.h"

namespace {

enum drag_kind { NO_DRAG, MOVE_DRAG, SIZE_DRAG };

struct place_drag_state {
    drag_kind kind = NO_DRAG;
    bool moved = false;       // the object has been placed anew at least once
    int slot = -1;            // the object grabbed, the primary one
    map_object before;        // the object as the drag found it
    std::vector<placed_object> moved_along;  // every object a move takes, as found
    corner_handle handle = {};
    double press[2] = {0, 0};
    double anchor[3] = {0, 0, 0};  // the world point grabbed
    int lock = 0;             // 'x', 'y' or 'z' while the move keeps to that axis
    double offset[3] = {0, 0, 0};  // the offset the object has now, snapped
    double pointer[2] = {0, 0};    // where the pointer was last, and whether Ctrl was held
    bool ctrl = false;
};
place_drag_state drag;

// How near the pointer must be to a handle, the same as for a click.
const int HANDLE_RADIUS = 5;

drag_axes axes_for(bool ctrl)
{
    switch (drag.lock) {
    case 'x': return DRAG_ONLY_X;
    case 'y': return DRAG_ONLY_Y;
    case 'z': return DRAG_ONLY_Z;
    default: return ctrl ? DRAG_UPRIGHT : DRAG_GROUND;
    }
}

std::string three_numbers(const char *what, const double v[3])
{
    std::string text = what;
    for (int k = 0; k < 3; k++) {
        text += ' ';
        append_shortest_number(text, float(v[k]) + 0.0f);
    }
    return text;
}

std::string drag_text()
{
    map_object &o = *doc.objs[drag.slot];
    if (drag.kind == SIZE_DRAG) {
        const double size[3] = {o.size[0], o.size[1], o.size[2]};
        return three_numbers("size", size);
    }
    std::string text = three_numbers("move by", drag.offset);
    if (drag.lock)
        text += std::string(" (") + char(drag.lock) + " only)";
    return text;
}

// The offset of the pointer at now from the press: in a plan, in the plane
// the plan shows (Ctrl is not needed there), the axis locks as anywhere.
bool offset_now(const double now[2], bool ctrl, double offset[3])
{
    if (plan.kind == PLAN_NONE)
        return drag_offset(drag.press, now, drag.anchor, axes_for(ctrl), offset);
    if (!plan_offset(drag.press, now, drag.anchor, axes_of(plan.kind).depth, offset))
        return false;
    if (drag.lock)
        for (int k = 0; k < 3; k++)
            if (k != drag.lock - 'x')
                offset[k] = 0;
    return true;
}

// The object as the offset places it, from where the drag found it.
void place(bool ctrl)
{
    map_object &o = *doc.objs[drag.slot];
    if (drag.kind == SIZE_DRAG) {
        o = drag.before;
        if (plan.kind == PLAN_FRONT || plan.kind == PLAN_SIDE) {
            // The plan shows a width and the height: both follow the corner.
            resize_by_handle(o, drag.handle, drag.offset, false);
            resize_by_handle(o, drag.handle, drag.offset, true);
        } else {
            resize_by_handle(o, drag.handle, drag.offset, ctrl || drag.lock == 'z');
        }
        follow_placing(drag.before, o);
    } else {
        for (const placed_object &b : drag.moved_along) {
            map_object &moved = *doc.objs[b.slot];
            moved = b.object;
            for (int k = 0; k < 3; k++)
                if (drag.offset[k] != 0)
                    set_moved_value(moved, b.object, TOK_POSITION, k, moved.pos[k],
                                    b.object.pos[k] + drag.offset[k], drag.offset[k]);
            follow_placing(b.object, moved);
        }
    }
    drag.moved = true;
    marks.trail = true;
    std::copy(drag.anchor, drag.anchor + 3, marks.trail_from);
    std::copy(drag.offset, drag.offset + 3, marks.trail_by);
    status_drag(drag_text());
}

// The object placed by where the pointer was last. A pointer where the view
// cannot say keeps the last place.
void place_at_pointer()
{
    double offset[3];
    if (!offset_now(drag.pointer, drag.ctrl, offset))
        return;
    snap_offset(offset);
    std::copy(offset, offset + 3, drag.offset);
    place(drag.ctrl);
}

void end_drag()
{
    drag.kind = NO_DRAG;
    marks.trail = false;
    drag.lock = 0;
    status_drag("");
}

// The selected object is still the one the drag took, in its slot.
bool still_ours()
{
    return drag.slot == picked.primary && view_app.placeable_selected();
}

} // namespace

bool place_drag_begins(int x, int y)
{
    drag.kind = NO_DRAG;
    marks.trail = false;
    map_object *o = view_app.placeable_selected();
    if (!o)
        return false;
    int h = handle_at(*o, x, y, HANDLE_RADIUS);
    if (h >= 0) {
        drag.kind = SIZE_DRAG;
        drag.handle = corner_handles(*o)[h];
        std::copy(drag.handle.at, drag.handle.at + 3, drag.anchor);
    } else {
        std::vector<int> near = objects_at(x, y, HANDLE_RADIUS);
        if (std::find(near.begin(), near.end(), picked.primary) == near.end())
            return false;
        drag.kind = MOVE_DRAG;
        for (int k = 0; k < 3; k++)
            drag.anchor[k] = o->pos[k];
    }
    drag.slot = picked.primary;
    drag.before = *o;
    drag.moved_along.clear();
    drag.moved = false;
    drag.lock = 0;
    drag.press[0] = x;
    drag.press[1] = y;
    std::fill(drag.offset, drag.offset + 3, 0.0);
    return true;
}

bool place_dragging()
{
    return drag.kind != NO_DRAG;
}

void place_drag_to(double x, double y, bool ctrl)
{
    if (!place_dragging())
        return;
    if (!still_ours()) {
        end_drag();
        return;
    }
    if (!drag.moved) {
        // What was typed into Object Edit and not applied goes in first, as
        // its own step, and the drag starts from it.
        view_app.apply_typed_first();
        drag.before = *doc.objs[drag.slot];
        // A move takes the whole selection along; a corner sizes its own object.
        if (drag.kind == MOVE_DRAG)
            drag.moved_along = view_app.placeable_selection();
        else
            drag.moved_along = {{drag.slot, drag.before}};
        // Objects of included files stay; with nothing left the drag is over.
        view_app.refuse_read_only(drag.moved_along);
        if (drag.moved_along.empty()) {
            end_drag();
            return;
        }
    }
    drag.pointer[0] = x;
    drag.pointer[1] = y;
    drag.ctrl = ctrl;
    place_at_pointer();
}

void place_drag_cancel()
{
    if (!place_dragging())
        return;
    if (still_ours())
        for (const placed_object &b : drag.moved_along)
            *doc.objs[b.slot] = b.object;
    end_drag();
    redraw_map();
}

void place_drag_end()
{
    if (!place_dragging())
        return;
    bool commit = drag.moved && still_ours();
    const char *label = drag.kind == SIZE_DRAG ? "Size" : "Move";
    std::vector<placed_object> before = std::move(drag.moved_along);
    end_drag();
    if (commit) {
        view_app.commit_placing(before, label, 0);
    } else {
        redraw_map();
    }
}

bool place_drag_key(unsigned key, unsigned state)
{
    if (!place_dragging())
        return false;
    bool ctrl = state & GDK_CONTROL_MASK;
    if (key == GDK_Escape || (ctrl && (key == GDK_z || key == GDK_Z))) {
        place_drag_cancel();
        return true;
    }
    if (ctrl || (key != GDK_x && key != GDK_y && key != GDK_z))
        return false;
    drag.lock = drag.lock == int(key) ? 0 : int(key);
    // At once, not at the next move: the other coordinates go back to where
    // the drag found them, and a release now keeps them there.
    if (drag.moved && still_ours()) {
        place_at_pointer();
        redraw_map();
    }
    status_drag(drag_text());
    return true;
}
