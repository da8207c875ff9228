"""The layers of Wirestead's source and the graph of its files.

The folders stand in layers: the core (world/, geom/) at the bottom, the
windows (view/, list/, editor/) on it, and the application (app/, with the
files at the top of src/) over them all. A file may include a header of its
own folder, of a folder below its layer, and of the core; the windows' folders
include nothing of each other.

The graph has a node for each file, a header and the .cpp of the same name in
the same folder together as one (foo.h with foo.cpp), and an edge from a file
to each header it includes and to each file whose object defines a symbol its
object uses.
"""

import collections
import os
import re
import subprocess

CORE = ("world", "geom")
WINDOWS = ("view", "list", "editor")

# Either form: a header of the program is known by being found under src/.
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(folder):
    """0 for the core, 1 for the windows, 2 for the application and the rest."""
    if folder in CORE:
        return 0
    if folder in WINDOWS:
        return 1
    return 2


def folder_of(path):
    """The folder of a path relative to src/: "" for the files at its top."""
    return path.split("/", 1)[0] if "/" in path else ""


def may_include(includer, header):
    """Whether the file includer may include header (both relative to src/)."""
    a, b = folder_of(includer), folder_of(header)
    if a == b:
        return True
    if a in WINDOWS and b in WINDOWS:
        return False
    return layer_of(b) < layer_of(a) or (layer_of(a) == 0 and layer_of(b) == 0)


def source_files(src):
    """Every header and .cpp under src, relative to it."""
    out = []
    for root, _, files in os.walk(src):
        for name in files:
            if name.endswith((".h", ".cpp")):
                out.append(os.path.relpath(os.path.join(root, name), src))
    return sorted(out)


def includes(src, path):
    """The headers path includes under src, each as (line number, header), the
    header relative to src/ as the compiler finds it: beside path first."""
    found = []
    with open(os.path.join(src, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if os.path.exists(os.path.join(src, beside)):
                found.append((number, beside))
            elif os.path.exists(os.path.join(src, name)):
                found.append((number, os.path.normpath(name)))
    return found


def report(findings, what):
    """Prints each finding and how many there are; the status of the test."""
    for finding in findings:
        print(finding)
    if not findings:
        return 0
    print("%d %s" % (len(findings), what))
    return 1


def node_of(path):
    """foo.h and foo.cpp of one folder are one node: folder/foo."""
    return os.path.splitext(path)[0]


class Graph:
    def __init__(self):
        self.edges = collections.defaultdict(dict)  # node -> {node: [why, ...]}
        self.nodes = set()

    def add(self, a, b, why):
        self.nodes.update((a, b))
        if a != b:
            self.edges[a].setdefault(b, []).append(why)

    def circles(self):
        """The strongly connected groups of more than one node, each sorted."""
        index, low, on_stack, stack, groups = {}, {}, set(), [], []
        counter = [0]

        def visit(v):
            # Iterative Tarjan: a map of thousands of edges goes deep.
            work = [(v, iter(sorted(self.edges[v])))]
            index[v] = low[v] = counter[0]
            counter[0] += 1
            stack.append(v)
            on_stack.add(v)
            while work:
                node, it = work[-1]
                advanced = False
                for w in it:
                    if w not in index:
                        index[w] = low[w] = counter[0]
                        counter[0] += 1
                        stack.append(w)
                        on_stack.add(w)
                        work.append((w, iter(sorted(self.edges[w]))))
                        advanced = True
                        break
                    if w in on_stack:
                        low[node] = min(low[node], index[w])
                if advanced:
                    continue
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        w = stack.pop()
                        on_stack.discard(w)
                        group.append(w)
                        if w == node:
                            break
                    if len(group) > 1:
                        groups.append(sorted(group))

        for v in sorted(self.nodes):
            if v not in index:
                visit(v)
        return sorted(groups)


def include_edges(graph, src):
    for path in source_files(src):
        for number, header in includes(src, path):
            graph.add(node_of(path), node_of(header),
                      "%s:%d includes %s" % (path, number, header))


def object_symbols(obj):
    """The symbols obj defines for others and those it uses from others."""
    out = subprocess.run(["nm", "-C", obj], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        # "0000000000000000 T name" or "                 U name"
        kind, name = line[17:18], line[19:]
        if kind in "TDBR":
            defined.add(name)
        elif kind == "U":
            used.add(name)
    return defined, used


def source_of_object(obj, src_marker="/src/"):
    """src/world/reader.cpp.o -> world/reader.cpp"""
    at = obj.rfind(src_marker)
    path = obj[at + len(src_marker):]
    return path[:-2] if path.endswith(".o") else path


def short_name(symbol):
    return symbol.split("(")[0]


def object_edges(graph, objects):
    """The edges of the objects' calls; returns the file that defines each
    symbol."""
    symbols = {o: object_symbols(o) for o in objects}
    definer = {}
    for o, (defined, _) in symbols.items():
        for name in defined:
            definer.setdefault(name, source_of_object(o))
    for o, (_, used) in symbols.items():
        user = source_of_object(o)
        for name in sorted(used):
            if name in definer:
                graph.add(node_of(user), node_of(definer[name]),
                          "%s calls %s of %s" % (user, short_name(name), definer[name]))
    return definer


def header_edges(graph, src, probes, definer):
    """The calls of the headers' own inline code: what the probe of a header
    uses beyond what the probes of the headers it includes use."""
    used = {}
    for probe in probes:
        header = source_of_object(probe)
        if header.endswith(".cpp"):
            header = header[:-len(".cpp")]
        used[header] = object_symbols(probe)[1]
    for header, names in sorted(used.items()):
        own = set(names)
        for _, included in includes(src, header):
            own -= used.get(included, set())
        for name in sorted(own):
            if name in definer:
                graph.add(node_of(header), node_of(definer[name]),
                          "%s calls %s of %s" % (header, short_name(name), definer[name]))
