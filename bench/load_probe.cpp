// One load of a generated map in a fresh process, as a user starts the
// program on it: from load_map to the first frame with the Object List shown,
// and the peak memory after it. A fresh process each time, since a load
// happens once a run and its memory is never given back.
//
//   wirestead_load_probe N
//
// writes the map of N objects, then starts itself on it as a new program and
// prints one line "load N <load ms> <first list frame ms> <settled ms>
// <from main ms> <from process start ms> <peak kB>". The process start is the
// moment before the new process is made, so the last time includes making it,
// loading the libraries and starting the toolkit, as a user waits for them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_gtk.h"
#include "bench_world.h"
#include "app/app.h"

static bool list_drawn;

static gboolean on_list_expose(GtkWidget *, GdkEventExpose *, gpointer)
{
    list_drawn = true;
    return FALSE;
}

// The probe itself: loads path as the program does and reports.
static int probe(int n, const std::string &path, long long spawned, int argc, char **argv)
{
    long long started = now_ns();
    setvbuf(stdout, nullptr, _IOLBF, 0);
    log_to_null();
    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "no display\n");
        return 77;
    }
    bench_start_program();

    long long t0 = now_ns();
    g.fname = path;
    g.state = ST_LOADING;
    load_map();
    long long t_loaded = now_ns();
    bench_arrange_windows();
    GtkWidget *tree = bench_list_view();
    if (tree)
        g_signal_connect_after(tree, "expose-event", G_CALLBACK(on_list_expose), nullptr);
    // The first frame of the list: its window mapped and its rows painted
    // once, and the server done with it.
    long long deadline = now_ns() + 60 * 1000000000LL;
    while (!list_drawn) {
        gdk_flush();
        gtk_main_iteration_do(FALSE);
        if (!list_drawn && now_ns() > deadline) {
            log_restore();
            fprintf(stderr, "the Object List was never drawn\n");
            return 1;
        }
        if (!gtk_events_pending())
            g_usleep(100);
    }
    bench_sync_server();
    long long t_first = now_ns();
    bench_settle();
    long long t_settled = now_ns();
    long rss = peak_rss_kb();
    log_restore();

    auto ms = [](long long a, long long b) { return double(b - a) / 1e6; };
    fprintf(stderr, "load %d %.3f %.3f %.3f %.3f %.3f %ld\n", n, ms(t0, t_loaded),
            ms(t0, t_first), ms(t0, t_settled), ms(started, t_first), ms(spawned, t_first), rss);
    return 0;
}

// Runs the probe in a new process: "--probe N PATH SPAWNED_NS".
static int spawn_probe(const char *self, int n, const std::string &path)
{
    std::string count = std::to_string(n);
    std::string spawned = std::to_string(now_ns());
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, "--probe", count.c_str(), path.c_str(), spawned.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

int main(int argc, char **argv)
{
    if (argc == 5 && std::string(argv[1]) == "--probe")
        return probe(atoi(argv[2]), argv[3], atoll(argv[4]), argc, argv);
    int n = argc > 1 ? atoi(argv[1]) : 0;
    if (n <= 0) {
        fprintf(stderr, "usage: %s N\n", argv[0]);
        return 2;
    }
    // The map is written first: its making is no part of the start.
    return spawn_probe("/proc/self/exe", n, bench_map_file(n));
}
