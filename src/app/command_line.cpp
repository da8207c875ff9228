// The command line, read before the toolkit opens a display, so that --help,
// --version and --check work without one. GTK's own options (--display and
// the like) are read here too; --help-gtk lists them.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/app.h"

static const char usage_line[] =
    "Usage: wirestead [OPTION...] [--] [MAP.wsm], or wirestead --check MAP...\n";

static const char summary[] =
    "Shows MAP.wsm as a wireframe to turn and zoom, lists its objects and edits\n"
    "them; without a map it asks for one. With --check it opens no window: it\n"
    "reads each MAP and prints one line FILE:LINE: warning: PROBLEM for each\n"
    "line the game skips, FILE:LINE: error: PROBLEM for each it refuses.\n"
    "A map whose name starts with '-' follows '--'.";

static const char exit_status[] =
    "Exit status:\n"
    "  0  the program ended normally; --check found no problem\n"
    "  1  the map could not be opened or there is no display; --check found problems\n"
    "  2  the command line could not be read; --check could not read a map\n";

static gboolean want_version;
static gboolean want_check;
static gboolean want_quiet;
static char **map_args;

static const GOptionEntry entries[] = {
    {"version", 0, 0, G_OPTION_ARG_NONE, &want_version, "Print the version and exit", nullptr},
    {"check", 0, 0, G_OPTION_ARG_NONE, &want_check,
     "Check each MAP without opening a window", nullptr},
    {"quiet", 0, 0, G_OPTION_ARG_NONE, &want_quiet,
     "Print no log of the work on standard output", nullptr},
    {G_OPTION_REMAINING, 0, 0, G_OPTION_ARG_FILENAME_ARRAY, &map_args, nullptr, nullptr},
    {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
};

[[noreturn]] static void command_line_error(const std::string &message)
{
    fprintf(stderr, "wirestead: %s\n%s", message.c_str(), usage_line);
    exit(2);
}

// The rows of a key list under its heading, the keys in a column width wide.
static std::string help_rows(const std::string &heading, const std::vector<key_help> &rows,
                             size_t width)
{
    std::string text = heading;
    for (const key_help &k : rows)
        text += "  " + std::string(k.keys) + std::string(width + 2 - strlen(k.keys), ' ') +
                k.action + "\n";
    return text;
}

static size_t widest_keys(const std::vector<key_help> &rows, size_t width = 0)
{
    for (const key_help &k : rows)
        width = std::max(width, strlen(k.keys));
    return width;
}

// The keys of the help's original text first, then those added since by
// group, every action in one column; then the mouse.
static std::string keys_text()
{
    size_t width = widest_keys(main_window_keys);
    for (const key_group &group : added_key_groups)
        width = widest_keys(group.rows, width);
    std::string text = help_rows("Keys of the main window:\n", main_window_keys, width);
    for (const key_group &group : added_key_groups)
        text += "\n" + help_rows(std::string(group.heading) + ":\n", group.rows, width);
    return text + "\n" + help_rows("Mouse in the map view:\n", main_window_mouse,
                                    widest_keys(main_window_mouse));
}

static std::string files_text()
{
    char *dir = g_build_filename(g_get_user_data_dir(), "wirestead", "recovery", nullptr);
    std::string text = std::string("Files:\n") +
                       "  $XDG_DATA_HOME/wirestead/recovery/, by default "
                       "~/.local/share/wirestead/recovery/\n"
                       "      (here " + dir + "/)\n"
                       "      recovery copies of maps with unsaved changes, written on quit\n";
    g_free(dir);
    return text;
}

static GOptionContext *context_new(const std::string &description)
{
    GOptionContext *context = g_option_context_new("[--] [MAP.wsm]");
    g_option_context_set_summary(context, summary);
    g_option_context_set_description(context, description.c_str());
    g_option_context_add_main_entries(context, entries, nullptr);
    // FALSE: the display is opened later, and only when a window is wanted.
    g_option_context_add_group(context, gtk_get_option_group(FALSE));
    // Unknown options stay in argv, where they are reported in our words.
    g_option_context_set_ignore_unknown_options(context, TRUE);
    return context;
}

static void parse(int &argc, char **&argv)
{
    std::string description = keys_text() + "\n" + files_text() + "\n" + exit_status;
    GOptionContext *context = context_new(description);
    GError *error = nullptr;
    gboolean ok = g_option_context_parse(context, &argc, &argv, &error);
    g_option_context_free(context);
    if (!ok) {
        std::string message = error->message;
        g_error_free(error);
        command_line_error(message);
    }
    // Every argument that is not an option went to map_args; what is left
    // after the program's name is an option nobody knows.
    if (argc > 1)
        command_line_error(std::string("unknown option '") + argv[1] + "'");
}

command_line read_command_line(int &argc, char **&argv)
{
    g_set_prgname("wirestead");
    parse(argc, argv);
    if (want_version) {
        printf("wirestead %s\n", WIRESTEAD_VERSION);
        exit(0);
    }
    command_line line;
    line.check = want_check ? 1 : 0;
    line.quiet = want_quiet ? 1 : 0;
    for (char **a = map_args; a && *a; a++)
        line.maps.push_back(*a);
    g_strfreev(map_args);
    map_args = nullptr;
    if (line.check && line.maps.empty())
        command_line_error("--check needs at least one MAP");
    return line;
}
