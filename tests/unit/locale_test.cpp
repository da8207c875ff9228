// A user whose locale writes numbers with a decimal comma must still get map
// files with decimal points, read and written alike.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "test_support.h"

// Builds a decimal-comma locale into a folder of the test's own, so no system
// locale has to be installed. False when the machine cannot build one.
static bool use_comma_locale()
{
    std::string dir = temp_dir();
    std::string cmd = "localedef -i de_DE -c -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (system(cmd.c_str()) != 0 && system(("test -d " + dir + "/de_DE.UTF-8").c_str()) != 0)
        return false;
    setenv("LOCPATH", dir.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // What the toolkit does at start-up.
    return setlocale(LC_ALL, "") != nullptr;
}

TEST(Locale, MapNumbersKeepTheirDecimalPointUnderACommaLocale)
{
    if (!use_comma_locale())
        GTEST_SKIP() << "no decimal-comma locale could be built here";
    char shown[16];
    snprintf(shown, sizeof shown, "%.2f", 1.5);
    ASSERT_STREQ(shown, "1,50") << "the locale in use has no decimal comma";

    use_c_numbers();
    reset_world();
    std::string in = write_temp_file("box\nposition 1.5 -2.25 3\nend\n");
    capture_stdout([&] { ASSERT_TRUE(read_map_file(in)); });
    ASSERT_EQ(doc.last, 0);
    EXPECT_FLOAT_EQ(doc.objs[0]->pos[0], 1.5f);
    EXPECT_FLOAT_EQ(doc.objs[0]->pos[1], -2.25f);

    std::string out = temp_dir() + "/saved.wsm";
    capture_stdout([&] { ASSERT_TRUE(write_map(out)); });
    EXPECT_EQ(read_file(out), "box\nposition 1.5 -2.25 3\nend\n");

    // What the editor makes is written in the writer's own formats.
    reset_world();
    new_object();
    doc.objs[0]->pos[0] = 1.5f;
    capture_stdout([&] { ASSERT_TRUE(write_map(out)); });
    EXPECT_NE(read_file(out).find("position 1.50 0.00 0.00\n"), std::string::npos)
        << read_file(out);
    setlocale(LC_ALL, "C");
}
