"""The solid view in the real program: w fills the faces, and the choice is
there again when the program starts next time, until w turns it off."""

import unittest

from wirestead_driver import Wirestead, fixture

# The flat box of e2e-view.wsm, x -240.5 .. -159.5 and y -40 .. 40: its
# middle in the 700 x 500 view, and its face's grey as the game's light
# leaves a face that looks straight up.
BOX_MIDDLE = (150, 250)
FACE = 0xA8B0B8


def run_once(test, solid_at_start, press_w):
    """Starts the program on the map, checks whether it shows faces, presses
    w if asked (and checks the change), and quits with q."""
    with Wirestead(fixture("e2e-view.wsm")) as app:
        app.wait_for_output("Drawing Object list\n")
        app.arrange()
        app.key("G")

        def filled(p):
            return p.pixel(*BOX_MIDDLE) == FACE
        if solid_at_start:
            app.wait_for_picture("the box's face filled at the start", filled)
        else:
            app.wait_for_picture("the box as an outline", lambda p: not filled(p))
        if press_w:
            app.key("w")
            if solid_at_start:
                app.wait_for_picture("the wireframe again", lambda p: not filled(p))
            else:
                app.wait_for_picture("the box's face filled", filled)
                test.assertIn("solid view: ", app.output())
        app.quit_key("q")
        test.assertEqual(app.wait_exit(), 0)


class SolidView(unittest.TestCase):
    def test_the_choice_is_kept_between_runs(self):
        run_once(self, solid_at_start=False, press_w=True)
        run_once(self, solid_at_start=True, press_w=True)
        run_once(self, solid_at_start=False, press_w=False)


if __name__ == "__main__":
    unittest.main()
