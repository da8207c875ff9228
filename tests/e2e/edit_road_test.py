"""The road of one edit: open a map, click a row, change Position X, Apply,
save with s through the warning and the FileSave window."""

import unittest

from wirestead_driver import (RED, Wirestead, click, find, fixture, read_file,
                              set_spin_value, spin_value, wait_until, work_path)

WARNING = ("Wirestead is not yet stable, to keep your work safe\n I suggest you save as "
           "a seprate map file. \n Use the fallowing dialog to enter your new map\n file name.")


def red_in_column(picture, x, y0, y1):
    return sum(picture.pixel(x, y) == RED for y in range(y0, y1))


class EditRoad(unittest.TestCase):
    def test_one_edit_from_the_list_to_the_saved_file(self):
        path = fixture("e2e-road.wsm")
        saved = work_path("pier.wsm")
        with Wirestead(path) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            self.assertTrue(app.output().startswith(f"args: 2\ng->fname = {path}\n"))
            self.assertIn("2 objects\n1 boxes\n0 pyramids\n0 bases\n1 teleports\n", app.output())
            app.arrange()
            self.assertEqual(app.list_table().nRows, 2)
            self.assertEqual(app.list_cell(0, "ObjName"), "pier")
            self.assertEqual(app.list_cell(1, "ObjType"), "Teleporter")
            # A header shows its underscore, to the eye and to the accessibility tree.
            self.assertEqual(app.list_cell(1, "ObjTeleport_Number"), "1")

            # The click selects the pier: the editor shows it, the map draws it red.
            app.select_row(0)
            x_spin = app.editor_spins("Position")[0]
            wait_until("the editor to show the pier", lambda: spin_value(x_spin) == 10)
            # The pier spans x 10 - 30 to 10 + 30: window x 330 to 390.
            app.wait_for_picture("the selected pier in red",
                                 lambda p: red_in_column(p, 330, 220, 240) > 0
                                 and red_in_column(p, 390, 220, 240) > 0)

            set_spin_value(x_spin, 42.5)
            click(app.button("Object Edit", "Apply"))
            after_apply = app.wait_for_output("Replacing 0 with new values\n", loaded)
            self.assertEqual(app.output()[loaded:after_apply],
                             "Applyed Changes\nReplacing 0 with new values\n")
            # Now from 12.5 to 72.5: window x 362 to 422.
            app.wait_for_picture("the pier moved to x 42.5",
                                 lambda p: red_in_column(p, 422, 220, 240) > 0
                                 and red_in_column(p, 330, 220, 240) == 0)
            self.assertEqual(app.list_cell(0, "ObjPosX"), "42.500000")

            self.assertEqual(app.save_through_windows(saved), WARNING)
            done = app.wait_for_output("saved\n", after_apply)
            self.assertEqual(app.output()[after_apply:done],
                             f"(file_Save window)g->ofname = {saved}\nsaved\n")
            self.assertEqual(read_file(saved),
                             "# A pier and a teleporter: the map of one edit, from the list "
                             "to the saved file.\n"
                             "box\nname pier\nposition 42.5 20 0\n"
                             "size 30 5 4\nend\n\n"
                             "teleporter\nposition 100 0 0\n"
                             "size 2 10 20\nborder 1\nend\n")

            # Later saves go straight to the same file, without asking.
            set_spin_value(x_spin, -5)
            click(app.button("Object Edit", "Apply"))
            applied = app.wait_for_output("Replacing 0 with new values\n", done)
            app.key("s")
            again = app.wait_for_output("saved\n", applied)
            self.assertEqual(app.output()[applied:again], "saved\n")
            self.assertTrue(app.no_alert())
            self.assertIn("position -5 20 0\n", read_file(saved))

            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
