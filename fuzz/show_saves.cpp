// Shows what the fuzz target checks for one file: the first and the second
// save, each in full, and where they part. For looking into a finding:
//   build-fuzz/show_saves tests/fixtures/fuzz/crash-...
#include <cstdio>
#include <string>

#include "save_twice.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: show_saves MAP\n");
        return 2;
    }
    std::string work = temp_dir();
    saved_twice r;
    std::string log = capture_stdout([&] { r = save_twice(argv[1], work); });
    printf("---- load log\n%s\n---- first save\n%s---- second save\n%s----\n", log.c_str(),
           r.first.c_str(), r.second.c_str());
    std::string diff = first_difference(r.first, r.second);
    printf("%s\n", r.saved ? (diff.empty() ? "the same" : diff.c_str()) : "a save failed");
    rmdir(work.c_str());
    return r.saved && diff.empty() ? 0 : 1;
}
