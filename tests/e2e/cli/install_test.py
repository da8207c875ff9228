"""cmake --install into a DESTDIR of the test's own: every file in its place
and nothing else, a desktop entry that desktop-file-validate accepts, a file
type that shared-mime-info reads, and a manual page that man renders without
a warning and that lists the keys --help lists."""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from cli_support import EXAMPLES, VERSION, quiet_env, run

BUILD = os.environ.get("WIRESTEAD_BUILD", "build")
CMAKE = os.environ.get("WIRESTEAD_CMAKE", "cmake")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
MAP_TYPE = "application/x-wirestead-map"

EXPECTED = {
    "bin/wirestead",
    "share/applications/wirestead.desktop",
    "share/mime/packages/wirestead.xml",
    "share/icons/hicolor/scalable/apps/wirestead.svg",
    "share/man/man1/wirestead.1",
    "share/wirestead/examples/harbour.wsm",
    "share/wirestead/examples/meshes.wsm",
    "share/wirestead/examples/showcase.wsm",
    "share/wirestead/examples/quay.wsm",
    "share/wirestead/examples/quay-walls.wsm",
} | {f"share/icons/hicolor/{n}x{n}/apps/wirestead.png" for n in ICON_SIZES}

TOOLS = ("desktop-file-validate", "update-mime-database", "man")


def install(prefix):
    """Installs the build under prefix in a new DESTDIR; gives the DESTDIR."""
    destdir = tempfile.mkdtemp(prefix="wirestead-install-")
    r = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], capture_output=True,
                       text=True, env=dict(os.environ, DESTDIR=destdir), timeout=120)
    if r.returncode != 0:
        raise AssertionError(f"cmake --install failed:\n{r.stdout}{r.stderr}")
    return destdir


def files_below(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return struct.unpack(">II", head[16:24])


def help_keys():
    """The keys that --help lists, one entry a row: "Page Up, Page Down", from
    the keys of the main window and the groups after them, up to the mouse."""
    status, out, _ = run("--help")
    assert status == 0
    section = out.split("Keys of the main window:\n", 1)[1].split("\nMouse in the map view:", 1)[0]
    return [re.split(r"\s{2,}", row.strip())[0] for row in section.splitlines()
            if row.startswith("  ")]


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = install("/usr")
        cls.root = os.path.join(cls.destdir, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def test_every_file_and_nothing_else(self):
        self.assertEqual(files_below(self.destdir), {f"usr/{name}" for name in EXPECTED})
        self.assertTrue(os.access(self.path("bin/wirestead"), os.X_OK))
        for name in ("harbour.wsm", "meshes.wsm", "showcase.wsm", "quay.wsm", "quay-walls.wsm"):
            with open(self.path(f"share/wirestead/examples/{name}"), "rb") as got, \
                 open(os.path.join(EXAMPLES, name), "rb") as shipped:
                self.assertEqual(got.read(), shipped.read(), name)

    def test_the_installed_program_runs(self):
        self.assertEqual(run("--version", binary=self.path("bin/wirestead")),
                         (0, f"wirestead {VERSION}\n", ""))

    def test_the_icon_comes_in_every_size(self):
        for n in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"share/icons/hicolor/{n}x{n}/apps/wirestead.png")),
                             (n, n))
        with open(self.path("share/icons/hicolor/scalable/apps/wirestead.svg"), encoding="utf-8") as f:
            self.assertIn("<svg", f.read())

    def test_the_desktop_entry_is_valid_and_opens_the_map_type(self):
        entry = self.path("share/applications/wirestead.desktop")
        r = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn(f"MimeType={MAP_TYPE};", lines)
        self.assertIn("Icon=wirestead", lines)
        self.assertIn("Exec=wirestead --quiet -- %f", lines)

    def test_the_file_type_names_wsm_files(self):
        mime = tempfile.mkdtemp(prefix="wirestead-mime-")
        try:
            shutil.copytree(self.path("share/mime/packages"), os.path.join(mime, "packages"))
            r = subprocess.run(["update-mime-database", "-V", mime], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertNotIn("rror", r.stderr + r.stdout)
            with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
                self.assertIn(f"50:{MAP_TYPE}:*.wsm", f.read().splitlines())
        finally:
            shutil.rmtree(mime, ignore_errors=True)

    def test_the_manual_page_renders_without_warnings_and_lists_the_keys(self):
        page = self.path("share/man/man1/wirestead.1")
        env = quiet_env(MANWIDTH="80")
        r = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                           env=env)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        text = r.stdout
        self.assertIn(f"Wirestead {VERSION}", text)
        for heading in ("SYNOPSIS", "OPTIONS", "KEYS", "FILES", "EXIT STATUS"):
            self.assertIn(f"\n{heading}\n", text)
        for option in ("--help", "--version", "--check", "--display=DISPLAY"):
            self.assertIn(option, text)
        self.assertIn("$XDG_DATA_HOME/wirestead/recovery/", text)
        keys = text.split("\nKEYS\n", 1)[1].split("\nFILES\n", 1)[0]
        for key in help_keys():
            self.assertRegex(keys, rf"\n {{7}}{re.escape(key)}  ", key)


class Prefix(unittest.TestCase):
    def test_the_prefix_given_to_the_install_is_where_everything_goes(self):
        destdir = install("/opt/wirestead")
        try:
            self.assertEqual(files_below(destdir), {f"opt/wirestead/{name}" for name in EXPECTED})
        finally:
            shutil.rmtree(destdir, ignore_errors=True)


if __name__ == "__main__":
    missing = [t for t in TOOLS if not shutil.which(t)]
    if missing:
        print("not installed:", ", ".join(missing), "(./scripts/install-deps.sh): skipped")
        sys.exit(77)
    unittest.main()
