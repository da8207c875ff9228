// Start-up: the records, the command line, the windows and the state timer.
#include <gtk/gtk.h>

#include "wirestead.h"

int main(int argc, char **argv)
{
    // A log that goes to a file or a pipe must be complete while the program
    // runs and when it is killed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    gtk_init(&argc, &argv);
    gdk_init(&argc, &argv);
    use_c_numbers();
    state_init();

    printf("args: %i\n", argc);
    if (argc < 2) {
        printf("Usage: \n wirestead filename.wsm \n");
        g.state = ST_FILE_ASK;
    } else {
        g.fname = argv[1];
    }
    printf("g->fname = %s\n", argc < 2 ? "(null)" : g.fname.c_str());

    main_window_new();
    list_store_new();
    gtk_timeout_add(200, state_tick, nullptr);
    gtk_main();
    return 0;
}
