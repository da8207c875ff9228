"""The keys as the user sees them: zooming and turning move the picture, the
toggles change colours and what is drawn, n and b step the selection and the
editor follows."""

import unittest

from wirestead_driver import (BLACK, BLUE, ORANGE, RED, YELLOW, Wirestead, fixture,
                              spin_value, wait_until)

# Where the edges of e2e-view.wsm fall in the 700 x 500 view (centre 350, 250),
# as (x0, y0, x1, y1) strips one pixel wide along an edge.
BOX_RIGHT = (190, 215, 191, 286)        # box x -240.5 .. -159.5
BOX_RIGHT_ZOOMED = (174, 220, 175, 280)  # the same edge scaled by 1.1
PYRAMID_RIGHT = (180, 375, 181, 426)    # pyramid x -230.5 .. -169.5, y -180.5 .. -119.5
TELE_LEFT = (539, 142, 540, 158)        # teleporter 1, x 189.5 .. 210.5, y 89.5 .. 110.5
LINK = (550, 200, 551, 301)             # link line from (200, 100) to (200, -100)
ZONE_LEFT = (319, 85, 320, 116)         # zone x -30.5 .. 30.5, y 129.5 .. 170.5


def full(picture, strip, colour):
    """Whether every pixel of the strip has the colour."""
    x0, y0, x1, y1 = strip
    return picture.count(colour, strip) == (x1 - x0) * (y1 - y0)


def empty(picture, strip):
    """Whether nothing is drawn in the strip (all of it one background colour)."""
    x0, y0, x1, y1 = strip
    background = picture.pixel(x0, y0)
    return background not in (BLACK, RED, BLUE, YELLOW, ORANGE) and \
        picture.count(background, strip) == (x1 - x0) * (y1 - y0)


def start(app):
    app.wait_for_output("Drawing Object list\n")
    app.arrange()
    # The grid hidden: its lines cross the strips that must show nothing.
    app.key("G")
    return app.wait_for_picture("the map as loaded", lambda p: full(p, BOX_RIGHT, BLACK)
                                and full(p, TELE_LEFT, YELLOW) and full(p, ZONE_LEFT, ORANGE)
                                and full(p, PYRAMID_RIGHT, BLACK) and empty(p, LINK))


