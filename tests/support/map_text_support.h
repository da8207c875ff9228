// Helpers for the tests of the map as text: a map file opened as the program
// opens one (its file then watched), and the Map Text window's widgets.
#pragma once

#include <gdk/gdkkeysyms.h>

#include <fstream>
#include <string>
#include <vector>

#include "app_support.h"
#include "app/map_text.h"
#include "world/writer.h"

// The map text written to a new file named name and opened as the start
// opens a map (its include lines' files read), without a word on the
// console; the path of the file.
// Another file, as other_name holding other_text, may be written beside it
// first (a file its include lines name).
inline std::string open_map_file(const std::string &text, const std::string &name = "harbour.wsm",
                                 const std::string &other_name = "", const std::string &other_text = "")
{
    fresh_app();
    g.fname = write_temp_file(text, name);
    if (!other_name.empty()) {
        std::string folder = g.fname.substr(0, g.fname.rfind('/'));
        std::ofstream(folder + "/" + other_name, std::ios::binary) << other_text;
    }
    capture_stdout([] { state_tick(nullptr); });
    move_aside(g.list_window, 1000);
    pump();
    return g.fname;
}

inline GtkWidget *map_text_window()
{
    for (GtkWidget *w : mapped_toplevels()) {
        const char *title = gtk_window_get_title(GTK_WINDOW(w));
        if (title && std::string(title) == "Map Text")
            return w;
    }
    return nullptr;
}

// The first widget of type inside widget, depth first.
inline GtkWidget *first_inside(GtkWidget *widget, GType type)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    for (GtkWidget *child : children_of(widget))
        if (GtkWidget *found = first_inside(child, type))
            return found;
    return nullptr;
}

inline GtkTextView *map_text_view()
{
    return GTK_TEXT_VIEW(first_inside(map_text_window(), GTK_TYPE_TEXT_VIEW));
}

inline GtkTextBuffer *map_text_buffer()
{
    return gtk_text_view_get_buffer(map_text_view());
}

inline std::string map_text_in_window()
{
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(map_text_buffer(), &start, &end);
    gchar *text = gtk_text_buffer_get_text(map_text_buffer(), &start, &end, FALSE);
    std::string s = text;
    g_free(text);
    return s;
}

// The text line above the text: what it is of.
inline std::string map_text_note()
{
    return gtk_label_get_text(GTK_LABEL(first_inside(map_text_window(), GTK_TYPE_LABEL)));
}

inline GtkWidget *map_text_apply_button()
{
    return first_inside(map_text_window(), GTK_TYPE_BUTTON);
}

// The problems listed under the text: "line: what".
inline std::vector<std::string> map_text_problems()
{
    GtkTreeModel *model =
        gtk_tree_view_get_model(GTK_TREE_VIEW(first_inside(map_text_window(), GTK_TYPE_TREE_VIEW)));
    std::vector<std::string> out;
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok; ok = gtk_tree_model_iter_next(model, &iter)) {
        int line = 0;
        gchar *text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &line, 1, &text, -1);
        out.push_back(std::to_string(line) + ": " + text);
        g_free(text);
    }
    return out;
}

// The user's text in place of what the window shows, as typing and
// deleting would leave it.
inline void type_map_text(const std::string &text)
{
    gtk_text_buffer_set_text(map_text_buffer(), text.data(), int(text.size()));
}

// Ctrl+Return in the window: Apply.
inline void apply_map_text()
{
    send_key_to(map_text_window(), GDK_Return, GDK_CONTROL_MASK);
}

// The Map Text window shown, with the object in slot selected.
inline void show_map_text_of(int slot)
{
    select_by_user(slot);
    if (!map_text_window())
        send_key(GDK_m);
    move_aside(map_text_window(), 300);
    pump();
}
