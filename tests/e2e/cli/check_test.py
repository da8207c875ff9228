"""wirestead --check: one line FILE:LINE: SEVERITY: MESSAGE per problem, no
console echo of the reader, and the status 0, 1 or 2. Each map of
tests/fixtures/check has one problem, which its first line names as
"# check: LINE: SEVERITY: MESSAGE"; the maps of tests/fixtures/check/clean have
none."""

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
        "e2e-road.wsm", "e2e-view.wsm", "kept/blocks.wsm", "kept/crlf.wsm", "kept/links.wsm",
        "check/clean/read-by-the-game.wsm",
        "check/clean/includes-a-material.wsm")]

MISSING_INCLUDE = "error: include '{}': no such file in the map's folder or the current folder"
MISSING_MATERIAL = "warning: matref '{}' names no material defined above it"

# Fixtures of the reader's tests that name materials and files they do not
# hold: the game reads them only in part, or refuses them.
PARTLY_READ = {
    "all_blocks.wsm": [(119, MISSING_MATERIAL.format("wood")),
                       (127, MISSING_MATERIAL.format("stone"))],
    "kept/top_level.wsm": [(1, MISSING_INCLUDE.format("common/harbour_parts.wsm")),
                           (7, MISSING_INCLUDE.format("common/lights.wsm"))],
}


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

    def test_the_fixtures_read_in_part_give_just_those_parts(self):
        for name, problems in PARTLY_READ.items():
            with self.subTest(map=name):
                path = fixture(name)
                lines = "".join(f"{path}:{line}: {message}\n" for line, message in problems)
                self.assertEqual(run("--check", path), (1, lines, ""))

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
                         (1, "-x.wsm:2: warning: position takes 3 numbers, not 2\n", ""))

    def test_an_included_file_is_looked_for_in_the_maps_folder_then_the_current_one(self):
        folder = tempfile.mkdtemp()
        path = os.path.join(folder, "map.wsm")
        with open(path, "w", encoding="utf-8") as f:
            f.write("include parts/stone.wsm\nbox\nmatref stone\nend\n")
        self.assertEqual(run("--check", path, cwd=fixture("check", "clean")), (0, "", ""))
        self.assertEqual(run("--check", path, cwd=folder), (1, (
            f"{path}:1: error: include 'parts/stone.wsm': no such file in the map's folder "
            "or the current folder\n"
            f"{path}:3: warning: matref 'stone' names no material defined above it\n"), ""))

    def test_what_the_game_refuses_or_places_nothing_of(self):
        # Each with its exact output: the problems of an included file at its
        # own path and line, an error also at the include line; a group of no
        # define; the end of a block the game does not know; drawInfo's lod
        # and matref blocks in a define, which are no problem.
        folder = tempfile.mkdtemp()
        parts = os.path.join(folder, "mapfiles")
        os.mkdir(parts)
        with open(os.path.join(parts, "zones.map"), "w", encoding="utf-8") as f:
            f.write("zone\nposition 1 2\nend\nend\n")
        maps = {
            "includes.wsm": ("include mapfiles/zones.map\n", [
                "includes.wsm:1: error: include 'mapfiles/zones.map': line 4: 'end' closes no block",
                "mapfiles/zones.map:2: warning: position takes 3 numbers, not 2",
                "mapfiles/zones.map:4: error: 'end' closes no block"]),
            "group.wsm": ("group arches\nshift 1 0 0\nend\n", [
                "group.wsm:1: warning: group 'arches' names no define: the game places nothing"]),
            "plugin.wsm": ("box\nend\ncustomzone\nposition 1 2 3\nend\n", [
                "plugin.wsm:3: warning: unknown block 'customzone'; the game reads its lines as "
                "blocks of their own",
                "plugin.wsm:5: error: 'end' closes no block: the game reads the lines of the unknown "
                "block 'customzone' (line 3) as blocks of their own and refuses the map here (a "
                "server plugin may define such a block)"]),
            "drawinfo.wsm": ("define arch\nmesh\nvertex 0 0 0\nDrawInfo\nlod\nmatref stone\n"
                             "end\nend\nend\nend\nenddef\ngroup arch\nend\n", []),
        }
        for name, (text, lines) in maps.items():
            with self.subTest(map=name):
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(text)
                out = "".join(line + "\n" for line in lines)
                self.assertEqual(run("--check", name, cwd=folder), (1 if lines else 0, out, ""))


if __name__ == "__main__":
    unittest.main()
