"""Fails naming every #include under src/ that goes against the layers: the
core (world/, geom/) includes nothing above it, the windows (view/, list/,
editor/) nothing of the application (app/) nor of each other.

    include_rule_test.py SRC
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402


def why_not(includer, header):
    a, b = layers.folder_of(includer), layers.folder_of(header)
    above = b + "/" if b else "the top of src/"
    if layers.layer_of(a) == 0:
        return "the core includes nothing of " + above
    if b in layers.WINDOWS:
        return "%s/ includes nothing of another window's folder" % a
    return "%s/ includes nothing of %s" % (a, above)


def broken_includes(src):
    out = []
    for path in layers.source_files(src):
        for number, header in layers.includes(src, path):
            if not layers.may_include(path, header):
                out.append("src/%s:%d: includes %s: %s" % (path, number, header,
                                                           why_not(path, header)))
    return out


if __name__ == "__main__":
    sys.exit(layers.report(broken_includes(sys.argv[1]), "includes break the layers"))
