/*
 * Backs the benchmark programs with map files on disk, a switch that silences standard output, and
 * readings of time and peak memory. The map functions differ only in the generator and the name
 * they pass to map_file, which has bench_file write the text and keeps the path for later calls.
 * The folder, the paths made and the saved output descriptor are static, so they last for the
 * whole run.
 */
#include "bench_world.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "map_generator.h"

static const uint32_t MAP_SEED = 20240611u;

std::string bench_file(const std::string &name, const std::string &text)
{
    static std::string dir;
    // The environment is read on the first call only. The result of mkdir is not checked, since
    // the folder usually exists already; a folder that cannot be used shows up as the failed fopen
    // below.
    if (dir.empty()) {
        const char *given = getenv("WIRESTEAD_BENCH_DIR");
        dir = given && *given ? given : "/tmp/wirestead-bench";
        mkdir(dir.c_str(), 0700);
    }
    std::string path = dir + "/" + name;
    FILE *f = fopen(path.c_str(), "w");
    // fclose counts too, because buffered text may reach the disk only then.
    if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        exit(1);
    }
    return path;
}

// Writes the map made by make once a run, under name in the benchmark folder.
static std::string map_file(const std::string &name, std::string (*make)(int, uint32_t), int n)
{
    // Keyed by name alone, so each generator needs a prefix of its own and n must be part of the
    // name.
    static std::map<std::string, std::string> made;
    auto it = made.find(name);
    if (it != made.end())
        return it->second;
    std::string path = bench_file(name + ".wsm", make(n, MAP_SEED));
    made[name] = path;
    return path;
}

std::string bench_map_file(int n)
{
    return map_file("map" + std::to_string(n), generate_map, n);
}

std::string bench_mesh_map_file(int n)
{
    return map_file("meshes" + std::to_string(n),
                    [](int count, uint32_t seed) { return generate_mesh_map(count, MESH_FACES, seed); },
                    n);
}

std::string bench_material_map_file(int n)
{
    return map_file("materials" + std::to_string(n), generate_material_map, n);
}

void clear_objects()
{
    for (auto &slot : doc.objs)
        slot.reset();
    doc.last = -1;
}

static int saved_stdout = -1;

void log_to_null()
{
    fflush(stdout);
    // Saved once only: a second call in a row would otherwise keep /dev/null as the output to
    // restore.
    if (saved_stdout < 0)
        saved_stdout = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
}

void log_restore()
{
    fflush(stdout);
    if (saved_stdout >= 0)
        dup2(saved_stdout, 1);
}

long long now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long peak_rss_kb()
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kb = atol(line + 6);
    fclose(f);
    return kb;
}
