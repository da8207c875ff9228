// Saving a large map: as read, after one edit, and the floor they are
// compared with, one write of the same bytes.
#include "bench_save.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_runs.h"

#include "world/document.h"
#include "world/edits.h"
#include "world/writer.h"

namespace {

bench_save_setup setup;

std::string save_path()
{
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/wirestead-save-XXXXXX";
        path = std::string(mkdtemp(tmpl) ? tmpl : "/tmp") + "/saved.wsm";
    }
    return path;
}

void bm_save(benchmark::State &state, int n)
{
    setup.open_map(n);
    for (auto _ : state)
        write_map(save_path());
    fflush(stdout);
}

// A save after one edit: one block's lines are its own, all the others the
// text as read.
void bm_save_edited(benchmark::State &state, int n)
{
    setup.open_map(n);
    map_object before = *doc.objs[0];
    doc.objs[0]->pos[0] += 8;
    note_edits(before, *doc.objs[0]);
    for (auto _ : state)
        write_map(save_path());
    fflush(stdout);
}

// The floor of a save: the same number of bytes written to a temporary file in
// one call, flushed to the disk and renamed over the saved map.
void bm_save_floor(benchmark::State &state, int n)
{
    setup.open_map(n);
    write_map(save_path());
    FILE *in = fopen(save_path().c_str(), "r");
    std::vector<char> bytes(1 << 26);
    size_t size = in ? fread(bytes.data(), 1, bytes.size(), in) : 0;
    if (in)
        fclose(in);
    std::string temp = save_path() + ".floor";
    for (auto _ : state) {
        FILE *f = fopen(temp.c_str(), "w");
        fwrite(bytes.data(), 1, size, f);
        fflush(f);
        fsync(fileno(f));
        fclose(f);
        rename(temp.c_str(), save_path().c_str());
    }
    state.counters["bytes"] = double(size);
}

} // namespace

void register_save_benchmarks(int n, const bench_save_setup &s)
{
    setup = s;
    std::string objects = std::to_string(n);
    const std::pair<const char *, void (*)(benchmark::State &, int)> marks[] = {
        {"save/", bm_save}, {"save_floor/", bm_save_floor}, {"save_edited/", bm_save_edited}};
    for (const auto &[name, bm] : marks)
        bench_runs(benchmark::RegisterBenchmark((name + objects).c_str(), bm, n));
}
