"""The safety net from start to quit: open a map, delete, undo, edit, save and
quit, with the title following; and a quit with unsaved work, whose recovery
copy the next start offers."""

import glob
import os
import shutil
import signal
import unittest

from wirestead_driver import (Wirestead, click, find, fixture, read_file, set_spin_value,
                              spin_value, text_of, wait_until, work_path)

RECOVERY = os.path.join(os.environ["HOME"], ".local", "share", "wirestead", "recovery")


def harbour():
    """A copy of the pier map that the test may save over."""
    path = work_path("harbour.wsm")
    shutil.copyfile(fixture("e2e-road.wsm"), path)
    return path


def recovery_copies():
    return glob.glob(os.path.join(RECOVERY, "*.wsm"))


class SafetyNet(unittest.TestCase):
    def test_open_delete_undo_edit_save_quit(self):
        path = harbour()
        original = read_file(path)
        with Wirestead(path) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            app.wait_for_title("harbour.wsm - Wirestead")

            # A wrong Delete, taken back with Ctrl+Z in the main window.
            app.select_row(0)
            x_spin = app.editor_spins("Position")[0]
            wait_until("the editor to show the pier", lambda: spin_value(x_spin) == 10)
            click(app.button("Object Edit", "Delete"))
            # The next row takes its place in Object Edit.
            deleted = app.wait_for_output("Removed object 0\nSelected id => 1\n", loaded)
            wait_until("the row to go", lambda: app.list_table().nRows == 1)
            app.wait_for_title("*harbour.wsm - Wirestead")

            app.key("ctrl+z")
            undone = app.wait_for_output("Undone: Delete\n", deleted)
            wait_until("the row to come back", lambda: app.list_table().nRows == 2)
            self.assertEqual(app.list_cell(0, "ObjName"), "pier")
            app.wait_for_title("harbour.wsm - Wirestead")
            self.assertEqual(app.output()[deleted:undone], "Undone: Delete\n")

            # An edit, saved with s through the warning and the FileSave
            # window, which starts with the map's own path.
            set_spin_value(x_spin, 42.5)
            click(app.button("Object Edit", "Apply"))
            applied = app.wait_for_output("Replacing 0 with new values\n", undone)
            app.wait_for_title("*harbour.wsm - Wirestead")
            app.key("s")
            alert = app.alert()
            click(find(alert, "push button", "Close"))
            window = app.frame("FileSave")
            self.assertEqual(text_of(find(window, "text")), path)
            click(find(window, "push button", "Save"))
            saved = app.wait_for_output("saved\n", applied)
            self.assertEqual(app.output()[applied:saved],
                             f"(file_Save window)g->ofname = {path}\nsaved\n")
            app.wait_for_title("harbour.wsm - Wirestead")
            self.assertIn("position 42.5 20 0\n", read_file(path))
            self.assertNotEqual(read_file(path), original)

            # Nothing unsaved: q ends at once and writes no recovery copy.
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
            self.assertEqual(app.output()[saved:], "")
            self.assertEqual(recovery_copies(), [])

    def test_unsaved_work_survives_q_and_is_offered_at_the_next_start(self):
        path = harbour()
        original = read_file(path)
        with Wirestead(path) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            app.select_row(0)
            x_spin = app.editor_spins("Position")[0]
            wait_until("the editor to show the pier", lambda: spin_value(x_spin) == 10)
            set_spin_value(x_spin, -7.5)
            click(app.button("Object Edit", "Apply"))
            applied = app.wait_for_output("Replacing 0 with new values\n", loaded)
            app.wait_for_title("*harbour.wsm - Wirestead")
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)
            copies = recovery_copies()
            self.assertEqual(len(copies), 1, copies)
            self.assertEqual(app.output()[applied:],
                             f"saved\nUnsaved changes kept in the recovery copy {copies[0]}\n")
        self.assertEqual(read_file(path), original, "the map itself is untouched")
        self.assertTrue(os.path.basename(copies[0]).startswith("harbour-"))
        self.assertIn("position -7.5 20 0\n", read_file(copies[0]))

        with Wirestead(path) as app:
            alert = app.alert()
            self.assertIn("recovery copy of harbour.wsm", app.alert_text(alert))
            click(find(alert, "push button", "Open Recovery Copy"))
            loaded = app.wait_for_output("Drawing Object list\n")
            self.assertIn(f"Opening the recovery copy {copies[0]}\n", app.output())
            app.arrange()
            self.assertEqual(app.list_cell(0, "ObjPosX"), "-7.500000")
            app.wait_for_title("*harbour.wsm - Wirestead")

            # Saved, the work is in its map and the copy goes.
            app.key("s")
            click(find(app.alert(), "push button", "Close"))
            window = app.frame("FileSave")
            click(find(window, "push button", "Save"))
            app.wait_for_output("saved\n", loaded)
            app.wait_for_title("harbour.wsm - Wirestead")
            self.assertIn("position -7.5 20 0\n", read_file(path))
            self.assertEqual(recovery_copies(), [])
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)

    def test_unsaved_work_survives_the_end_of_the_session(self):
        """SIGTERM (the desktop logging out) and SIGHUP (the terminal closed)
        write the recovery copy before the program ends; the next start offers it."""
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                path = harbour()
                with Wirestead(path) as app:
                    loaded = app.wait_for_output("Drawing Object list\n")
                    app.arrange()
                    app.select_row(0)
                    x_spin = app.editor_spins("Position")[0]
                    wait_until("the editor to show the pier", lambda: spin_value(x_spin) == 10)
                    set_spin_value(x_spin, 3.25)
                    click(app.button("Object Edit", "Apply"))
                    applied = app.wait_for_output("Replacing 0 with new values\n", loaded)
                    app.process.send_signal(number)
                    self.assertEqual(app.wait_exit(), -number)
                    copies = recovery_copies()
                    self.assertEqual(len(copies), 1, copies)
                    self.assertEqual(app.output()[applied:],
                                     f"saved\nUnsaved changes kept in the recovery copy {copies[0]}\n")
                self.assertIn("position 3.25 20 0\n", read_file(copies[0]))

                with Wirestead(path) as app:
                    alert = app.alert()
                    self.assertIn("recovery copy of harbour.wsm", app.alert_text(alert))
                    click(find(alert, "push button", "Open Recovery Copy"))
                    app.wait_for_output("Drawing Object list\n")
                    app.wait_for_title("*harbour.wsm - Wirestead")
                    app.quit_key("q")
                    self.assertEqual(app.wait_exit(), 0)
                for copy in recovery_copies():
                    os.unlink(copy)


if __name__ == "__main__":
    unittest.main()
