// Every input the fuzzer found a fault with (tests/fixtures/fuzz), and every map
// we ship, loads without a fault and saves the same file twice: saving what was
// loaded, loading that save and saving again gives the same bytes.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save_twice.h"

namespace {

// The plain files of folder whose names end in suffix, sorted.
std::vector<std::string> files_in(std::string folder, const std::string &suffix)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::vector<std::string> out;
    if (DIR *d = opendir(folder.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            if (name[0] == '.' || name.size() < suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::string path = folder + "/" + name;
            struct stat st;
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                out.push_back(path);
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> maps_to_replay()
{
    std::vector<std::string> all;
    for (const std::string &path : files_in(fixture("fuzz"), ""))
        if (path.compare(path.size() - 10, 10, "/README.md") != 0)
            all.push_back(path);
    for (const std::string &folder : {fixture(""), fixture("../../examples")})
        for (const std::string &path : files_in(folder, ".wsm"))
            all.push_back(path);
    return all;
}

// "fuzz/crash-1a2b" becomes "fuzz_crash_1a2b": a name a test may have.
std::string test_name(const testing::TestParamInfo<std::string> &info)
{
    std::string path = info.param;
    size_t cut = path.rfind('/');
    cut = cut == std::string::npos ? 0 : path.rfind('/', cut - 1);
    std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class SavedTwice : public testing::TestWithParam<std::string> {};

TEST_P(SavedTwice, SecondSaveEqualsTheFirst)
{
    std::string work = temp_dir();
    reset_world();
    saved_twice r;
    capture_stdout([&] { r = save_twice(GetParam(), work); });
    ASSERT_TRUE(r.saved) << GetParam();
    EXPECT_TRUE(r.first == r.second) << GetParam() << ": "
                                     << first_difference(r.first, r.second);
}

INSTANTIATE_TEST_SUITE_P(Maps, SavedTwice, testing::ValuesIn(maps_to_replay()), test_name);

}  // namespace
