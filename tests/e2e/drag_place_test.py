"""Placing an object with the mouse and the keys, through the X server as a
user does it: a drag on the selected box moves it by whole grid steps, the
status bar says by how much, one Ctrl+Z takes the whole drag back, Esc puts
the box back during a drag, Alt+Right nudges it, and the saved file holds
where it ended."""

import unittest

from view_keys_test import RED, full, start
from wirestead_driver import Wirestead, find_all, fixture, read_file, spin_value, \
    wait_until, work_path

# The box of e2e-view.wsm spans x -240.5 .. -159.5 and y -40 .. 40: its right
# edge is window column 190, rows 210 to 290.
BOX_RIGHT_EDGE = (190, 250)


def moved_right_edge(dx, dy=0):
    """The strip of the box's right edge after a move by dx, dy world units."""
    return (190 + dx, 215 - dy, 191 + dx, 286 - dy)


class DragPlace(unittest.TestCase):
    def status_texts(self, app):
        return [label.name for label in find_all(app.main_frame(), "label")]

    def test_drag_esc_undo_nudge_and_save(self):
        saved = work_path("dragged.wsm")
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            # start hides the grid; shown again, as the program starts.
            app.key("G")
            x_spin, y_spin = app.editor_spins("Position")[:2]
            x, y = BOX_RIGHT_EDGE
            app.map_mouse("mousemove", str(x), str(y), "click", "1")
            app.wait_for_output("Selected id => 1\n")
            wait_until("the editor to show the box", lambda: spin_value(x_spin) == -200)

            # 19 right and 10 up: 16 and 8 on the grid of 8.
            app.map_mouse("mousemove", str(x), str(y), "mousedown", "1",
                          "mousemove", str(x + 6), str(y - 4),
                          "mousemove", str(x + 19), str(y - 10), "mouseup", "1")
            wait_until("the editor to show the moved box",
                       lambda: (spin_value(x_spin), spin_value(y_spin)) == (-184, 8))
            app.wait_for_picture("the box drawn 16 to the right and 8 up",
                                 lambda p: full(p, moved_right_edge(16, 8), RED))
            wait_until("the status bar to show the box",
                       lambda: any("box at -184 8 0" in t for t in self.status_texts(app)))
            self.assertTrue(any("grid 8, snap on" in t for t in self.status_texts(app)))
            self.assertTrue(app.title().startswith("*"))

            app.key("ctrl+z")
            wait_until("the whole drag undone", lambda: spin_value(x_spin) == -200)
            app.wait_for_picture("the box back", lambda p: full(p, moved_right_edge(0), RED))

            # Esc during a drag: the box goes back, and the release changes nothing.
            app.map_mouse("mousemove", str(x), str(y), "mousedown", "1",
                          "mousemove", str(x + 20), str(y), "mousemove", str(x + 40), str(y))
            app.wait_for_picture("the box following the pointer",
                                 lambda p: full(p, moved_right_edge(40), RED))
            app.key("Escape")
            app.wait_for_picture("the box put back", lambda p: full(p, moved_right_edge(0), RED))
            app.map_mouse("mouseup", "1")
            self.assertEqual(spin_value(x_spin), -200)

            app.key("alt+Right", "alt+Right")
            wait_until("two grid steps to the right", lambda: spin_value(x_spin) == -184)
            app.save_through_windows(saved)
            app.wait_for_output("saved\n")
            self.assertIn("box\nposition -184 0 0\nsize 40.5 40 0\nend\n",
                          read_file(saved))

            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
