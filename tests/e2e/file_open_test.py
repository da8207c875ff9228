"""A start without a map: the usage line and the FileOpen window, then Open or
New Map; paths that cannot be read; and File > Open..., which opens the chosen
map in this window."""

import shutil
import subprocess
import unittest

from wirestead_driver import (RED, Wirestead, click, find, find_all, fixture, read_file,
                              set_text, showing, text_of, wait_until, work_path)

START = "args: 1\nUsage: \n wirestead filename.wsm \ng->fname = (null)\n"
DEFAULT_PATH = "/path/to/file/map_file.wsm"


def file_open(app):
    """The FileOpen window and its entry, once the timer has shown it."""
    window = app.frame("FileOpen")
    return window, find(window, "text")


class FileOpen(unittest.TestCase):
    def test_open_loads_the_typed_path(self):
        path = fixture("e2e-road.wsm")
        with Wirestead() as app:
            window, entry = file_open(app)
            self.assertEqual(app.output(), START)
            self.assertEqual(text_of(entry), DEFAULT_PATH)
            set_text(entry, path)
            click(find(window, "push button", "Open"))
            app.wait_for_output("Drawing Object list\n")
            out = app.output()
            self.assertTrue(out.startswith(START + f"(fopen window)g->fname = {path}\n"), out)
            self.assertIn(f"Done Reading file {path}\nRead: \n2 objects\n1 boxes\n", out)
            self.assertTrue(out.endswith("0 zones\nDrawing Object list\n"), out)
            wait_until("the FileOpen window to go", lambda: app.window_gone("FileOpen"))
            self.assertEqual(app.list_table().nRows, 2)
            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)

    def test_new_map_makes_a_box_that_s_writes_at_once_to_the_typed_path(self):
        path = work_path("fresh.wsm")
        with Wirestead() as app:
            window, entry = file_open(app)
            set_text(entry, path)
            click(find(window, "push button", "New Map"))
            made = app.wait_for_output("Drawing Object list\n")
            self.assertEqual(app.output(), START + f"(fopen window)g->ofname = {path}\n"
                             "Added Object\nDrawing Object list\n")
            wait_until("the FileOpen window to go", lambda: app.window_gone("FileOpen"))
            app.arrange()
            self.assertEqual(app.list_table().nRows, 1)
            self.assertEqual(app.list_cell(0, "ObjType"), "Box")
            self.assertEqual(app.list_cell(0, "ObjSizeX"), "50.000000")
            # The box, x and y from -50 to 50 at the origin, is the selected object.
            app.wait_for_picture("the new box in red",
                                 lambda p: p.count(RED, (300, 210, 301, 290)) == 80
                                 and p.count(RED, (400, 210, 401, 290)) == 80)

            app.key("s")
            saved = app.wait_for_output("saved\n", made)
            self.assertEqual(app.output()[made:saved], "saved\n")
            self.assertTrue(app.no_alert(), "New Map named the file: no warning")
            self.assertEqual(read_file(path), "box\nposition 0.00 0.00 0.00\n"
                             "size 50.00 50.00 50.00\nrotation 0.00\nend\n\n\n")

    def test_open_of_a_path_that_cannot_be_read_says_why_and_asks_again(self):
        path = fixture("e2e-road.wsm")
        with Wirestead() as app:
            window, entry = file_open(app)
            click(find(window, "push button", "Open"))
            failed = app.wait_for_output(f"failed to open file {DEFAULT_PATH}\n")
            self.assertEqual(app.output(), START + f"(fopen window)g->fname = {DEFAULT_PATH}\n"
                             f"failed to open file {DEFAULT_PATH}\n")
            alert = app.alert()
            self.assertEqual(app.alert_text(alert),
                             f"Could not open {DEFAULT_PATH}:\nNo such file or directory")
            click(find(alert, "push button", "Close"))

            # The program goes on, and the FileOpen window is back with the path.
            window, entry = file_open(app)
            self.assertTrue(app.running())
            self.assertEqual(text_of(entry), DEFAULT_PATH)
            set_text(entry, path)
            click(find(window, "push button", "Open"))
            app.wait_for_output("Drawing Object list\n", failed)
            self.assertEqual(app.list_table().nRows, 2)
            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)

    def test_a_map_argument_that_cannot_be_read_fails(self):
        missing = work_path("no-such-map.wsm")
        with Wirestead(missing) as app:
            alert = app.alert()
            self.assertEqual(app.alert_text(alert),
                             f"Could not open {missing}:\nNo such file or directory")
            click(find(alert, "push button", "Close"))
            status = app.wait_exit()
            self.assertEqual(app.output(), f"args: 2\ng->fname = {missing}\n"
                             f"failed to open file {missing}\n")
            self.assertNotEqual(status, 0)

    def test_a_map_argument_that_is_no_map_fails(self):
        letter = work_path("letter.wsm")
        with open(letter, "w", encoding="utf-8") as f:
            f.write("Dear map maker,\nthis is a letter.\n")
        with Wirestead(letter) as app:
            alert = app.alert()
            self.assertEqual(app.alert_text(alert),
                             f"Could not open {letter}:\nThis is no map file: not one line of it "
                             "begins with a word of the map format.")
            click(find(alert, "push button", "Close"))
            self.assertEqual(app.wait_exit(), 1)

    def test_file_open_opens_the_chosen_map_in_this_window(self):
        other = work_path("harbour.map")
        shutil.copy(fixture("e2e-view.wsm"), other)
        with Wirestead(fixture("e2e-road.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            bar = find(app.main_frame(), "menu bar")
            item = [n for n in find_all(find(bar, "menu", "File"), "menu item")
                    if n.name == "Open..."][0]
            click(item)
            chooser = app.frame("Open Map")
            # The location entry, where a path is typed.
            app.key("ctrl+l", window="Open Map")
            entry = wait_until("the chooser's location entry",
                               lambda: [t for t in find_all(chooser, "text") if showing(t)])
            set_text(entry[0], other)
            click(find(chooser, "push button", "Open"))
            app.wait_for_output(f"Done Reading file {other}\n", loaded)
            app.wait_for_title("harbour.map - Wirestead")
            self.assertTrue(app.running())
            self.assertNotIn("Selected", app.output()[loaded:])
            wait_until("the other map's rows", lambda: app.list_table().nRows == 7)
            windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                      " - Wirestead$"], capture_output=True, text=True)
            self.assertEqual(len(windows.stdout.split()), 1, "one main window, this one")
            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