class ViewKeys(unittest.TestCase):
    def test_zoom_and_turn_keys_move_the_picture(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            loaded = start(app)
            app.key("Page_Up")
            app.wait_for_picture("the box zoomed in", lambda p: full(p, BOX_RIGHT_ZOOMED, BLACK)
                                 and empty(p, BOX_RIGHT))
            app.key("Page_Down")
            app.wait_for_picture("the box zoomed back", lambda p: full(p, BOX_RIGHT, BLACK))

            app.key(*["Left"] * 5)
            turned = app.wait_for_picture("the map turned by 10 degrees",
                                          lambda p: p.count(BLACK, BOX_RIGHT) < 10)
            self.assertNotEqual(turned.rgb, loaded.rgb)
            app.key(*["Right"] * 5)
            app.wait_for_picture("the map turned back", lambda p: full(p, BOX_RIGHT, BLACK))

            app.key(*["Up"] * 10)
            app.wait_for_picture("the map tilted", lambda p: p.rgb != loaded.rgb
                                 and not full(p, BOX_RIGHT, BLACK))

    def test_flipped_mode_swaps_zooming_and_tilting(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            app.key("f", "Up")
            app.wait_for_picture("Up zooming in the flipped mode",
                                 lambda p: full(p, BOX_RIGHT_ZOOMED, BLACK))
            # One degree of tilt barely shows on a flat map: what counts is
            # that Down no longer zooms out. The c after it marks when it is done.
            app.key("f", "Down", "c")
            app.wait_for_picture("the box still zoomed after Down",
                                 lambda p: full(p, BOX_RIGHT_ZOOMED, RED) and empty(p, BOX_RIGHT))

    def test_toggles_change_colours_and_what_is_drawn(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            app.key("t")
            app.wait_for_picture("teleporters and zone without their colours",
                                 lambda p: full(p, TELE_LEFT, BLACK) and full(p, ZONE_LEFT, BLACK))
            app.key("t")
            app.wait_for_picture("teleporter colours back",
                                 lambda p: full(p, TELE_LEFT, YELLOW) and full(p, ZONE_LEFT, ORANGE))

            app.key("c")
            app.wait_for_picture("map colours: box red, pyramid blue, teleporter still yellow",
                                 lambda p: full(p, BOX_RIGHT, RED) and full(p, PYRAMID_RIGHT, BLUE)
                                 and full(p, TELE_LEFT, YELLOW) and full(p, ZONE_LEFT, ORANGE))
            app.key("c")
            app.wait_for_picture("map colours off",
                                 lambda p: full(p, BOX_RIGHT, BLACK) and full(p, PYRAMID_RIGHT, BLACK))

            app.key("z")
            app.wait_for_picture("the zone hidden", lambda p: empty(p, ZONE_LEFT)
                                 and full(p, BOX_RIGHT, BLACK))
            app.key("z")
            app.wait_for_picture("the zone shown", lambda p: full(p, ZONE_LEFT, ORANGE))

            app.key("l")
            app.wait_for_picture("the link in red", lambda p: full(p, LINK, RED))
            app.key("l")
            app.wait_for_picture("the link hidden", lambda p: empty(p, LINK))

            # Capitals are no commands.
            app.key("C", "Z", "L", "T")
            app.key("t")
            app.wait_for_picture("only the last t counted",
                                 lambda p: full(p, TELE_LEFT, BLACK) and full(p, BOX_RIGHT, BLACK)
                                 and full(p, ZONE_LEFT, BLACK) and empty(p, LINK))

    def test_n_and_b_step_the_selection_and_the_editor_follows(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            x_spin = app.editor_spins("Position")[0]
            offset = len(app.output())

            def step(key, selected, x):
                nonlocal offset
                app.key(key)
                end = app.wait_for_output(f"Selected id => {selected}\n", offset)
                self.assertEqual(app.output()[offset:end], f"Selected id => {selected}\n")
                offset = end
                wait_until(f"the editor to show object {selected}",
                           lambda: spin_value(x_spin) == x)
                wait_until(f"row {selected} selected", lambda: app.selected_rows() == [selected])

            step("n", 1, -200)
            app.wait_for_picture("the box selected", lambda p: full(p, BOX_RIGHT, RED))
            step("n", 2, -200)
            app.wait_for_picture("the pyramid selected", lambda p: full(p, PYRAMID_RIGHT, RED)
                                 and full(p, BOX_RIGHT, BLACK))
            step("b", 1, -200)
            step("b", 0, 0)
            step("b", 0, 0)   # at the first object it stays
            app.wait_for_picture("nothing drawn selected", lambda p: full(p, BOX_RIGHT, BLACK)
                                 and full(p, PYRAMID_RIGHT, BLACK))
            for selected, x in ((1, -200), (2, -200), (3, 200), (4, 200), (5, 0), (6, 0), (6, 0)):
                step("n", selected, x)

    def test_e_and_v_hide_and_show_the_tool_windows(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            for key, title in (("e", "Object Edit"), ("v", "Object List")):
                with self.subTest(key=key):
                    app.key(key)
                    wait_until(f"{title} hidden", lambda: app.window_gone(title))
                    app.key(key)
                    wait_until(f"{title} shown", lambda: not app.window_gone(title))
            # Hidden and shown, not built again: both still follow the selection.
            x_spin = app.editor_spins("Position")[0]
            offset = len(app.output())
            app.key("n")
            app.wait_for_output("Selected id => 1\n", offset)
            wait_until("the editor to show the box", lambda: spin_value(x_spin) == -200)
            wait_until("the box's row selected", lambda: app.selected_rows() == [1])
            self.assertEqual(app.output().count("Drawing Object list\n"), 1)


if __name__ == "__main__":
    unittest.main()
