// Working in a crowded map, at the start view: a kind of View > Show hidden
// and shown again, Hide Others (Ctrl+Alt+H) with one object selected, Show
// All (Ctrl+Shift+H) after it, each to the finished frame with the list and
// the status bar following; and Select Same of a box's kind, its material
// and a base's team, to the finished frame. What each leaves is put back
// untimed.
#include "bench_crowded.h"

#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>

#include <string>

#include "bench_gtk.h"
#include "bench_runs.h"
#include "app/app.h"
#include "app/hiding.h"
#include "app/selection.h"
#include "world/document.h"
#include "world/select_same.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

bench_map_setup setup;

void open_at_start(int n)
{
    setup.open_map(n);
    setup.start_view();
    show_all();
    bench_settle();
}

// The last object of type in the map, selected: the source of Select Same,
// the one Hide Others keeps.
bool select_last(benchmark::State &state, int type)
{
    for (int i = doc.last; i >= 0; i--)
        if (doc.objs[size_t(i)] && doc.objs[size_t(i)]->type == type) {
            select_object(i);
            bench_settle();
            return true;
        }
    state.SkipWithError("no object of that type");
    return false;
}

// The boxes hidden by View > Show, or shown again: each one way timed, the
// other untimed.
void bm_kind(benchmark::State &state, int n, bool hide)
{
    open_at_start(n);
    for (auto _ : state) {
        state.PauseTiming();
        if (!hide) {
            toggle_kind(KIND_BOXES);
            bench_settle();
        }
        state.ResumeTiming();
        toggle_kind(KIND_BOXES);
        bench_settle();
        state.PauseTiming();
        if (hide) {
            toggle_kind(KIND_BOXES);
            bench_settle();
        }
        state.ResumeTiming();
    }
    show_all();
    bench_settle();
}

// Ctrl+Alt+H with one box selected, Show All untimed; or Ctrl+Shift+H after
// the untimed Hide Others.
void bm_hide_others(benchmark::State &state, int n, bool show)
{
    open_at_start(n);
    if (!select_last(state, OBJ_BOX))
        return;
    int kept = picked.primary;
    const guint hide_mods = GDK_CONTROL_MASK | GDK_MOD1_MASK, show_mods = GDK_CONTROL_MASK | GDK_SHIFT_MASK;
    for (auto _ : state) {
        state.PauseTiming();
        if (show) {
            bench_send_key(GDK_h, hide_mods);
            bench_settle();
        }
        state.ResumeTiming();
        bench_send_key(GDK_h, show ? show_mods : hide_mods);
        bench_settle();
        state.PauseTiming();
        if (!show) {
            bench_send_key(GDK_h, show_mods);
            bench_settle();
        }
        select_object(kept);
        bench_settle();
        state.ResumeTiming();
    }
}

// Select Same by rule from the last object of type, to the finished frame;
// that object alone is selected again untimed.
void bm_select_same(benchmark::State &state, int n, int rule, int type)
{
    open_at_start(n);
    if (!select_last(state, type))
        return;
    int source = picked.primary;
    size_t found = 0;
    for (auto _ : state) {
        select_same(rule);
        bench_settle();
        state.PauseTiming();
        found = selected_slots().size();
        select_object(source);
        bench_settle();
        state.ResumeTiming();
    }
    state.counters["selected"] = double(found);
}

} // namespace

void register_crowded_benchmarks(int n, const bench_map_setup &s)
{
    using benchmark::RegisterBenchmark;
    setup = s;
    std::string at = std::to_string(n);
    bench_runs(RegisterBenchmark(("crowded_kind/" + at + "/hide").c_str(), bm_kind, n, true));
    bench_runs(RegisterBenchmark(("crowded_kind/" + at + "/show").c_str(), bm_kind, n, false));
    bench_runs(RegisterBenchmark(("crowded_hide_others/" + at).c_str(), bm_hide_others, n, false));
    bench_runs(RegisterBenchmark(("crowded_show_all/" + at).c_str(), bm_hide_others, n, true));
    const struct {
        const char *name;
        int rule, type;
    } rules[] = {{"kind", SAME_KIND, OBJ_BOX}, {"material", SAME_MATERIAL, OBJ_BOX},
                 {"team", SAME_TEAM, OBJ_BASE}};
    for (const auto &r : rules)
        bench_runs(RegisterBenchmark(("crowded_select_same/" + at + "/" + r.name).c_str(),
                                 bm_select_same, n, r.rule, r.type));
}
