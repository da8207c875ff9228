"""Setting objects aside in the real program: Ctrl+H hides the selected box
and n passes over it, Ctrl+L locks the pyramid, drawn in its own colour, the
status bar counts both; the next run of the program finds them as they were,
Ctrl+Shift+H and Ctrl+Shift+L bring everything back, and the title never
shows an unsaved change."""

import os
import unittest

from view_keys_test import BOX_RIGHT, PYRAMID_RIGHT, empty, full
from wirestead_driver import BLACK, Wirestead, find_all, fixture, wait_until

LOCKED = 0x1E9AA8
KEPT = os.path.join(os.environ["HOME"], ".local/share/wirestead/hidden")


def opened(app):
    app.wait_for_output("Drawing Object list\n")
    app.arrange()
    # The grid hidden: its lines cross the strips that must show nothing.
    app.key("G")


def status_says(app, text):
    return any(text in (label.name or "") for label in find_all(app.main_frame(), "label"))


class Crowded(unittest.TestCase):
    def test_hidden_and_locked_objects_are_set_aside_and_kept_for_the_next_run(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            opened(app)
            app.wait_for_picture("the map as loaded", lambda p: full(p, BOX_RIGHT, BLACK))
            at = len(app.output())
            app.key("n")
            at = app.wait_for_output("Selected id => 1\n", at)
            app.key("ctrl+h")
            app.wait_for_picture("the box hidden", lambda p: empty(p, BOX_RIGHT)
                                 and full(p, PYRAMID_RIGHT, BLACK))
            at = app.wait_for_output("Hid 1 object\n", at)
            # From nothing selected: the world block, then past the box to the pyramid.
            app.key("n", "n")
            app.wait_for_output("Selected id => 2\n", app.wait_for_output("Selected id => 0\n", at))
            app.key("ctrl+l", "Escape")
            app.wait_for_picture("the pyramid locked", lambda p: full(p, PYRAMID_RIGHT, LOCKED)
                                 and empty(p, BOX_RIGHT))
            wait_until("the status bar to count them", lambda: status_says(app, "1 hidden, 1 locked"))
            self.assertFalse(app.title().startswith("*"), app.title())
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(len(os.listdir(KEPT)), 1)

        with Wirestead(fixture("e2e-view.wsm")) as app:
            opened(app)
            app.wait_for_picture("the box still hidden, the pyramid still locked",
                                 lambda p: empty(p, BOX_RIGHT) and full(p, PYRAMID_RIGHT, LOCKED))
            wait_until("the status bar to count them", lambda: status_says(app, "1 hidden, 1 locked"))
            app.key("ctrl+shift+h", "ctrl+shift+l")
            app.wait_for_picture("everything shown and unlocked", lambda p: full(p, BOX_RIGHT, BLACK)
                                 and full(p, PYRAMID_RIGHT, BLACK))
            self.assertFalse(app.title().startswith("*"), app.title())
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(os.listdir(KEPT), [], "nothing set aside, nothing kept")


if __name__ == "__main__":
    unittest.main()
