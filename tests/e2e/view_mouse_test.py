"""The mouse and the framing keys as the user has them, through the X server:
a click on an outline selects its object as n does, a click beside it selects
nothing (and Delete then deletes nothing), the wheel zooms about the pointer, a drag turns the map, Home frames
the whole map and Shift with an arrow pans."""

import unittest

from view_keys_test import BLACK, BOX_RIGHT, RED, full, start
from wirestead_driver import Wirestead, fixture, spin_value, wait_until

BOX_LEFT = (109, 215, 110, 286)     # the box's left edge, x -240.5
BOX_RIGHT_PANNED = (260, 215, 261, 286)  # its right edge 70 pixels to the right


class ViewMouse(unittest.TestCase):
    def mouse(self, app, *actions):
        """xdotool mouse actions at points of the map view."""
        app.map_mouse(*actions)

    def test_a_click_selects_as_n_does(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            x_spin = app.editor_spins("Position")[0]
            offset = len(app.output())
            self.mouse(app, "mousemove", "350", "250", "click", "1")   # empty space
            app.wait_for_output("Selected no object\n", offset)
            app.key("Delete")
            self.mouse(app, "mousemove", "192", "250", "click", "1")   # 1 pixel off the box
            end = app.wait_for_output("Selected id => 1\n", offset)
            # Delete ran with nothing selected: every object is still listed.
            self.assertEqual(app.output()[offset:end],
                             "Selected no object\nDeleted Object\nSelected id => 1\n")
            self.assertEqual(app.list_table().nRows, 7)
            wait_until("the editor to show the box", lambda: spin_value(x_spin) == -200)
            wait_until("the box's row selected", lambda: app.selected_rows() == [1])
            app.wait_for_picture("the box selected", lambda p: full(p, BOX_RIGHT, RED))

    def test_wheel_drag_home_and_pan(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            loaded = start(app)
            # Zoomed about the box's right edge, which stays; its left edge moves.
            self.mouse(app, "mousemove", "190", "250", "click", "4")
            app.wait_for_picture("zoomed in about the pointer",
                                 lambda p: full(p, BOX_RIGHT, BLACK) and
                                 p.count(BLACK, BOX_LEFT) == 0)
            self.mouse(app, "mousemove", "190", "250", "click", "5")
            app.wait_for_picture("zoomed back", lambda p: full(p, BOX_LEFT, BLACK))

            self.mouse(app, "mousemove", "300", "300", "mousedown", "1", "mousemove", "340",
                       "300", "mousemove", "380", "300", "mouseup", "1")
            app.wait_for_picture("the map turned by the drag",
                                 lambda p: p.count(BLACK, BOX_RIGHT) < 10)

            app.key("Home")
            framed = app.wait_for_picture("the whole map framed",
                                          lambda p: p.rgb != loaded.rgb)
            self.assertNotEqual(framed.rgb, loaded.rgb)

    def test_shift_left_pans(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            app.key("shift+Left")
            app.wait_for_picture("the picture 70 pixels to the right",
                                 lambda p: full(p, BOX_RIGHT_PANNED, BLACK) and
                                 p.count(BLACK, BOX_RIGHT) == 0)


if __name__ == "__main__":
    unittest.main()
