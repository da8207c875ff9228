// Map > Edit in Text Editor: the selected objects' text in a file of its own,
// in a folder only the user can read, opened in the user's text editor. The
// file is looked at four times a second; each save there is taken in the
// place of the objects, as Map Text's Apply takes its text, one undo step a
// save. The folder and its files go when the program ends.
#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/map_text.h"
#include "view/view.h"
#include "world/block_text.h"
#include "world/document.h"
#include "world/map_file.h"
#include "world/selection_set.h"

namespace {

// A text being edited: the objects it stands for and what was last seen of
// it, so that only a save that changed it counts.
struct outside_text {
    std::string path;
    std::vector<int> slots;    // the objects it stands for now, in file order
    std::string objects_text;  // their text when the file was written or last taken
    std::string file_text;     // the file's text when last looked at
    struct stat seen = {};
};

struct outside_editing {
    std::string folder;
    int made = 0;  // files written so far: each has a number of its own
    std::vector<outside_text> texts;
    guint watch = 0;
};
outside_editing editing;

const int LOOK_EVERY_MS = 250;

std::string base_of_map()
{
    gchar *base = g_path_get_basename(map_display_name().c_str());
    std::string name = base;
    g_free(base);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// ---------------------------------------------------------------- starting the editor

void say(const std::string &text)
{
    printf("%s\n", text.c_str());
    status_message(text);
}

bool spawn(std::vector<std::string> argv)
{
    std::vector<char *> args;
    for (std::string &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    GError *error = nullptr;
    bool ok = g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                            nullptr, &error);
    if (!ok) {
        say("The text editor did not start: " + std::string(error->message));
        g_error_free(error);
    }
    return ok;
}

// The words of a command in an environment variable, as a shell splits them
// (the variable may hold options); the file is one more word, never parsed.
bool words_of(const char *variable, std::vector<std::string> &words)
{
    const char *value = getenv(variable);
    gchar **argv = nullptr;
    if (!value || !*value || !g_shell_parse_argv(value, nullptr, &argv, nullptr))
        return false;
    for (gchar **a = argv; *a; a++)
        words.push_back(*a);
    g_strfreev(argv);
    return !words.empty();
}

std::string terminal()
{
    for (const char *t : {"x-terminal-emulator", "xterm"})
        if (gchar *found = g_find_program_in_path(t)) {
            std::string s = found;
            g_free(found);
            return s;
        }
    return "";
}

bool open_with_desktop(const std::string &path)
{
    GAppInfo *app = g_app_info_get_default_for_type("text/plain", FALSE);
    if (!app)
        return spawn({"xdg-open", path});
    GFile *file = g_file_new_for_path(path.c_str());
    GList *files = g_list_append(nullptr, file);
    GError *error = nullptr;
    bool ok = g_app_info_launch(app, files, nullptr, &error);
    if (!ok) {
        say("The text editor did not start: " + std::string(error->message));
        g_error_free(error);
    }
    g_list_free(files);
    g_object_unref(file);
    g_object_unref(app);
    return ok;
}

// $VISUAL, else $EDITOR in a terminal, else the desktop's program for plain text.
bool open_in_editor(const std::string &path)
{
    std::vector<std::string> argv;
    if (words_of("VISUAL", argv)) {
        argv.push_back(path);
        return spawn(argv);
    }
    std::vector<std::string> editor;
    std::string term = terminal();
    if (!term.empty() && words_of("EDITOR", editor)) {
        argv = {term, "-e"};
        argv.insert(argv.end(), editor.begin(), editor.end());
        argv.push_back(path);
        return spawn(argv);
    }
    return open_with_desktop(path);
}

// ---------------------------------------------------------------- taking a save

void take_save(outside_text &t, const std::string &text)
{
    t.file_text = text;
    size_t before = t.slots.size();
    text_taken taken = take_map_text(text, t.slots, t.objects_text, "Text Editor");
    if (!taken.taken) {
        say("The text editor's change was not taken: " + taken.reason);
        return;
    }
    t.slots = taken.slots;
    t.objects_text = blocks_text(t.slots);
    say("Took the text editor's change: " + taken_note(taken, before));
}

void look_at(outside_text &t)
{
    std::string text;
    if (read_if_changed(t.path, t.seen, text) && text != t.file_text)
        take_save(t, text);
}

gboolean on_look(gpointer)
{
    outside_texts_look();
    return TRUE;
}

}  // namespace

std::string outside_text_folder()
{
    if (!editing.folder.empty())
        return editing.folder;
    const char *runtime = g_get_user_runtime_dir();
    std::string parent = runtime && g_file_test(runtime, G_FILE_TEST_IS_DIR) ? runtime : g_get_tmp_dir();
    std::string folder = parent + "/wirestead-text-XXXXXX";
    if (!g_mkdtemp_full(folder.data(), 0700))
        return "";
    editing.folder = folder;
    atexit(outside_texts_remove);
    return folder;
}

void edit_in_text_editor()
{
    if (g.state < ST_LOADED)
        return;
    std::vector<int> slots = in_file_order(selected_slots());
    if (slots.empty()) {
        say("Nothing to edit in a text editor: no object is selected");
        return;
    }
    std::string folder = outside_text_folder();
    outside_text t;
    t.path = folder + "/" + base_of_map() + "-" + std::to_string(++editing.made) + ".txt";
    t.slots = slots;
    t.objects_text = t.file_text = blocks_text(slots);
    if (folder.empty() || replace_file(t.path, t.file_text) != 0) {
        say("Could not write the text for the text editor in " + (folder.empty() ? g_get_tmp_dir() : folder));
        return;
    }
    stat(t.path.c_str(), &t.seen);
    if (!open_in_editor(t.path))
        return;
    editing.texts.push_back(t);
    if (!editing.watch)
        editing.watch = g_timeout_add(LOOK_EVERY_MS, on_look, nullptr);
    say("Editing " + count_text(slots.size(), "object") + " in a text editor: " + t.path);
}

void outside_texts_look()
{
    // Not while a dialog waits for the user.
    if (gtk_grab_get_current())
        return;
    for (outside_text &t : editing.texts)
        look_at(t);
}

void outside_texts_forget()
{
    editing.texts.clear();
}

void outside_texts_remove()
{
    if (editing.folder.empty())
        return;
    if (GDir *dir = g_dir_open(editing.folder.c_str(), 0, nullptr)) {
        while (const char *name = g_dir_read_name(dir))
            g_remove((editing.folder + "/" + name).c_str());
        g_dir_close(dir);
    }
    g_rmdir(editing.folder.c_str());
    editing.folder.clear();
}
