"""A save to a path that cannot be written: the message on the console and in
a dialog, the program still running with the map, the FileSave window offered
again, and a second save to a good path that works."""

import os
import unittest

from wirestead_driver import (RED, Wirestead, click, find, fixture, read_file, set_text,
                              text_of, wait_until, work_path)

# The map's comment is kept and written before the block it stands before.
# Saved without an edit: the map as it was read.
PIER_MAP = ("# A pier and a teleporter: the map of one edit, from the list to the saved file.\n"
            "box\nname pier\nposition 10 20 0\nsize 30 5 4\nend\n\n"
            "teleporter\nposition 100 0 0\nsize 2 10 20\nborder 1\nend\n")


class FailedSave(unittest.TestCase):
    def test_a_failed_save_keeps_the_map_and_asks_again(self):
        bad = work_path("missing-folder/pier.wsm")
        good = work_path("pier.wsm")
        with Wirestead(fixture("e2e-road.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()

            app.save_through_windows(bad)
            failed = app.wait_for_output(f"failed to open file {bad}\n", loaded)
            self.assertEqual(app.output()[loaded:failed],
                             f"(file_Save window)g->ofname = {bad}\n"
                             f"failed to open file {bad}\n")
            self.assertFalse(os.path.exists(os.path.dirname(bad)))

            # The dialog names the file and the system's reason.
            alert = app.alert()
            self.assertEqual(app.alert_text(alert),
                             f"Could not save the map to {bad}:\nNo such file or directory")
            click(find(alert, "push button", "Close"))
            wait_until("the error dialog to close", app.no_alert)

            # Still running, with the map in the list and on the screen, and
            # the FileSave window offered again with the path that failed.
            window = app.frame("FileSave")
            entry = find(window, "text")
            self.assertEqual(text_of(entry), bad)
            app.move_window("FileSave", 0, 600)
            self.assertTrue(app.running())
            self.assertEqual(app.list_table().nRows, 2)
            app.key("c")
            app.wait_for_picture("the map still drawn",
                                 lambda p: p.count(RED, (330, 220, 331, 240)) > 0)
            self.assertTrue(app.running())

            # A good path typed there is written.
            set_text(entry, good)
            click(find(window, "push button", "Save"))
            saved = app.wait_for_output("saved\n", failed)
            self.assertEqual(app.output()[failed:saved],
                             f"(file_Save window)g->ofname = {good}\nsaved\n")
            self.assertEqual(read_file(good), PIER_MAP)
            self.assertNotIn("saved\n", app.output()[loaded:failed])

            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)

    def test_a_failed_save_leaves_the_old_file_as_it_was(self):
        # A folder in place of the map file: it cannot be replaced by a file.
        target = work_path("taken")
        os.mkdir(target)
        with Wirestead(fixture("e2e-road.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            app.save_through_windows(target)
            first = f"(file_Save window)g->ofname = {target}\n"
            wait_until("the failure line",
                       lambda: app.output().count("\n", loaded) >= 2 or not app.running())
            alert = app.alert()
            self.assertEqual(app.alert_text(alert),
                             f"Could not save the map to {target}:\nIs a directory")
            click(find(alert, "push button", "Close"))
            self.assertTrue(app.running())
            out = app.output()[loaded:]
            self.assertTrue(out.startswith(first), out)
            self.assertEqual(out.count("\n"), 2, out)
            self.assertNotIn("saved\n", out)
            self.assertTrue(os.path.isdir(target))
            self.assertEqual(os.listdir(target), [])
            self.assertEqual([n for n in os.listdir(work_path("")) if n.startswith(".")], [],
                             "no temporary file left behind")


if __name__ == "__main__":
    unittest.main()
