// The keys and the mouse of the main window as the help, the usage text and
// the manual page list them.
#include "app/app.h"

// The keys as the help's original text names them, in its order; the usage
// text and the manual page (data/wirestead.1.in) list them first.
const std::vector<key_help> main_window_keys = {
    {"Page Up, Page Down", "zoom in, zoom out (flipped mode: tilt up, tilt down)"},
    {"Up, Down", "tilt up, tilt down (flipped mode: zoom in, zoom out)"},
    {"Left, Right", "turn left, turn right"},
    {"u", "subjective view on/off: the zoom keys move the eye"},
    {"p", "perspective on/off"},
    {"t", "teleporter colours on/off"},
    {"c", "map colours on/off"},
    {"f", "flipped key mode on/off"},
    {"l", "links between teleporters shown/hidden"},
    {"z", "zones shown/hidden"},
    {"e", "Object Edit window shown/hidden"},
    {"v", "Object List window shown/hidden"},
    {"n, b", "select the next, the previous object"},
    {"s", "save the map (the first save asks for a file name)"},
    {"h, H", "help"},
    {"q, Q", "quit at once; unsaved changes go to a recovery copy first"},
};

// The keys added since, by what they act on; the help, the usage text and
// the manual page list them after the keys above. A new key gets its row
// in its group here and the same line in the manual page.
const std::vector<key_group> added_key_groups = {
    {"The view",
     {
         {"Home", "frame the whole map, from the same direction"},
         {". (period)", "frame the selected object, in the middle"},
         {"Shift+arrow keys", "pan by a tenth of the window"},
         {"G", "grid shown/hidden"},
         {"4", "four panes: 3-D, top, front, side; again for one"},
         {"w", "solid faces/wireframe; kept for the next run"},
     }},
    {"Selection",
     {
         {"Esc", "select nothing; while a rectangle is dragged, drop it"},
         {"Ctrl+A, Ctrl+Shift+A", "select all objects, select none"},
         {"Ctrl+I", "invert the selection"},
     }},
    {"Hiding and locking",
     {
         {"Ctrl+H", "hide the selected objects"},
         {"Ctrl+Alt+H", "hide every object but the selected ones"},
         {"Ctrl+Shift+H", "show all that is hidden; zones and links keep z, l"},
         {"Ctrl+L", "lock the selected objects: drawn, never picked or changed"},
         {"Ctrl+Shift+L", "unlock every object"},
     }},
    {"Moving",
     {
         {"Alt+arrow keys", "move the selected object a grid step on the ground"},
         {"Alt+Page Up, Down", "move the selected object a grid step up, down"},
         {"r, R", "turn the selected object by the turn step, left, right"},
         {"a", "turn step 1, 5, 15, 45, 90 degrees; 15 at the start"},
         {"[, ]", "grid spacing halved, doubled, 0.125 to 256; 8 at the start"},
         {"g", "snapping to the grid on/off; on at the start"},
     }},
    {"Plans",
     {
         {"keypad 7, 1, 3", "top, front, side plan view: no perspective, nothing turns"},
         {"keypad 0", "back to the 3-D view as it was"},
     }},
    {"Map files",
     {
         {"Ctrl+N", "a new map in this window"},
         {"Ctrl+O", "open a map in this window"},
         {"Ctrl+Shift+S", "save the map as another file"},
         {"Ctrl+Q", "quit, asking first about unsaved changes"},
     }},
    {"The map",
     {
         {"Ctrl+Z", "undo the last change to the map"},
         {"Ctrl+Shift+Z, Ctrl+Y", "redo what was undone"},
         {"Delete, Insert", "delete the selected objects, add a new object"},
         {"Ctrl+D", "duplicate the selected object"},
         {"Ctrl+C, Ctrl+X", "copy, cut the selected objects as map text"},
         {"Ctrl+V", "paste map text under the pointer, on the grid"},
         {"Ctrl+Shift+V", "paste map text where it places its objects"},
         {"Ctrl+K", "check the map: the Problems window lists its problems"},
     }},
    {"Map text",
     {
         {"m", "Map Text window shown/hidden: the selected objects' lines"},
         {"Ctrl+Return", "in Map Text: apply the text in place of its objects"},
         {"Ctrl+Z, Ctrl+Shift+Z", "in Map Text's text: undo, redo the typing"},
         {"Esc", "in Map Text's text: drop what was typed"},
         {"Ctrl+E", "edit the selected objects' lines in your text editor"},
     }},
};

// What the help, the usage text and the manual page (data/wirestead.1.in)
// say of the mouse, all of it added since the help's original text. A row
// without keys goes on with the row before.
const std::vector<key_help> main_window_mouse = {
    {"left drag", "turn and tilt"},
    {"middle drag", "pan; so does a left drag with Shift"},
    {"wheel", "zoom in, zoom out about the pointer"},
    {"click", "select the object whose outline is nearest, within 5 pixels;"},
    {"", "clicking again on the same spot selects the next object there;"},
    {"", "on empty space, nothing is selected"},
    {"drag on the selected", "move the selected object on the ground, in whole grid"},
    {"", "steps while snapping; with Ctrl, up and down; Alt+arrow"},
    {"", "keys move it as the view faces, Alt+Up away from the viewer"},
    {"drag on a corner", "size it by that corner, the opposite one staying; with"},
    {"", "Ctrl, its height"},
    {"x, y, z in a drag", "keep the move to that axis; the same key again frees it"},
    {"Esc, Ctrl+Z in a drag", "put the object back where the drag found it"},
    {"Ctrl+click", "add the object under the pointer to the selection, or take it out;"},
    {"", "on empty space the selection stays"},
    {"Ctrl+drag", "select the objects wholly inside the rectangle; with Shift as"},
    {"", "well, those it touches; Esc drops the rectangle"},
    {"in a plan view", "a left drag on empty space pans; a drag on the selected outline"},
    {"", "moves it in the plan's two axes; the wheel zooms about the pointer"},
};
