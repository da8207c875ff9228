// Opening a map whose blocks stand in included files, beside the same blocks
// in one file: the generated map's blocks after its world block, 100000 lines
// of them, cut at block ends into INCLUDED_FILES files of about the same
// length, which the map names in as many include lines after its world block.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_world.h"
#include "map_generator.h"
#include "app/app.h"
#include "world/include_read.h"
#include "world/read_file.h"

namespace {

const int INCLUDED_LINES = 100000;
// More objects than that many lines take (six or seven lines each).
const int GENERATED = 20000;

struct include_maps {
    std::string whole;  // the one file
    std::string split;  // the map of include lines
    int objects = 0;
};

// The blocks of text, each with the blank line after it.
std::vector<std::string> blocks_of(const std::string &text)
{
    std::vector<std::string> blocks;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\nend\n\n", at);
        end = end == std::string::npos ? text.size() : end + 6;
        blocks.push_back(text.substr(at, end - at));
        at = end;
    }
    return blocks;
}

size_t lines_in(const std::string &text)
{
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

const include_maps &include_maps_made()
{
    static include_maps m;
    if (!m.whole.empty())
        return m;
    std::vector<std::string> blocks = blocks_of(generate_map(GENERATED, 20240611u));
    std::string whole = blocks[0], split = blocks[0], part;
    size_t lines = 0, k = 1, files = 0;
    for (; k < blocks.size() && lines < size_t(INCLUDED_LINES); k++) {
        part += blocks[k];
        lines += lines_in(blocks[k]);
        whole += blocks[k];
        if (lines * INCLUDED_FILES >= size_t(INCLUDED_LINES) * (files + 1)) {
            std::string name = "included" + std::to_string(++files) + ".wsm";
            bench_file(name, part);
            split += "include " + name + "\n";
            part.clear();
        }
    }
    m.objects = int(k);
    m.whole = bench_file("one_file.wsm", whole);
    m.split = bench_file("includes.wsm", split);
    return m;
}

} // namespace

int include_bench_objects()
{
    return include_maps_made().objects;
}

void bench_read_map(benchmark::State &state, const std::string &path, bool with_includes)
{
    g.state = ST_LOADING;
    for (auto _ : state) {
        state.PauseTiming();
        clear_objects();
        state.ResumeTiming();
        read_map_file(path);
        if (with_includes)
            read_included_files(path);
    }
    fflush(stdout);
    state.counters["objects"] = doc.last + 1;
}

void bm_open_includes(benchmark::State &state, bool split)
{
    const include_maps &m = include_maps_made();
    bench_read_map(state, split ? m.split : m.whole, true);
    state.counters["files"] = double(doc.included_files.size());
}
