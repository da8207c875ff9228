// The help: the key list on the console, then the longer text in a dialog.
// Each keeps its original text first, unchanged, and then lists the keys
// added since, in their groups, and the mouse.
#include <gtk/gtk.h>

#include "app/app.h"
#include "view/view.h"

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
};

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
    " nuber keys (+/-): With extaras compiled\n in will run the Mass shifter\n \n Enjoy and have fun!";

// What the help says after the keys and the mouse, of the parts added since
// its original text.
static const char dialog_notes[] =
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

// The rows as the help shows them: "keys: action" a line, a row without
// keys going on from the one before; each line begins with lead and ends
// with tail.
static std::string help_rows(const std::vector<key_help> &rows, const char *lead,
                             const char *tail)
{
    std::string text;
    for (const key_help &k : rows)
        text += std::string(lead) + (*k.keys ? std::string(k.keys) + ": " : std::string("   ")) +
                k.action + tail;
    return text;
}

// The keys added since the original text, by group, then the mouse.
static std::string added_help(const char *lead, const char *tail)
{
    std::string text;
    for (const key_group &group : added_key_groups)
        text += std::string(lead) + group.heading + ":" + tail +
                help_rows(group.rows, lead, tail) + lead + tail;
    return text + lead + "The mouse in the map view:" + tail +
           help_rows(main_window_mouse, lead, tail) + lead + tail;
}

void show_help()
{
    for (const char *line : console_help)
        printf("%s", line);
    printf("%s", added_help("", "\n").c_str());
    long_message_run(GTK_MESSAGE_WARNING,
                     std::string(dialog_help) + "\n \n" + added_help(" ", " \n") + dialog_notes);
}
