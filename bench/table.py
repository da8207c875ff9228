#!/usr/bin/env python3
"""Prints the benchmark table: each median beside its floor and the budget.

    table.py BENCH_JSON LOAD_TXT

BENCH_JSON is the --benchmark_out of wirestead_bench, LOAD_TXT the lines that
wirestead_load_probe printed, one per run.
"""
import json
import statistics
import sys
from collections import defaultdict


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            # "redraw/5000/start/min_time:0.300/repeats:5/real_time"
            name = "/".join(p for p in b["run_name"].split("/") if ":" not in p and p != "real_time")
            out[name] = b
    return out


def repetitions(path):
    """Every repetition of the benchmarks that report each one (the drags),
    by name."""
    with open(path) as f:
        data = json.load(f)
    out = defaultdict(list)
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = "/".join(p for p in b["run_name"].split("/") if ":" not in p and p != "real_time")
            out[name].append(b)
    return out


def loads(path):
    runs = defaultdict(list)
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 8 and parts[0] == "load":
                runs[int(parts[1])].append([float(v) for v in parts[2:]])
    return {n: [statistics.median(col) for col in zip(*rs)] for n, rs in runs.items()}


def ms(b):
    return b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e3


rows = []
# The map size that the budget is set for.
BIG = 50000


def row(figure, n, value, unit, floor_name="", floor=None, budget="", ok=None):
    ratio = f"{value / floor:.2f}x" if floor else ""
    floor_text = f"{floor:.3f} ({floor_name})" if floor is not None else ""
    mark = "" if ok is None else ("yes" if ok else "NO")
    shown = f"{value:.3f} {unit}" if unit else f"{value:.0f}"
    rows.append((figure, str(n), shown, floor_text, ratio, budget, mark))


def worst_of(runs, name):
    """The slowest frame of every run of a benchmark that reports each."""
    frames = [r.get("worst_ms", 0) for r in runs.get(name, [])]
    return max(frames) if frames else None


def solid_rows(bench, runs, sizes):
    """The solid view: frames of the map of meshes and of the mixed maps,
    drags, and the switch by w (budgets: 16 ms but 50 ms at 50000, 100 ms
    for the switch at 50000)."""
    for n, name in [(n, "solid_redraw_meshes") for n in sizes] + [(n, "solid_redraw") for n in sizes]:
        for view in ("start", "framed"):
            b = bench.get(f"{name}/{n}/{view}")
            if b:
                limit = 50 if n == BIG else 16
                what = "solid frame, meshes" if "meshes" in name else "solid frame"
                row(f"{what}, {view} view", n, ms(b), "ms", budget=f"<= {limit} ms",
                    ok=ms(b) <= limit)
    for n in sizes:
        for name, label in (("solid_drag_turn_meshes", "solid drag turn, meshes, each frame"),
                            ("solid_drag_turn", "solid drag turn, each frame"),
                            ("solid_drag_move", "solid drag move, each frame")):
            b = bench.get(f"{name}/{n}")
            if b:
                limit = 50 if n == BIG else 16
                row(label + " (median)", n, ms(b), "ms", budget=f"<= {limit} ms", ok=ms(b) <= limit)
                worst = worst_of(runs, f"{name}/{n}")
                if worst is not None:
                    row("  the slowest frame", n, worst, "ms")
        for name, label in (("solid_switch", "w to frame, faces sent before"),
                            ("solid_switch_cold", "w to frame, every face sent first")):
            b = bench.get(f"{name}/{n}")
            if b:
                budget = 100 if n == BIG else None
                row(label, n, ms(b), "ms", budget=f"<= {budget} ms" if budget else "",
                    ok=ms(b) <= budget if budget else None)


def crowded_rows(bench, sizes):
    """Working in a crowded map: hiding and showing to the finished frame
    (budget 16 ms), Select Same (budget 50 ms)."""
    figures = [("crowded_kind/{n}/hide", "View > Show: the boxes hidden", 16),
               ("crowded_kind/{n}/show", "View > Show: the boxes shown again", 16),
               ("crowded_hide_others/{n}", "Hide Others to frame", 16),
               ("crowded_show_all/{n}", "Show All to frame", 16)]
    figures += [(f"crowded_select_same/{{n}}/{rule}", f"Select Same: {label}", 50)
                for rule, label in (("kind", "a box's kind"), ("material", "a box's material"),
                                    ("team", "a base's team"))]
    for name, label, limit in figures:
        for n in sizes:
            b = bench.get(name.format(n=n))
            if not b:
                continue
            if "selected" in b:
                label_shown = f"{label} ({b['selected']:.0f} selected)"
            else:
                label_shown = label
            row(label_shown, n, ms(b), "ms", budget=f"<= {limit} ms", ok=ms(b) <= limit)


