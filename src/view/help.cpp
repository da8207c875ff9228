// The help: the key list on the console, then the longer text in a dialog.
#include <gtk/gtk.h>

#include "view.h"

// Keeps the key help as two fixed texts and shows both on request. The h and H keys reach
// show_help through command_key, which prints the short list to standard output and then hands the
// longer text to a message dialog. command_key returns false after that, so main_window_key
// redraws the map once show_help is done. Both texts are plain data: the key handlers do not read
// them, and main_window_keys in keys.cpp words the same keys separately. A key that is added or
// changes its meaning therefore has to be edited in each place by hand.
static const char *const console_help[] = {
    "Help::\n",
    "\n",
    "Keys:\n",
    "\n",
    "Normal:\n",
    "PgUp: zoom in (z) \n",
    "PgDown: zoom out(z)\n",
    "Up: Rotate up (z)\n",
    "Down: Rotate down (z)\n",
    "\n",
    "Fliped mode:\n",
    "PgUp: Rotate up (z) \n",
    "PgDown: Rotate down(z)\n",
    "Up: zoom in (z)\n",
    "Down: zoom out (z)\n",
    "\n",
    "Left: Rotate left\n",
    "Right: Rotate right\n",
    "\n",
    "u: subjective\n",
    "p: perspective\n",
    "t: teleport color on/off\n",
    "l: show links on/off\n",
    "c: map color on/off\n",
    "f: fliped keys mode on/off\n",
    "z: show/ hide zones\n",
    "e: show/ hide entry window\n",
    "v: show/ hide list view window\n",
    "n: Select Next Object\n",
    "b: Select Previous Object\n",
    "nuber keys (+/-): With extaras compiled\n",
    "in will run the Mass shifter\n",
    "\n",
    "\n",
    // What came after the list above, and is new to it.
    "Placing the selected object:\n",
    "drag its outline: move it on the ground (Ctrl: up and down)\n",
    "drag a corner square: size it (Ctrl: its height)\n",
    "x, y, z during a drag: that axis only; Esc or Ctrl+Z: put it back\n",
    "Alt+Left, Right, Up, Down: a grid step on the ground, as the view faces\n",
    "Alt+PgUp, Alt+PgDown: a grid step up, down\n",
    "r, R: turn it left, right by the turn step; a: turn step 1, 5, 15, 45, 90\n",
    "[, ]: grid spacing halved, doubled; g: snapping on/off; G: grid shown/hidden\n",
    "4: four panes (3-D, top, front, side), and one again\n",
    "keypad 7, 1, 3: top, front, side plan view; keypad 0: the 3-D view again\n",
    "\n",
};

