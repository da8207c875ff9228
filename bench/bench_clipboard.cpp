// Copy and paste as map text at a large map: the copy of 10000 objects out of
// a map of 40000, beside the map of 10000 written whole (its floor), and the
// paste of those 10000 into the map of 40000 with their rows in the Object
// List. Counters: the text's bytes, the objects copied or pasted.
#include "bench_clipboard.h"
#include "bench_runs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "world/map_text.h"
#include "list/list.h"
#include "world/writer.h"

namespace {

const int MAP = 40000;
const int COPIED = 10000;

bench_clipboard_setup setup;

// The first slots of the map whose copy is count objects (or a few less):
// objects of every type it holds, with the links that go along with their
// teleporters, so that the paste of them fits the table beside the map.
std::vector<int> slots_copying(int count)
{
    int n = count;
    for (;;) {
        std::vector<int> slots;
        for (int i = 0; i <= doc.last && i < n; i++)
            slots.push_back(i);
        int copied = int(copied_slots(slots).size());
        if (copied <= count)
            return slots;
        n -= copied - count;
    }
}

void bm_copy(benchmark::State &state)
{
    setup.open_map(MAP);
    std::vector<int> slots = slots_copying(COPIED);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = objects_as_text(slots);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["objects"] = double(copied_slots(slots).size());
}

// The floor of a copy: the map of as many objects written whole, as a save
// formats it.
void bm_copy_floor(benchmark::State &state)
{
    setup.open_map(COPIED);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = format_map();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
}

// Takes the pasted objects and their rows out again, so that every run
// pastes into the same map.
void unpaste(const std::vector<int> &slots, int last)
{
    for (int i : slots) {
        list_remove(i);
        doc.objs[i].reset();
    }
    doc.last = last;
}

void bm_paste(benchmark::State &state)
{
    setup.open_map(MAP);
    std::string text = objects_as_text(slots_copying(COPIED));
    int last = doc.last;
    size_t pasted = 0;
    for (auto _ : state) {
        paste_result r = paste_objects(text);
        for (int i : r.slots)
            list_append(i);
        state.PauseTiming();
        if (r.slots.empty()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        pasted = r.slots.size();
        unpaste(r.slots, last);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(text.size());
    state.counters["objects"] = double(pasted);
}

} // namespace

void register_clipboard_benchmarks(const bench_clipboard_setup &s)
{
    setup = s;
    std::string n = std::to_string(COPIED);
    const std::pair<std::string, void (*)(benchmark::State &)> marks[] = {
        {"copy/" + n, bm_copy}, {"copy_floor/" + n, bm_copy_floor}, {"paste/" + n, bm_paste}};
    for (const auto &[name, bm] : marks)
        bench_runs(benchmark::RegisterBenchmark(name.c_str(), bm));
}
