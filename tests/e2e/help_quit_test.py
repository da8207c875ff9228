"""h prints its help and shows its dialog, which Close closes; q ends at once."""

import os
import unittest

from wirestead_driver import (BLACK, Wirestead, click, find, fixture, set_text, wait_until,
                              work_path)

HELP_LINES = [
    "Help::\n", "\n", "Keys:\n", "\n", "Normal:\n", "PgUp: zoom in (z) \n",
    "PgDown: zoom out(z)\n", "Up: Rotate up (z)\n", "Down: Rotate down (z)\n", "\n",
    "Fliped mode:\n", "PgUp: Rotate up (z) \n", "PgDown: Rotate down(z)\n",
    "Up: zoom in (z)\n", "Down: zoom out (z)\n", "\n", "Left: Rotate left\n",
    "Right: Rotate right\n", "\n", "u: subjective\n", "p: perspective\n",
    "t: teleport color on/off\n", "l: show links on/off\n", "c: map color on/off\n",
    "f: fliped keys mode on/off\n", "z: show/ hide zones\n", "e: show/ hide entry window\n",
    "v: show/ hide list view window\n", "n: Select Next Object\n",
    "b: Select Previous Object\n", "nuber keys (+/-): With extaras compiled\n",
    "in will run the Mass shifter\n", "\n", "\n",
]

HELP_DIALOG = "".join([
    "Welcome to Wirestead: \n \n \n Help:: \n \n Entrybox:\n \n",
    " The Entry Box is fairly simple but \n there are two things that should be noted. \n \n",
    " 1. The Entry box lists all objects but the objects \n   that have a (Disabled) are not "
    "yet supported by \n   by this version of the editer. Thoes objects will \n   not be "
    "able to be read from the map or saved to it \n\n",
    " 2. You will notice that entrys will appear and dissapear \n   Depending on the object "
    "type. \n",
    " Keys: \n \n Normal: \n PgUp: zoom in (z) \n PgDown: zoom out(z) \n Up: Rotate up (z) \n"
    " Down: Rotate down (z) \n \n",
    " Fliped mode: \n PgUp: Rotate up (z) \n PgDown: Rotate down(z) \n Up: zoom in (z) \n"
    " Down: zoom out (z) \n \n",
    " ------------ \n Left: Rotate left \n Right: Rotate right \n  \n",
    " u: subjective \n p: perspective \n t: teleport color on/off \n l: show links on/off \n"
    " c: map color on/off \n f: fliped keys mode on/off \n z: show/ hide zones \n"
    " e: show/ hide entry window \n v: show/ hide list view window \n n: Next Object \n"
    " b: Previous Object \n",
    " nuber keys (+/-): With extaras compiled\n in will run the Mass shifter\n \n"
    " Enjoy and have fun!",
])

# The last of the lines that came after HELP_LINES: the end of the mouse's.
HELP_END = "the wheel zooms about the pointer\n\n"

# The right edge of the box of e2e-view.wsm, as in the view key tests.
BOX_RIGHT = (190, 215, 191, 286)


class HelpAndQuit(unittest.TestCase):
    def test_h_prints_the_help_and_its_dialog_closes_with_close(self):
        self.assertEqual(len(HELP_LINES), 34)
        with Wirestead(fixture("e2e-view.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            for key in ("h", "H"):
                with self.subTest(key=key):
                    app.key(key)
                    alert = app.alert()
                    printed = app.wait_for_output(HELP_END, loaded)
                    # The lines as they always were, then the keys added since
                    # in their groups, and the mouse.
                    help_text = app.output()[loaded:printed]
                    self.assertEqual(help_text[:len("".join(HELP_LINES))], "".join(HELP_LINES))
                    for named in ("The view:", "Moving:", "Alt+arrow keys", "The map:"):
                        self.assertIn(named, help_text[len("".join(HELP_LINES)):])
                    self.assertNotIn("(new)", help_text)
                    # The text as it always was, then the same groups and the mouse.
                    text = app.alert_text(alert)
                    self.assertEqual(text[:len(HELP_DIALOG)], HELP_DIALOG)
                    for named in ("The view:", "Home", "Shift+arrow keys", "wheel", "click",
                                  "corner", "Alt+arrow keys", "status bar"):
                        self.assertIn(named, text[len(HELP_DIALOG):])
                    self.assertNotIn("(new)", text)
                    click(find(alert, "push button", "Close"))
                    wait_until("the help dialog to close", app.no_alert)
                    loaded = printed
                    app.wait_for_picture("the map drawn again after the dialog",
                                         lambda p: p.count(BLACK, BOX_RIGHT) == 71)
            self.assertTrue(app.running())
            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)

    def test_q_ends_at_once_without_saving(self):
        # New Map names the file, so a save would need no question: q must not make one.
        target = work_path("never-saved.wsm")
        with Wirestead() as app:
            window = app.frame("FileOpen")
            set_text(find(window, "text"), target)
            click(find(window, "push button", "New Map"))
            made = app.wait_for_output("Drawing Object list\n")
            app.key("c")
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
            self.assertEqual(app.output()[made:], "")
            self.assertFalse(os.path.exists(target))

    def test_capital_q_ends_at_once_too(self):
        with Wirestead(fixture("e2e-road.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.quit_key("Q")
            self.assertEqual(app.wait_exit(), 0)
            self.assertEqual(app.output()[loaded:], "")

    def test_quiet_prints_nothing_and_works_as_ever(self):
        with Wirestead("--quiet", fixture("e2e-road.wsm")) as app:
            app.wait_for_title("e2e-road.wsm - Wirestead")
            app.frame("Object List")
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
            self.assertEqual(app.output(), "")


if __name__ == "__main__":
    unittest.main()