// One string, which the compiler joins from adjacent literals, so no commas may stand between the
// pieces. A source line break adds nothing to the text; only a written \n does. For example, "are
// not yet " and "supported by \n" come out as one line, and the space before the closing quote
// keeps their words apart. The newer part opens with its own \n because the piece before it ends
// without one. Figures quoted here are copies of what the code does: the pan by a tenth, say,
// comes from pan_tenth, where a center_x of 400 gives a step of 2 * 400 / 10 = 80.
static const char dialog_help[] =
    "Welcome to Wirestead: \n \n \n Help:: \n \n Entrybox:\n \n"
    " The Entry Box is fairly simple but \n there are two things that should be noted. \n \n"
    " 1. The Entry box lists all objects but the objects \n   that have a (Disabled) are not yet "
    "supported by \n   by this version of the editer. Thoes objects will \n   not be able to be "
    "read from the map or saved to it \n\n"
    " 2. You will notice that entrys will appear and dissapear \n   Depending on the object type. \n"
    " Keys: \n \n Normal: \n PgUp: zoom in (z) \n PgDown: zoom out(z) \n Up: Rotate up (z) \n"
    " Down: Rotate down (z) \n \n"
    " Fliped mode: \n PgUp: Rotate up (z) \n PgDown: Rotate down(z) \n Up: zoom in (z) \n"
    " Down: zoom out (z) \n \n"
    " ------------ \n Left: Rotate left \n Right: Rotate right \n  \n"
    " u: subjective \n p: perspective \n t: teleport color on/off \n l: show links on/off \n"
    " c: map color on/off \n f: fliped keys mode on/off \n z: show/ hide zones \n"
    " e: show/ hide entry window \n v: show/ hide list view window \n n: Next Object \n"
    " b: Previous Object \n"
    " nuber keys (+/-): With extaras compiled\n in will run the Mass shifter\n \n Enjoy and have fun!"
    // What came after the text above, and is new to it.
    "\n \n New keys and the mouse: \n"
    " Home: frame the whole map \n"
    " . (period): frame the selected object \n"
    " Shift+Left, Right, Up, Down: pan by a tenth of the window \n"
    " Ctrl+Z: undo; Ctrl+Shift+Z or Ctrl+Y: redo \n"
    " \n"
    " In the map: drag with the left button to turn and tilt, \n"
    " with the middle button (or Shift and the left) to pan; \n"
    " the wheel zooms about the pointer; a click selects the \n"
    " nearest outline, and clicking again there the next one. \n"
    " \n"
    " Placing the selected object: \n"
    " Drag its outline to move it on the ground, in whole steps \n"
    " of the grid while snapping is on; with Ctrl held, up and down. \n"
    " Drag one of the small squares on its corners to size it, \n"
    " the opposite corner staying; with Ctrl held, its height. \n"
    " During a drag x, y or z keeps the move to that axis (again \n"
    " to free it); Esc or Ctrl+Z puts the object back. \n"
    " Alt+Left, Right, Up, Down: a grid step on the ground, as the \n"
    " view faces (Alt+Up: away from you) \n"
    " Alt+PgUp, Alt+PgDown: a grid step up, down \n"
    " r, R: turn it left, right by the turn step (15 at the start) \n"
    " a: the turn step, through 1, 5, 15, 45 and 90 degrees \n"
    " [ and ]: the grid's spacing halved, doubled (8 at the start) \n"
    " g: snapping on/off; G: the grid shown/hidden \n"
    " keypad 7, 1, 3: the top, front and side plan views, where \n"
    " the arrows and a drag on empty space pan and nothing turns; \n"
    " keypad 0: back to the 3-D view as it was \n"
    " 4: four panes, the 3-D view and the three plans; 4 again \n"
    " for one; the pane under the pointer takes the keys \n"
    " The status bar shows the point under the pointer, the grid \n"
    " and the selected object. \n"
    " \n"
    " The list also shows where meshes, groups, arcs, cones, \n"
    " spheres and tetras stand; Apply, a drag and the keys place \n"
    " them by rewriting only the lines that place them (a group's \n"
    " shift, scale and spin; a shape's position, size and rotation; \n"
    " a shift at a mesh's end). A define is placed by its groups. \n"
    " \n"
    " Included files: the objects of a file that an include line \n"
    " reads are drawn dimmed and listed in the Object List right \n"
    " after the include line's place, their file's name beside \n"
    " their own; they are read-only, changed only in that file. \n";

// Reads no map state, so unlike save_key and step_selection it needs no check of g.state and works
// before a map is loaded. Nothing remembers that the help was shown: each call prints the whole
// list again.
void show_help()
{
    // The loop takes its length from the array, so lines can be added or removed with no count or
    // end marker to update. Each entry brings its own newline, since none is added here. Passing
    // the line as an argument to "%s" lets a percent sign in the help text print as itself instead
    // of being read as a format.
    for (const char *line : console_help)
        printf("%s", line);
    // The text has static storage, so the pointer stays valid for as long as the dialog may use
    // it.
    long_message_run(GTK_MESSAGE_WARNING, dialog_help);
}
