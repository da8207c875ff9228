"""Fails naming every circle of files: a group of files each of which reaches
the others through what it includes and what its object calls. A header and
the .cpp of the same name are one file here; a header's own inline code
counts as the header's calls (its probe, compiled with every inline function
kept, tells them).

    circle_test.py SRC OBJECTS PROBES

OBJECTS lists the program's object files, one a line; PROBES the objects of
the headers' probes (each the compiled "#include" of one header).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402


def listed(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def described(graph, group):
    """The files of a circle, and every edge between them with why it is there."""
    lines = ["a circle of %d files: %s" % (len(group), " ".join(group))]
    members = set(group)
    for a in group:
        for b, whys in sorted(graph.edges[a].items()):
            if b in members:
                more = " (and %d more)" % (len(whys) - 1) if len(whys) > 1 else ""
                lines.append("    " + whys[0] + more)
    return "\n".join(lines)


def main():
    src, objects, probes = sys.argv[1], listed(sys.argv[2]), listed(sys.argv[3])
    graph = layers.Graph()
    layers.include_edges(graph, src)
    definer = layers.object_edges(graph, objects)
    layers.header_edges(graph, src, probes, definer)
    return layers.report([described(graph, group) for group in graph.circles()], "circles")


if __name__ == "__main__":
    sys.exit(main())
