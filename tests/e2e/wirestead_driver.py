"""Drives the real Wirestead program as a user would, for the end-to-end tests.

Each test runs under tests/e2e/run.sh, which gives it a display, a session bus
and a work folder of its own (E2E_WORK). The program is started here, its
standard output kept in a file, keys are sent with xdotool, buttons, entries,
spin buttons and list rows are reached through the accessibility tree, and
pictures of the main window are read back pixel by pixel.
"""

import os
import signal
import subprocess
import time

import pyatspi

BINARY = os.environ.get("WIRESTEAD", "wirestead")
FIXTURES = os.environ.get("WIRESTEAD_FIXTURES", "")
EXAMPLES = os.environ.get("WIRESTEAD_EXAMPLES", "")
WORK = os.environ.get("E2E_WORK", "/tmp")

# Generous: a loaded CI machine may be slow, and nothing waits this long when
# things go right.
DEADLINE = 20.0


def fixture(name):
    return os.path.join(FIXTURES, name)


def work_path(name):
    return os.path.join(WORK, name)


def read_file(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def wait_until(what, done, timeout=DEADLINE, interval=0.02):
    """Polls done() until it gives a true value, which is returned; accessibility
    errors count as "not yet". Raises AssertionError naming what was awaited."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = done()
            if value:
                return value
        except (RuntimeError, LookupError, AttributeError) as e:
            last_error = e
        except Exception as e:  # GLib errors of the bindings
            if type(e).__name__ not in ("GError", "Error"):
                raise
            last_error = e
        if time.monotonic() > end:
            detail = f" (last error: {last_error})" if last_error else ""
            raise AssertionError(f"timed out waiting for {what}{detail}")
        time.sleep(interval)


def xdotool(*args, check=True):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
    return r.stdout


# ------------------------------------------------------------------ pictures

class Picture:
    """A screenshot: width, height and packed RGB bytes."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        """The colour at (x, y) as 0xRRGGBB."""
        i = 3 * (y * self.width + x)
        r, g, b = self.rgb[i:i + 3]
        return (r << 16) | (g << 8) | b

    def count(self, colour, box=None):
        """How many pixels, within box (x0, y0, x1, y1) if given, have colour."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        return sum(1 for y in range(y0, y1) for x in range(x0, x1)
                   if self.pixel(x, y) == colour)


def parse_ppm(data):
    """Reads a binary PPM (P6, 8 bits a channel) as ImageMagick writes it."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"not an 8-bit binary PPM: {fields}")
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[pos:pos + 3 * width * height])


def screenshot(window_id):
    data = subprocess.run(["import", "-window", str(window_id), "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    return parse_ppm(data)


RED = 0xFF0000
GREEN = 0x0A9900
BLUE = 0x090099
PURPLE = 0x730099
YELLOW = 0xFFFF00
ORANGE = 0xFFA812
BLACK = 0x000000


# ------------------------------------------------------------------ the accessibility tree

def role(node):
    return node.getRoleName()


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find_all(root, role_name=None, name=None):
    """Every node under root (root included) of that role and name, in tree
    order. Tables are not entered: every cell of one is a child."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        r = role(node)
        if (role_name is None or r == role_name) and (name is None or node.name == name):
            found.append(node)
        if r in ("table", "tree table"):
            continue
        stack.extend(reversed(children(node)))
    return found


def find(root, role_name, name=None):
    nodes = find_all(root, role_name, name)
    if not nodes:
        raise LookupError(f"no {role_name} named {name!r}")
    return nodes[0]


def visible(node):
    return node.getState().contains(pyatspi.STATE_VISIBLE)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def click(button):
    """Presses a button through its "click" action."""
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "click":
            action.doAction(i)
            return
    raise LookupError(f"{button.name!r} has no click action")


def text_of(node):
    return node.queryText().getText(0, -1)


def set_text(entry, text):
    entry.queryEditableText().setTextContents(text)


def spin_value(spin):
    return spin.queryValue().currentValue


