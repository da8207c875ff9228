// The Object List and Object Edit with a big map: a row selected, a row
// updated, Apply, and the search and sort layers, each timed to the list
// painted. Registered by bench_main.cpp with its way of opening the map.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_gtk.h"
#include "bench_list.h"
#include "bench_runs.h"
#include "bench_world.h"
#include "app/app.h"
#include "app/selection.h"
#include "list/list.h"
#include "list/list_widgets.h"

namespace {

void (*open_map)(int n);
int list_size;

void open_list_map()
{
    open_map(list_size);
}

// ---------------------------------------------------------------- list and editor

// The program's calls of redraw_map reach it through this wrapper (the link
// wraps the name), which adds up the time they take: a list operation that
// changes the selection redraws the whole map, and its own share is the rest.
long long redraw_ns;
int redraws;

} // namespace

extern "C" void __real__Z10redraw_mapv();
extern "C" void __wrap__Z10redraw_mapv()
{
    long long t0 = now_ns();
    __real__Z10redraw_mapv();
    redraw_ns += now_ns() - t0;
    redraws++;
}

namespace {

// One call at the end of the list; what it leaves for the main loop is handled
// between calls, untimed. Counters: the median share of its map redraws.
template <typename F> void time_calls(benchmark::State &state, F call)
{
    bool forth = true;
    std::vector<double> redraw_ms;
    int calls = 0, all_redraws = 0;
    for (auto _ : state) {
        redraw_ns = 0;
        redraws = 0;
        call(forth);
        state.PauseTiming();
        redraw_ms.push_back(double(redraw_ns) / 1e6);
        all_redraws += redraws;
        calls++;
        bench_settle();
        state.ResumeTiming();
        forth = !forth;
    }
    std::sort(redraw_ms.begin(), redraw_ms.end());
    state.counters["redraw_ms"] = redraw_ms.empty() ? 0 : redraw_ms[redraw_ms.size() / 2];
    state.counters["redraws"] = calls ? double(all_redraws) / calls : 0;
}

void bm_list_select(benchmark::State &state)
{
    open_list_map();
    time_calls(state, [](bool forth) { select_object(forth ? doc.last : doc.last - 1); });
}

void bm_list_update(benchmark::State &state)
{
    open_list_map();
    time_calls(state, [](bool) { list_update(doc.last); });
}

void bm_apply(benchmark::State &state)
{
    open_list_map();
    select_object(doc.last);
    bench_settle();
    time_calls(state, [](bool) { cmd_apply(); });
}

// ---------------------------------------------------------------- search and sort

void set_search(const char *text)
{
    gtk_entry_set_text(GTK_ENTRY(listbox.list_search), text);
}

GtkTreeViewColumn *list_column(int column)
{
    return gtk_tree_view_get_column(GTK_TREE_VIEW(bench_list_view()), column - 1);
}

// The Object List as loaded: no search text, the rows in file order, no arrow.
void plain_list()
{
    set_search("");
    gtk_tree_view_set_model(GTK_TREE_VIEW(bench_list_view()), listbox.store);
    for (int c = 1; c <= 51; c++)
        gtk_tree_view_column_set_sort_indicator(list_column(c), FALSE);
    bench_settle();
}

long heap_bytes()
{
    struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// One change of the list's rows, from the call to the list painted and every
// event and idle task handled; changes alternate with change(false), so that
// each one narrows, widens or turns the rows round. Counters: the rows shown
// after change(true), and the heap that the search and sort layers hold then.
template <typename F> void time_list_changes(benchmark::State &state, F change)
{
    open_list_map();
    plain_list();
    bool forth = true;
    for (auto _ : state) {
        change(forth);
        bench_settle();
        forth = !forth;
    }
    plain_list();
    long plain = heap_bytes();
    change(true);
    bench_settle();
    GtkTreeModel *rows = gtk_tree_view_get_model(GTK_TREE_VIEW(bench_list_view()));
    state.counters["rows"] = gtk_tree_model_iter_n_children(rows, nullptr);
    state.counters["layers_mb"] = double(heap_bytes() - plain) / 1e6;
    plain_list();
}

// A letter typed and taken back: from, to and back to.
void bm_list_search(benchmark::State &state, const char *from, const char *to)
{
    time_list_changes(state, [&](bool forth) { set_search(forth ? to : from); });
}

// A click on a column's title, twice in turn: sorted one way, then the other.
void bm_list_sort(benchmark::State &state, int column)
{
    time_list_changes(state, [&](bool) { gtk_tree_view_column_clicked(list_column(column)); });
}

// Selecting through a sorted, narrowed list: the two last boxes in turn.
void bm_list_select_searched(benchmark::State &state)
{
    open_list_map();
    std::vector<int> boxes;
    for (int i = doc.last; i >= 0 && boxes.size() < 2; i--)
        if (doc.objs[i] && doc.objs[i]->type == OBJ_BOX)
            boxes.push_back(i);
    gtk_tree_view_column_clicked(list_column(5));
    set_search("box");
    bench_settle();
    time_calls(state, [&](bool forth) { select_object(boxes[forth ? 0 : 1]); });
    plain_list();
}

} // namespace

void register_list_benchmarks(int n, void (*open)(int n))
{
    open_map = open;
    list_size = n;
    std::string s = std::to_string(n);
    using benchmark::RegisterBenchmark;
    bench_runs(RegisterBenchmark(("list_select/" + s).c_str(), bm_list_select));
    bench_runs(RegisterBenchmark(("list_update/" + s).c_str(), bm_list_update));
    bench_runs(RegisterBenchmark(("apply/" + s).c_str(), bm_apply));
    bench_runs(RegisterBenchmark(("list_search_first/" + s).c_str(), bm_list_search, "", "b"));
    bench_runs(RegisterBenchmark(("list_search_letter/" + s).c_str(), bm_list_search, "tel", "tele"));
    bench_runs(RegisterBenchmark(("list_sort_number/" + s).c_str(), bm_list_sort, 5));
    bench_runs(RegisterBenchmark(("list_sort_name/" + s).c_str(), bm_list_sort, 3));
    bench_runs(RegisterBenchmark(("list_select_searched/" + s).c_str(), bm_list_select_searched));
}
