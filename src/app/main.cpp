// Start-up: the command line, the records, the windows and the state timer.
#include <gtk/gtk.h>

#include <cstdlib>

#include "app/app.h"
#include "list/list.h"
#include "world/check.h"
#include "world/state.h"

// Opens the display that --display or $DISPLAY names: the windows need one.
static void open_display(int &argc, char **&argv)
{
    if (gtk_init_check(&argc, &argv)) {
        gdk_init(&argc, &argv);
        return;
    }
    const char *name = gdk_get_display_arg_name();
    if (!name)
        name = getenv("DISPLAY");
    if (name && *name)
        fprintf(stderr, "wirestead: cannot open display '%s'\n", name);
    else
        fprintf(stderr, "wirestead: no display: DISPLAY is not set\n");
    exit(1);
}

int main(int argc, char **argv)
{
    // A log that goes to a file or a pipe must be complete while the program
    // runs and when it is killed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    command_line line = read_command_line(argc, argv);
    if (line.check) {
        use_c_numbers();
        return check_maps(line.maps);
    }
    // Started from the desktop's menu, the echo of a big map would fill the
    // desktop's log.
    if (line.quiet && !freopen("/dev/null", "w", stdout))
        fprintf(stderr, "wirestead: --quiet: cannot open /dev/null\n");
    state_init();

    // The count is the program's name and the maps named, as without options.
    printf("args: %i\n", int(line.maps.size()) + 1);
    if (line.maps.empty()) {
        printf("Usage: \n wirestead filename.wsm \n");
        g.state = ST_FILE_ASK;
    } else {
        g.fname = line.maps[0];
    }
    printf("g->fname = %s\n", line.maps.empty() ? "(null)" : g.fname.c_str());

    open_display(argc, argv);
    use_c_numbers();
    main_window_new();
    list_store_new();
    gtk_timeout_add(200, state_tick, nullptr);
    recovery_watch_start();
    gtk_main();
    return 0;
}
