// Reading a map: the read of the generated maps beside the floor it is
// compared with, a scan of the same bytes; --check; the records alone; the
// list's share of a load; and the same objects read from one file or through
// include lines.
#include "bench_read.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "bench_runs.h"
#include "bench_world.h"
#include "app/app.h"
#include "list/list.h"

namespace {

bench_read_setup setup;

// ---------------------------------------------------------------- read

void bm_read(benchmark::State &state, int n)
{
    setup.forget_map();  // the objects read here have no rows
    bench_read_map(state, bench_map_file(n), false);
}

// What a read spends on memory alone: the n object records it makes, each a
// fresh allocation the size of map_object, in memory new to the process.
void bm_new_objects(benchmark::State &state, int n)
{
    setup.forget_map();
    g.state = ST_LOADING;
    for (auto _ : state) {
        state.PauseTiming();
        clear_objects();
        state.ResumeTiming();
        for (doc.last = 0; doc.last < n; doc.last++)
            new_object();
    }
    doc.last = n - 1;
    state.counters["bytes_each"] = double(sizeof(map_object));
}

// The floor of a read: every byte of the same file through the same stdio
// stream, one at a time, with nothing done with it but counting line ends.
void bm_byte_scan(benchmark::State &state, int n)
{
    std::string path = bench_map_file(n);
    long bytes = 0;
    for (auto _ : state) {
        FILE *f = fopen(path.c_str(), "r");
        int c;
        long lines = 0;
        bytes = 0;
        while ((c = getc_unlocked(f)) != EOF) {
            bytes++;
            lines += c == '\n';
        }
        fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["bytes"] = double(bytes);
}

// ---------------------------------------------------------------- the list

// The list's share of a load: every object of the map listed, and a tree
// view over the list, which keeps a node for every row (no column, no window:
// what is drawn is timed with the first frame of the load probe).
void bm_list_fill(benchmark::State &state, int n)
{
    setup.open_map(n);
    GtkTreeModel *shown = listbox.store;
    for (auto _ : state) {
        listbox.store = object_list_new();
        for (int i = 0; i <= doc.last; i++)
            list_append(i);
        GtkWidget *tree = gtk_tree_view_new_with_model(listbox.store);
        g_object_ref_sink(tree);
        state.PauseTiming();
        gtk_widget_destroy(tree);
        g_object_unref(tree);
        g_object_unref(listbox.store);
        state.ResumeTiming();
    }
    listbox.store = shown;
}

void bm_check_read(benchmark::State &state, int n)
{
    setup.forget_map();  // the check's objects have no rows
    bm_check(state, n);
}

void bm_open(benchmark::State &state, bool in_files)
{
    setup.forget_map();  // the objects read here have no rows
    bm_open_includes(state, in_files);
}

} // namespace

void register_read_benchmarks(int n, const bench_read_setup &s)
{
    using benchmark::RegisterBenchmark;
    setup = s;
    std::string at = std::to_string(n);
    bench_runs(RegisterBenchmark(("list_fill/" + at).c_str(), bm_list_fill, n));
    bench_runs(RegisterBenchmark(("read/" + at).c_str(), bm_read, n));
    bench_runs(RegisterBenchmark(("check/" + at).c_str(), bm_check_read, n));
    bench_runs(RegisterBenchmark(("byte_scan/" + at).c_str(), bm_byte_scan, n));
    bench_runs(RegisterBenchmark(("new_objects/" + at).c_str(), bm_new_objects, n));
}

void register_include_benchmarks(const bench_read_setup &s)
{
    setup = s;
    std::string objects = std::to_string(include_bench_objects());
    for (bool split : {true, false})
        bench_runs(benchmark::RegisterBenchmark(
            ((split ? "open_included/" : "open_one_file/") + objects).c_str(), bm_open, split));
}
