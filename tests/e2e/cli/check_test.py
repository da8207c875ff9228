"""wirestead --check: one line FILE:LINE: MESSAGE per problem, no console echo
of the reader, and the status 0, 1 or 2. Each map of tests/fixtures/check has
one problem, which its first line names as "# check: LINE: MESSAGE"."""

import glob
import os
import tempfile
import unittest

from cli_support import EXAMPLES, fixture, run


def problem_maps():
    return sorted(glob.glob(fixture("check", "*.wsm")))


def expected_line(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    assert first.startswith("# check: "), f"{path} does not name its problem"
    return f"{path}:{first[len('# check: '):]}"


# The maps we ship and the fixtures that are valid maps: no problem in them.
CLEAN = [os.path.join(EXAMPLES, "harbour.wsm"), os.path.join(EXAMPLES, "showcase.wsm")] + [
    fixture(name) for name in (
        "all_blocks.wsm", "e2e-road.wsm", "e2e-view.wsm", "kept/blocks.wsm",
        "kept/blocks.saved.wsm", "kept/crlf.wsm", "kept/crlf.saved.wsm", "kept/links.wsm",
        "kept/links.saved.wsm", "kept/top_level.wsm", "kept/top_level.saved.wsm")]


class Check(unittest.TestCase):
    def test_each_map_with_a_problem_gives_its_line_and_status_1(self):
        self.assertGreater(len(problem_maps()), 0)
        for path in problem_maps():
            with self.subTest(map=os.path.basename(path)):
                self.assertEqual(run("--check", path), (1, expected_line(path), ""))

    def test_several_maps_are_checked_in_the_order_given(self):
        maps = problem_maps()
        clean = CLEAN[0]
        status, out, err = run("--check", maps[1], clean, maps[0])
        self.assertEqual((status, err), (1, ""))
        self.assertEqual(out, expected_line(maps[1]) + expected_line(maps[0]))

    def test_the_maps_we_ship_and_the_valid_fixtures_have_no_problem(self):
        self.assertEqual(run("--check", *CLEAN), (0, "", ""))

    def test_a_file_that_cannot_be_read_gives_status_2_and_the_others_are_checked(self):
        missing = os.path.join(tempfile.mkdtemp(), "missing.wsm")
        folder = tempfile.mkdtemp()
        with_problem = problem_maps()[0]
        status, out, err = run("--check", missing, CLEAN[0], folder, with_problem)
        self.assertEqual(status, 2)
        self.assertEqual(out, expected_line(with_problem))
        self.assertEqual(err, f"wirestead: cannot read {missing}: No such file or directory\n"
                              f"wirestead: cannot read {folder}: Is a directory\n")

    def test_a_map_named_like_an_option_follows_the_double_dash(self):
        folder = tempfile.mkdtemp()
        with open(os.path.join(folder, "-x.wsm"), "w", encoding="utf-8") as f:
            f.write("box\nposition 1 2\nend\n")
        self.assertEqual(run("--check", "--", "-x.wsm", cwd=folder),
                         (1, "-x.wsm:2: position takes 3 numbers, not 2\n", ""))


if __name__ == "__main__":
    unittest.main()
