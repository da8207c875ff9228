// Entry of every widget test: a display is needed, and GTK's criticals stop the test.
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The program keeps recovery copies in the user's data folder and the places
// of its windows in the config folder: the tests use a folder of their own, the same one in the copies of this program that death
// tests start.
static void private_data_folder()
{
    const char *own = std::getenv("WIRESTEAD_TEST_DATA");
    if (!own) {
        static char tmpl[] = "/tmp/wirestead-data-XXXXXX";
        own = mkdtemp(tmpl);
        if (!own)
            abort();
        setenv("WIRESTEAD_TEST_DATA", own, 1);
    }
    setenv("XDG_DATA_HOME", own, 1);
    // Where the windows stood is kept beside them: no test moves another's.
    // The toolkit keeps its file chooser's settings there too, in a folder
    // that it does not make itself.
    setenv("XDG_CONFIG_HOME", own, 1);
    g_mkdir_with_parents((std::string(own) + "/gtk-2.0").c_str(), 0700);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    private_data_folder();
    testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "no display: skipped\n");
        return 77;
    }
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    return RUN_ALL_TESTS();
}
