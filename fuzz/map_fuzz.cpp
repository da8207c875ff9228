// Fuzz target of the map file: any bytes must load without a crash or a hang,
// and saving what was loaded, loading that save and saving again must give
// the same file twice. A difference stops the run like a crash, so the fuzzer
// keeps the input that caused it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "save_twice.h"

static std::string work_dir;
static std::string input_path;

static void remove_work_dir()
{
    unlink(input_path.c_str());
    rmdir(work_dir.c_str());
}

// A folder in memory when there is one: every run writes three files. A run
// that stops at a finding cannot remove its folder, so scripts/fuzz.sh names
// one in WIRESTEAD_FUZZ_WORK that it removes with everything in it.
static std::string make_work_dir()
{
    const char *chosen = getenv("WIRESTEAD_FUZZ_WORK");
    for (const char *base : {chosen, "/dev/shm", "/tmp"}) {
        if (!base)
            continue;
        std::string tmpl = std::string(base) + "/wirestead-fuzz-XXXXXX";
        if (mkdtemp(tmpl.data()))
            return tmpl;
    }
    fprintf(stderr, "map_fuzz: no folder for the temporary files\n");
    abort();
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The reader echoes the map and logs every object: thousands of lines a run.
    if (!freopen("/dev/null", "w", stdout))
        abort();
    work_dir = make_work_dir();
    input_path = work_dir + "/input.wsm";
    atexit(remove_work_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f = fopen(input_path.c_str(), "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
    saved_twice r = save_twice(input_path, work_dir);
    if (!r.saved) {
        fprintf(stderr, "map_fuzz: a save failed\n");
        abort();
    }
    if (r.first != r.second) {
        fprintf(stderr, "map_fuzz: the second save differs from the first at %s\n",
                first_difference(r.first, r.second).c_str());
        abort();
    }
    return 0;
}
