"""Runs the real Wirestead program from the command line, without a display,
for the command-line tests. The paths come from tests/CMakeLists.txt."""

import os
import subprocess
import tempfile

BINARY = os.path.abspath(os.environ.get("WIRESTEAD", "build/wirestead"))
FIXTURES = os.environ.get("WIRESTEAD_FIXTURES", "")
EXAMPLES = os.environ.get("WIRESTEAD_EXAMPLES", "")
VERSION = os.environ.get("WIRESTEAD_VERSION", "")

USAGE = "Usage: wirestead [OPTION...] [--] [MAP.wsm], or wirestead --check MAP...\n"


def fixture(*parts):
    return os.path.join(FIXTURES, *parts)


def quiet_env(**extra):
    """The environment of a run: no display, messages in English, and a
    folder of the test's own for the user's data."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LC_ALL"] = "C"
    env.setdefault("XDG_DATA_HOME", tempfile.mkdtemp(prefix="wirestead-data-"))
    env.update(extra)
    return env


def run(*args, binary=BINARY, cwd=None, env=None):
    """Runs the program with args; gives (status, stdout, stderr)."""
    r = subprocess.run([binary, *args], capture_output=True, text=True, cwd=cwd,
                       env=env or quiet_env(), timeout=60)
    return r.returncode, r.stdout, r.stderr
