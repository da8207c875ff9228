"""Copy in one run of the program and paste into another, through the X
server's clipboard as a user does it: Ctrl+C over the first map's selection,
Ctrl+V in the second, and the second's saved file holds the pasted blocks,
moved together, with the link joining the pasted teleporters."""

import re
import subprocess
import unittest

from wirestead_driver import Wirestead, fixture, read_file, wait_until, work_path


class Run(Wirestead):
    """One of two runs on one display: the windows of both have the same
    titles, so each run finds its own by its process id."""

    def window_id(self, title):
        if title not in self._windows:
            pattern = self._title_pattern(title)

            def search():
                r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                   capture_output=True, text=True)
                for wid in r.stdout.split():
                    pid = subprocess.run(["xdotool", "getwindowpid", wid],
                                         capture_output=True, text=True).stdout.strip()
                    if pid == str(self.process.pid):
                        return wid
                return None
            self._windows[title] = wait_until(f"the window {title!r} of run {self.process.pid}",
                                              search)
        return self._windows[title]


def blocks(text):
    """The blocks of a saved map, each as its lines up to its end line."""
    return re.findall(r"^(?:box|pyramid|teleporter|link|zone|world)\n(?:.*\n)*?end\n", text,
                      re.MULTILINE)


def position(block):
    x, y, z = re.search(r"^position (\S+) (\S+) (\S+)$", block, re.MULTILINE).groups()
    return float(x), float(y), float(z)


class ClipboardBetweenRuns(unittest.TestCase):
    def test_copy_in_one_run_and_paste_into_another(self):
        saved = work_path("pasted.wsm")
        # e2e-view.wsm: 0 world, 1 box, 2 pyramid, 3 and 4 teleporters, 5 the
        # link from 3's back to 4's front, 6 a zone.
        with Run(fixture("e2e-view.wsm")) as source, Run(fixture("e2e-road.wsm")) as target:
            source.wait_for_output("Drawing Object list\n")
            loaded = target.wait_for_output("Drawing Object list\n")
            source.move_window("Object Edit", 720, 0)
            source.move_window("Object List", 720, 520)
            for row in (1, 3, 4):
                source.select_row(row)
            wait_until("the box and the teleporters selected",
                       lambda: source.selected_rows() == [1, 3, 4])
            source.key("ctrl+c")
            source.wait_for_output("Copied 4 objects\n")

            target.key("ctrl+v")
            target.wait_for_output("Pasted 4 objects\n", loaded)
            target.save_through_windows(saved)
            target.wait_for_output("saved\n", loaded)

            # The target's pier and teleporter, then the pasted box,
            # teleporters and link.
            found = blocks(read_file(saved))
            self.assertEqual([b.split("\n")[0] for b in found],
                             ["box", "teleporter", "box", "teleporter", "teleporter", "link"])
            self.assertIn("name pier\n", found[0])
            self.assertIn("size 40.5 40 0\n", found[2])
            self.assertIn("size 10.5 10.5 0\nborder 1\n", found[3])
            # The link joined the back of the second teleporter of its map to
            # the front of the third; here they are the file's second and third.
            self.assertEqual(found[5], "link\nfrom 3\nto 4\nend\n")
            # Moved together, each where it stood from the others.
            box, one, two = (position(b) for b in found[2:5])
            self.assertEqual((one[0] - box[0], one[1] - box[1]), (400, 100))
            self.assertEqual((two[0] - box[0], two[1] - box[1]), (400, -100))

            for run in (source, target):
                run.quit_key()
                self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