def set_spin_value(spin, value):
    spin.queryValue().currentValue = value


# ------------------------------------------------------------------ the program

class Wirestead:
    """One run of the program. Use it in a with-block: on the way out the
    program is ended if it still runs (only this process, by its id)."""

    def __init__(self, *args, cwd=None):
        self.out_path = work_path(f"stdout-{time.monotonic_ns()}.txt")
        self.err_path = self.out_path.replace("stdout", "stderr")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen([BINARY, *args], stdout=out, stderr=err,
                                            cwd=cwd or WORK)
        self._app = None
        self._windows = {}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
        return False

    def end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # --- output and exit

    def output(self):
        return read_file(self.out_path)

    def errors(self):
        return read_file(self.err_path)

    def running(self):
        return self.process.poll() is None

    def wait_for_output(self, text, after=0):
        """Waits until text is in the output past offset after; returns the
        offset just past it, for the next wait."""
        def seen():
            ended = not self.running()
            i = self.output().find(text, after)
            if i >= 0:
                return i + len(text)
            if ended:
                raise AssertionError("the program ended")
            return None
        try:
            return wait_until(repr(text), seen)
        except AssertionError as e:
            raise AssertionError(f"{text!r} never came ({e}); the output was:\n"
                                 f"{self.output()}\nand on stderr:\n{self.errors()}") from None

    def wait_exit(self, timeout=DEADLINE):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end") from None

    # --- windows and keys

    @staticmethod
    def _title_pattern(title):
        # The main window's title names the map: "*harbour.wsm - Wirestead".
        if title == "Wirestead":
            return "^(.* - )?Wirestead$"
        return f"^{title}$"

    def window_id(self, title):
        """The X window of the toplevel titled title, once it is mapped; for
        "Wirestead", the main window whatever map its title names."""
        if title not in self._windows:
            def search():
                r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    self._title_pattern(title)], capture_output=True, text=True)
                ids = r.stdout.split()
                return ids[0] if ids else None
            self._windows[title] = wait_until(f"the window {title!r}", search)
        return self._windows[title]

    def window_gone(self, title):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                            self._title_pattern(title)], capture_output=True, text=True)
        self._windows.pop(title, None)
        return not r.stdout.split()

    def title(self):
        """The main window's title now."""
        return xdotool("getwindowname", self.window_id("Wirestead")).strip()

    def wait_for_title(self, title):
        wait_until(f"the title {title!r}", lambda: self.title() == title)

    def move_window(self, title, x, y):
        """With no window manager every window opens at (0, 0); the tool
        windows are moved off the main window as a user would."""
        wid = self.window_id(title)
        xdotool("windowmove", "--sync", wid, str(x), str(y))

    def arrange(self):
        """Puts the Object Edit and Object List windows beside the main one."""
        self.move_window("Object Edit", 720, 0)
        self.move_window("Object List", 720, 520)

    def key(self, *keys, window="Wirestead"):
        """Sends keys (xdotool key names) to a window, one after the other."""
        xdotool("key", "--window", self.window_id(window), *keys)

    def quit_key(self, key="q"):
        """A key that ends the program: its window may be gone before the key
        is released, which xdotool reports as a failure."""
        xdotool("key", "--window", self.window_id("Wirestead"), key, check=False)

    def map_top(self):
        """How far down the main window the map view starts: under the menu bar."""
        if getattr(self, "_map_top", None) is None:
            def bar_bottom():
                for w in children(self.app()):
                    if w is not None and w.name.endswith("Wirestead") and showing(w):
                        bars = find_all(w, "menu bar")
                        if bars:
                            e = bars[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                            return e.y + e.height if e.height > 0 else None
                return None
            self._map_top = wait_until("the main window's menu bar", bar_bottom)
        return self._map_top

    def picture(self, window="Wirestead"):
        """A screenshot of a window; of the main window, its map view alone."""
        shot = screenshot(self.window_id(window))
        if window != "Wirestead":
            return shot
        top = self.map_top()
        return Picture(shot.width, shot.height - top, shot.rgb[3 * shot.width * top:])

    def map_mouse(self, *actions):
        """xdotool mouse actions with points in the map view's own pixels: the
        main window's origin is the screen's (there is no window manager to
        move or frame it), and the map view starts under the menu bar."""
        moved, top = [], self.map_top()
        for k, a in enumerate(actions):
            if k >= 2 and actions[k - 2] == "mousemove":
                a = str(int(a) + top)
            moved.append(a)
        xdotool("mousemove", "--window", self.window_id("Wirestead"), "0", "0", *moved)

    def wait_for_picture(self, what, check, window="Wirestead"):
        """Takes pictures until check(picture) holds: the log comes before the
        repaint, so a picture right after a key may still be the old one."""
        def ok():
            p = self.picture(window)
            return p if check(p) else None
        try:
            return wait_until(what, ok, interval=0.05)
        except AssertionError:
            raise AssertionError(f"the picture never showed {what}") from None

    # --- the accessibility tree

    def app(self):
        if self._app is None:
            def by_pid():
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    a = desktop.getChildAtIndex(i)
                    if a is not None and a.get_process_id() == self.process.pid:
                        return a
                return None
            self._app = wait_until("the program on the accessibility bus", by_pid)
        return self._app

    def main_frame(self):
        """The main window in the accessibility tree, whatever its title says
        now: the unsaved mark comes and goes as the map changes."""
        def look():
            for w in children(self.app()):
                if w is not None and (w.name or "").endswith("Wirestead") and showing(w):
                    return w
            return None
        return wait_until("the main window in the accessibility tree", look)

    def frame(self, title):
        """The toplevel titled title, once it is shown."""
        def look():
            for w in children(self.app()):
                if w is not None and w.name == title and showing(w):
                    return w
            return None
        return wait_until(f"the window {title!r} in the accessibility tree", look)

    def alert(self):
        """The message dialog now shown (its role is "alert")."""
        def look():
            for w in children(self.app()):
                if w is not None and role(w) == "alert" and showing(w):
                    return w
            return None
        return wait_until("a message dialog", look)

    def no_alert(self):
        return not any(w is not None and role(w) == "alert" and showing(w)
                       for w in children(self.app()))

    def alert_text(self, alert):
        """The message of a dialog: its labels' texts, the longest first."""
        labels = sorted((n.name for n in find_all(alert, "label")), key=len, reverse=True)
        return labels[0] if labels else ""

    def button(self, window_title, label):
        return wait_until(f"the button {label!r}",
                          lambda: find(self.frame(window_title), "push button", label))

    def editor_spins(self, frame_title):
        """The spin buttons of one of the Object Edit window's frames, in order."""
        editor = self.frame("Object Edit")
        panel = find(editor, "panel", frame_title)
        return find_all(panel, "spin button")

    def list_table(self):
        # A view of a flat list is a "table" to the accessibility tree.
        return find(self.frame("Object List"), "table").queryTable()

    def list_cell(self, row, column_title):
        table = self.list_table()
        for c in range(table.nColumns):
            if table.getColumnHeader(c).name == column_title:
                return table.getAccessibleAt(row, c).name
        raise LookupError(f"no column {column_title!r}")

    def select_row(self, row):
        self.list_table().addRowSelection(row)

    def selected_rows(self):
        return list(self.list_table().getSelectedRows())

    # --- the road of a first save

    def save_through_windows(self, path):
        """s, the warning's Close, then path typed into the FileSave window and
        Save pressed. Returns the warning's text."""
        self.key("s")
        alert = self.alert()
        text = self.alert_text(alert)
        click(find(alert, "push button", "Close"))
        window = self.frame("FileSave")
        set_text(find(window, "text"), path)
        click(find(window, "push button", "Save"))
        wait_until("the FileSave window to close", lambda: self.window_gone("FileSave"))
        return text