def main():
    bench = medians(sys.argv[1])
    runs = repetitions(sys.argv[1])
    load = loads(sys.argv[2]) if len(sys.argv) > 2 else {}
    sizes = sorted({int(name.split("/")[1]) for name in bench})

    for n in sizes:
        b, f = bench.get(f"read/{n}"), bench.get(f"byte_scan/{n}")
        if b and f:
            row("read", n, ms(b), "ms", "byte scan", ms(f), "<= 4x floor", ms(b) <= 4 * ms(f))
        c = bench.get(f"check/{n}")
        if b and c:
            big = n == BIG
            row("--check", n, ms(c), "ms", "read", ms(b), "<= 2x floor" if big else "",
                ms(c) <= 2 * ms(b) if big else None)
        a = bench.get(f"new_objects/{n}")
        if a and f:
            row("  of which object records", n, ms(a), "ms")
            row("  the rest of the read", n, ms(b) - ms(a), "ms", "byte scan", ms(f))
    for n in sizes:
        b, f = bench.get(f"open_included/{n}"), bench.get(f"open_one_file/{n}")
        if b and f:
            row("open, blocks in 13 included files", n, ms(b), "ms", "one file", ms(f),
                "<= 1.5x floor", ms(b) <= 1.5 * ms(f))
    for n in sizes:
        b = bench.get(f"list_fill/{n}")
        if b:
            row("list filled, with its view", n, ms(b), "ms")
    for n in sizes:
        b, f = bench.get(f"copy/{n}"), bench.get(f"copy_floor/{n}")
        if b and f:
            row("copy, out of 40000 objects", n, ms(b), "ms", "whole map written", ms(f))
        b, f = bench.get(f"paste/{n}"), bench.get(f"check/{n}")
        if b and f:
            row("paste into 40000, with rows", n, ms(b), "ms", "--check", ms(f))
    one = load.get(1)
    for n in sorted(load):
        load_ms, first_ms, settled_ms, main_ms, start_ms, rss_kb = load[n]
        big = n == BIG
        row("load to first frame", n, first_ms, "ms", budget="<= 1000 ms" if big else "",
            ok=first_ms <= 1000 if big else None)
        row("  of which load_map", n, load_ms, "ms")
        row("  until idle", n, settled_ms, "ms")
        row("  from main()", n, main_ms, "ms")
        if one and n > 1:
            row("  from process start", n, start_ms, "ms", "one object", one[4],
                "<= 1.5x floor" if big else "", start_ms <= 1.5 * one[4] if big else None)
        else:
            row("  from process start", n, start_ms, "ms")
    b = bench.get("redraw/1/start")
    if b:
        row("redraw, world block only", 1, ms(b), "ms")
    for view in ("start", "zoomed", "framed"):
        for n in sizes:
            b, f = bench.get(f"redraw/{n}/{view}"), bench.get(f"redraw_maths/{n}/{view}")
            if b and f and n > 1:
                big = n == BIG
                row(f"redraw, {view} view", n, ms(b), "ms", "maths only", ms(f),
                    "<= 1.5x floor" if big else "", ms(b) <= 1.5 * ms(f) if big else None)
    for view, label in (("start", "start view"), ("zoomed", "zoomed view"),
                        ("framed", "framed view"), ("horizon", "finest grid to the horizon")):
        for n in sizes:
            b = bench.get(f"redraw_grid_shown/{n}/{view}")
            f = bench.get(f"redraw_grid_hidden/{n}/{view}")
            if b and f:
                row(f"redraw, {label}, grid shown", n, ms(b), "ms", "grid hidden", ms(f),
                    "<= floor + 1 ms", ms(b) <= ms(f) + 1)
    for view in ("start", "zoomed"):
        for n in sizes:
            b = bench.get(f"redraw_meshes/{n}/{view}")
            f = bench.get(f"redraw_meshes_maths/{n}/{view}")
            if b and f:
                row(f"redraw meshes, {view} view", n, ms(b), "ms", "maths only", ms(f),
                    "<= 2x floor", ms(b) <= 2 * ms(f))
    for n in sizes:
        b = bench.get(f"first_redraw_meshes/{n}")
        if b:
            row("  first redraw after the load", n, ms(b), "ms")
    key_budget = {BIG: 16}
    for key in ("zoom", "turn", "n", "pan", "period", "home"):
        for n in sizes:
            b = bench.get(f"key_{key}/{n}")
            if b:
                limit = key_budget.get(n)
                row(f"key {key} to frame", n, ms(b), "ms",
                    budget=f"<= {limit} ms" if limit else "",
                    ok=ms(b) <= limit if limit else None)
    for n in sizes:
        b = bench.get(f"click/{n}")
        if b:
            row("click to frame", n, ms(b), "ms")
    frame_runs = [(f"drag_{drag}/{{n}}", f"drag {drag}, each frame") for drag in ("turn", "pan")]
    frame_runs += [(f"{what}/{{n}}/{view}", f"{label} at the {view} view")
                   for what, label in (("drag_move", "drag move, each frame"),
                                       ("nudge", "nudge key to frame"))
                   for view in ("start", "framed")]
    frame_runs += [("drag_many/{n}/10000", "drag of 10000 selected, each frame"),
                   ("drag_mesh/{n}", "drag of one mesh, each frame")]
    for name, label in frame_runs:
        for n in sizes:
            b, reps = bench.get(name.format(n=n)), runs.get(name.format(n=n), [])
            if not b:
                continue
            row(label, n, ms(b), "ms")
            if reps:
                worst = max(r.get("worst_ms", 0.0) for r in reps)
                slow = sum(r.get("over_16ms", 0.0) for r in reps)
                frames = sum(r.get("iterations", 0) for r in reps)
                limit = key_budget.get(n)
                row(f"  slowest of {frames} frames", n, worst, "ms",
                    budget=f"<= {limit} ms" if limit else "",
                    ok=worst <= limit if limit else None)
                row("  frames over 16 ms", n, slow, "")
    for key in ("zoom", "turn"):
        for n in sizes:
            b = bench.get(f"key_{key}_meshes/{n}")
            if b:
                row(f"key {key} to frame, meshes", n, ms(b), "ms")
    for op, label in (("list_select", "list_select"), ("list_update", "list_update"),
                      ("apply", "apply"),
                      ("list_select_searched", "list_select, sorted and searched")):
        for n in sizes:
            b = bench.get(f"{op}/{n}")
            if not b:
                continue
            redraw = b.get("redraw_ms", 0.0)
            if redraw > 0:
                row(label + ", as called", n, ms(b), "ms")
                row(f"  its map redraw ({b.get('redraws', 0):.0f}x)", n, redraw, "ms")
                own = ms(b) - redraw
                row("  the rest", n, own, "ms", budget="<= 5 ms", ok=own <= 5)
            else:
                row(label, n, ms(b), "ms", budget="<= 5 ms", ok=ms(b) <= 5)
    for n in sizes:
        b, floor = bench.get(f"redraw_plan/{n}/top"), bench.get(f"redraw_plan_maths/{n}/top")
        if b and floor:
            ratio_ok = ms(b) <= 1.5 * ms(floor) and ms(b) <= 16 if n == BIG else None
            row("redraw, top plan of the whole map", n, ms(b), "ms", "its maths", ms(floor),
                "<= 1.5x floor, 16 ms" if n == BIG else "", ratio_ok)
        b = bench.get(f"redraw_panes/{n}")
        if b:
            limit = {10000: 16, BIG: 40}.get(n)
            row("redraw, four panes", n, ms(b), "ms", budget=f"<= {limit} ms" if limit else "",
                ok=ms(b) <= limit if limit else None)
    solid_rows(bench, runs, sizes)
    for n in sizes:
        b, f = bench.get(f"map_text_show/{n}"), bench.get(f"map_text_show_floor/{n}")
        if b and f:
            row("Map Text follows a selection, to frame", n, ms(b), "ms", "window hidden", ms(f),
                "<= 16 ms", ms(b) <= 16)
        for name, label, limit in (("map_text_apply", "Map Text: one block's edit applied", 50),
                                   ("map_text_reload", "file changed on disk: read again", 300)):
            b = bench.get(f"{name}/{n}")
            if b:
                row(label, n, ms(b), "ms", budget=f"<= {limit} ms", ok=ms(b) <= limit)
    for op, label, limit in (("select_all", "Ctrl+A to frame", 50),
                             ("delete_all", "Delete of all selected to frame", 200),
                             ("delete_all_undo", "its undo to frame", 200)):
        for n in sizes:
            b = bench.get(f"{op}/{n}")
            if b:
                budget = limit if n == BIG else None
                row(label, n, ms(b), "ms", budget=f"<= {budget} ms" if budget else "",
                    ok=ms(b) <= budget if budget else None)
    crowded_rows(bench, sizes)
    for op, label in (("list_search_first", "search: a first letter"),
                      ("list_search_letter", "search: one letter more"),
                      ("list_sort_number", "sort: a click on ObjPosX"),
                      ("list_sort_name", "sort: a click on ObjName")):
        for n in sizes:
            b = bench.get(f"{op}/{n}")
            if b:
                row(f"{label} ({b.get('rows', 0):.0f} rows)", n, ms(b), "ms",
                    budget="<= 100 ms", ok=ms(b) <= 100)
                row("  memory its models hold", n, b.get("layers_mb", 0), "MB")
    for name, label, times in (("save", "save, no edits", 1.5), ("save_edited", "save after one edit", 2)):
        for n in sizes:
            b, f = bench.get(f"{name}/{n}"), bench.get(f"save_floor/{n}")
            if b and f:
                big = n == BIG
                row(label, n, ms(b), "ms", "one write", ms(f), f"<= {times}x floor" if big else "",
                    ms(b) <= times * ms(f) if big else None)
    for n in sorted(load):
        rss_mb = load[n][5] / 1024
        big = n == BIG
        row("peak RSS after load", n, rss_mb, "MB", budget="<= 200 MB" if big else "",
            ok=rss_mb <= 200 if big else None)
        if one and n > 1:
            added = rss_mb - one[5] / 1024
            row("  added over one object", n, added, "MB", budget="<= 25 MB" if big else "",
                ok=added <= 25 if big else None)

    head = ("figure", "objects", "median", "floor (median, ms)", "ratio", "budget", "met")
    widths = [max(len(r[c]) for r in rows + [head]) for c in range(len(head))]
    line = lambda r: "| " + " | ".join(v.ljust(w) for v, w in zip(r, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
