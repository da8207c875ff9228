// Helpers for tests of Wirestead's own windows: the program's windows built once
// per test program, maps made or read into it, and the file windows' widgets.
// The dialogs' and the windows' own helpers come with it.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "dialog_support.h"
#include "gui_support.h"
#include "widget_support.h"
#include "app/app.h"
#include "geom/placing.h"

// Keeps pointer set to widget while the widget lives, and nullptr after.
inline void watch_widget(GtkWidget *widget, GtkWidget **pointer)
{
    *pointer = widget;
    g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer *>(pointer));
}

// With no window manager every toplevel maps at (0, 0); the tool windows are
// moved off the main window so that it stays visible.
inline void move_aside(GtkWidget *window, int x = 760)
{
    if (window)
        gtk_window_move(GTK_WINDOW(window), x, 0);
}

// Gives every record its start values, with an empty object table and a new
// list store. The main window and the Object Edit window it builds are made
// once per test program (closing the main window would end the program) and
// are kept; every other window a test left behind is destroyed.
inline void fresh_app()
{
    static bool built;
    static app_state kept;
    static view_state kept_view;
    static edit_widgets kept_entrybox;
    if (built) {
        if (g.list_window)
            gtk_widget_destroy(g.list_window);
        if (g.file_window)
            gtk_widget_destroy(g.file_window);
        // The program makes its store once; each test makes a new one.
        if (listbox.store)
            g_object_unref(listbox.store);
    }
    for (auto &slot : doc.objs)
        slot.reset();
    state_init();
    grid = grid_state();
    if (!built) {
        main_window_new();
        move_aside(g.edit_window);
        pump_until([] { return gtk_widget_get_mapped(g.main_window) && view.gcs_ready; }, 3000);
        kept = g;
        kept_view = view;
        kept_entrybox = entrybox;
        built = true;
    } else {
        g.main_window = kept.main_window;
        g.main_vbox = kept.main_vbox;
        view.drawing_area = kept_view.drawing_area;
        g.edit_window = kept.edit_window;
        g.edit_shown = kept.edit_shown;
        view.colormap = kept_view.colormap;
        view.gcs_ready = kept_view.gcs_ready;
        view.gc_red = kept_view.gc_red;
        view.gc_green = kept_view.gc_green;
        view.gc_blue = kept_view.gc_blue;
        view.gc_purple = kept_view.gc_purple;
        view.gc_yellow = kept_view.gc_yellow;
        view.gc_orange = kept_view.gc_orange;
        view.gc_dim = kept_view.gc_dim;
        view.gc_locked = kept_view.gc_locked;
        view.gc_fg = kept_view.gc_fg;
        entrybox = kept_entrybox;
        if (g.edit_window && g.edit_shown)
            gtk_widget_show_all(g.edit_window);
        else if (g.edit_window)
            gtk_widget_hide_all(g.edit_window);
    }
    list_store_new();
    undo_clear();
    map_opened("");
    pump();
}

// Makes a box in the next slot, as a loaded map would hold it.
inline map_object &add_box(float x, float y, float z, float sx = 10, float sy = 10, float sz = 10)
{
    if (doc.objs[doc.last])
        doc.last++;
    new_object();
    map_object &o = *doc.objs[doc.last];
    o.pos[0] = x, o.pos[1] = y, o.pos[2] = z;
    o.size[0] = sx, o.size[1] = sy, o.size[2] = sz;
    return o;
}

// Lists every object and opens the Object List window, as the end of a load does.
inline void finish_load()
{
    for (int i = 0; i <= doc.last; i++)
        list_append(i);
    list_window_new();
    move_aside(g.list_window, 1000);
    g.state = ST_LOADED;
    undo_clear();
    map_opened(g.fname);
    pump();
}

// The map file at path read into a fresh program and listed, as an open
// leaves it, without a word on the console.
inline void open_in_fresh_app(const std::string &path)
{
    fresh_app();
    capture_stdout([&] {
        read_map_file(path);
        finish_load();
    });
}

// Three flat boxes of half-width 20 at x -200, 0 and 200 (slots 0, 1, 2),
// loaded and seen from straight above without perspective: a window pixel is
// a world unit around (350, 250), and box k's left edge is window column
// 350 + x - 20.
inline void three_flat_boxes()
{
    fresh_app();
    for (float x : {-200.0f, 0.0f, 200.0f})
        add_box(x, 0, 0, 20, 20, 0);
    finish_load();
    camera.perspective = 0;
}

// ---------------------------------------------------------------- the file windows

// The FileOpen window's widgets, found through its box.
struct file_open_widgets {
    GtkWidget *hbox = nullptr, *label = nullptr, *entry = nullptr, *browse = nullptr,
              *open = nullptr, *new_map = nullptr, *cancel = nullptr;
};

inline file_open_widgets file_open_parts()
{
    file_open_widgets w;
    if (!g.file_window)
        return w;
    auto top = children_of(g.file_window);
    if (top.size() != 1 || !GTK_IS_HBOX(top[0]))
        return w;
    w.hbox = top[0];
    auto items = children_of(w.hbox);
    if (items.size() != 6)
        return w;
    w.label = items[0], w.entry = items[1], w.browse = items[2], w.open = items[3];
    w.new_map = items[4], w.cancel = items[5];
    return w;
}

// A start without a map argument, up to the FileOpen window.
inline file_open_widgets ask_for_file()
{
    fresh_app();
    g.state = ST_FILE_ASK;
    state_tick(nullptr);
    pump();
    return file_open_parts();
}

// The FileSave window's widgets, found through its boxes.
struct file_save_widgets {
    GtkWidget *vbox = nullptr, *hbox = nullptr, *label = nullptr, *entry = nullptr,
              *browse = nullptr, *button = nullptr, *cancel = nullptr;
};

inline file_save_widgets file_save_parts()
{
    file_save_widgets w;
    if (!g.file_window)
        return w;
    auto top = children_of(g.file_window);
    if (top.size() != 1 || !GTK_IS_VBOX(top[0]))
        return w;
    w.vbox = top[0];
    auto rows = children_of(w.vbox);
    if (rows.size() != 1 || !GTK_IS_HBOX(rows[0]))
        return w;
    w.hbox = rows[0];
    auto items = children_of(w.hbox);
    if (items.size() != 5)
        return w;
    w.label = items[0], w.entry = items[1], w.browse = items[2], w.button = items[3];
    w.cancel = items[4];
    return w;
}

// Runs save_map while a watch answers the dialog it may show; its output.
inline std::string save_watched(seen_dialog *seen)
{
    dialog_watch watch;
    std::string out = capture_stdout(save_map);
    *seen = watch.dialog;
    return out;
}
