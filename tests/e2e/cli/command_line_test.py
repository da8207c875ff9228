"""The command line is read before the toolkit needs a display: --help,
--version, unknown options, "--" and the GTK options, all without DISPLAY."""

import os
import tempfile
import unittest

from cli_support import USAGE, VERSION, quiet_env, run

NO_DISPLAY = "wirestead: no display: DISPLAY is not set\n"


class Help(unittest.TestCase):
    def test_help_names_the_options_the_keys_and_the_recovery_folder(self):
        data = tempfile.mkdtemp(prefix="wirestead-data-")
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                status, out, err = run(option, env=quiet_env(XDG_DATA_HOME=data))
                self.assertEqual((status, err), (0, ""))
                for text in ("--version", "--check", "--display=DISPLAY", "--help-gtk",
                             "Keys of the main window:",
                             "  Page Up, Page Down    zoom in, zoom out",
                             "  q, Q                  quit at once; unsaved changes go to a recovery copy first",
                             "The map:",
                             "  Ctrl+Z                undo the last change to the map",
                             "Mouse in the map view:",
                             "$XDG_DATA_HOME/wirestead/recovery/",
                             "~/.local/share/wirestead/recovery/",
                             f"(here {data}/wirestead/recovery/)",
                             "Exit status:"):
                    self.assertIn(text, out)
                self.assertNotIn("(new)", out)

    def test_version_is_the_projects(self):
        self.assertRegex(VERSION, r"^\d+\.\d+\.\d+$")
        self.assertEqual(run("--version"), (0, f"wirestead {VERSION}\n", ""))


class Mistakes(unittest.TestCase):
    def test_a_command_line_that_cannot_be_read_gives_status_2_and_the_usage_line(self):
        cases = [
            (["--x"], "unknown option '--x'"),
            (["-x.wsm"], "unknown option '-x.wsm'"),
            (["map.wsm", "--frobnicate=3"], "unknown option '--frobnicate=3'"),
            (["--check"], "--check needs at least one MAP"),
            (["--display"], "Missing argument for --display"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (2, "", f"wirestead: {message}\n{USAGE}"))


class OpeningAMap(unittest.TestCase):
    """Without a display a run that opens a map gets as far as the display:
    the start lines are printed, then it stops with status 1."""

    def test_the_start_lines_count_the_program_and_its_maps(self):
        cases = [
            ([], "args: 1\nUsage: \n wirestead filename.wsm \ng->fname = (null)\n"),
            (["map.wsm"], "args: 2\ng->fname = map.wsm\n"),
            (["--", "-x.wsm"], "args: 2\ng->fname = -x.wsm\n"),
            (["first.wsm", "second.wsm"], "args: 3\ng->fname = first.wsm\n"),
            # GTK's own options are taken by the toolkit and not counted.
            (["--sync", "--name=ws", "map.wsm"], "args: 2\ng->fname = map.wsm\n"),
        ]
        for args, start in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (1, start, NO_DISPLAY))

    def test_the_display_option_names_the_display_to_open(self):
        status, out, err = run("--display", ":4711", "map.wsm")
        self.assertEqual((status, out), (1, "args: 2\ng->fname = map.wsm\n"))
        self.assertEqual(err, "wirestead: cannot open display ':4711'\n")


if __name__ == "__main__":
    unittest.main()
