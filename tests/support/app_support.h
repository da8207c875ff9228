// Helpers for tests of Wirestead's own windows: the program's windows built once
// per test program, message dialogs watched and answered, widgets found by kind.
#pragma once

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"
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

// What a message dialog showed; filled by dialog_watch.
struct seen_dialog {
    bool seen = false;
    std::string text;
    int type = -1;
    GtkWindow *parent = nullptr;
    bool destroy_with_parent = false;
    bool modal = false;
    std::vector<int> responses;     // of the buttons in its action area
    std::vector<std::string> labels;
};

// The buttons of a dialog's action area from left to right as they are shown
// (the area lists the buttons packed from its end last).
inline std::vector<GtkWidget *> dialog_buttons(GtkDialog *dialog)
{
    std::vector<GtkWidget *> buttons = children_of(dialog->action_area);
    std::stable_sort(buttons.begin(), buttons.end(), [](GtkWidget *a, GtkWidget *b) {
        return a->allocation.x < b->allocation.x;
    });
    return buttons;
}

// Watches, from inside the dialog's own loop, for the next message dialog to
// be mapped, records it and closes it with its own Close button (or, if it has
// none, with a Close response so that no test can hang). Disarmed when it goes.
struct dialog_watch {
    seen_dialog dialog;
    guint source = 0;

    dialog_watch()
    {
        source = g_timeout_add(20, &dialog_watch::poll, this);
    }
    ~dialog_watch()
    {
        if (source)
            g_source_remove(source);
    }
    dialog_watch(const dialog_watch &) = delete;
    dialog_watch &operator=(const dialog_watch &) = delete;

    static gboolean poll(gpointer self_ptr)
    {
        auto *self = static_cast<dialog_watch *>(self_ptr);
        GtkWidget *found = nullptr;
        for (GtkWidget *w : mapped_toplevels())
            if (GTK_IS_MESSAGE_DIALOG(w)) {
                found = w;
                break;
            }
        if (!found)
            return TRUE;
        self->record(found);
        self->source = 0;
        return FALSE;
    }

    void record(GtkWidget *widget)
    {
        seen_dialog &d = dialog;
        d.seen = true;
        gchar *text = nullptr;
        GtkMessageType type;
        g_object_get(widget, "text", &text, "message-type", &type, nullptr);
        d.text = text ? text : "";
        g_free(text);
        d.type = type;
        GtkWindow *window = GTK_WINDOW(widget);
        d.parent = gtk_window_get_transient_for(window);
        d.destroy_with_parent = gtk_window_get_destroy_with_parent(window);
        d.modal = gtk_window_get_modal(window);
        GtkDialog *dlg = GTK_DIALOG(widget);
        GtkWidget *close = nullptr;
        for (GtkWidget *b : dialog_buttons(dlg)) {
            int response = gtk_dialog_get_response_for_widget(dlg, b);
            d.responses.push_back(response);
            const char *label = GTK_IS_BUTTON(b) ? gtk_button_get_label(GTK_BUTTON(b)) : nullptr;
            d.labels.push_back(label ? label : "");
            if (response == GTK_RESPONSE_CLOSE && !close)
                close = b;
        }
        if (close)
            gtk_button_clicked(GTK_BUTTON(close));
        else
            gtk_dialog_response(dlg, GTK_RESPONSE_CLOSE);
    }
};

// Answers the message dialogs that open one after the other with the given
// responses, in order, and records each; stops after the last.
struct dialog_script {
    std::vector<int> responses;
    std::vector<seen_dialog> seen;
    // The dialog answered last while it lives: the next one may be made
    // where it stood in memory.
    GtkWidget *answered = nullptr;
    guint source = 0;

    explicit dialog_script(std::vector<int> responses_) : responses(std::move(responses_))
    {
        source = g_timeout_add(20, &dialog_script::poll, this);
    }
    ~dialog_script()
    {
        if (source)
            g_source_remove(source);
        if (answered)
            g_object_remove_weak_pointer(G_OBJECT(answered), reinterpret_cast<gpointer *>(&answered));
    }
    dialog_script(const dialog_script &) = delete;
    dialog_script &operator=(const dialog_script &) = delete;

    static gboolean poll(gpointer self_ptr)
    {
        auto *self = static_cast<dialog_script *>(self_ptr);
        for (GtkWidget *w : mapped_toplevels())
            if (GTK_IS_MESSAGE_DIALOG(w) && w != self->answered)
                return self->answer(w);
        return TRUE;
    }

    gboolean answer(GtkWidget *widget)
    {
        seen_dialog d;
        gchar *text = nullptr;
        g_object_get(widget, "text", &text, nullptr);
        d.seen = true;
        d.text = text ? text : "";
        g_free(text);
        for (GtkWidget *b : dialog_buttons(GTK_DIALOG(widget)))
            d.labels.push_back(gtk_button_get_label(GTK_BUTTON(b)));
        d.parent = gtk_window_get_transient_for(GTK_WINDOW(widget));
        seen.push_back(d);
        if (answered)
            g_object_remove_weak_pointer(G_OBJECT(answered), reinterpret_cast<gpointer *>(&answered));
        answered = widget;
        g_object_add_weak_pointer(G_OBJECT(answered), reinterpret_cast<gpointer *>(&answered));
        gtk_dialog_response(GTK_DIALOG(widget), responses[seen.size() - 1]);
        if (seen.size() < responses.size())
            return TRUE;
        source = 0;
        return FALSE;
    }
};

// How a child is packed into a box.
struct packing {
    gboolean expand, fill;
    guint padding;
    GtkPackType pack_type;
};

inline packing packing_of(GtkWidget *box, GtkWidget *child)
{
    packing p{};
    gtk_box_query_child_packing(GTK_BOX(box), child, &p.expand, &p.fill, &p.padding,
                                &p.pack_type);
    return p;
}

// The window policy of a toplevel (GTK+ 2.24 keeps no auto-shrink of its own).
struct window_policy {
    gboolean shrink, grow;
};

inline window_policy policy_of(GtkWidget *window)
{
    window_policy p{};
    g_object_get(window, "allow-shrink", &p.shrink, "allow-grow", &p.grow, nullptr);
    return p;
}

// The size a window takes when nothing it holds needs more.
inline std::pair<int, int> default_size_of(GtkWidget *window)
{
    int w = -2, h = -2;
    gtk_window_get_default_size(GTK_WINDOW(window), &w, &h);
    return {w, h};
}

// Whether the whole of a widget lies inside its window, as allocated.
inline bool lies_inside_window(GtkWidget *widget)
{
    GtkWidget *window = gtk_widget_get_toplevel(widget);
    int x = -1, y = -1;
    if (!gtk_widget_translate_coordinates(widget, window, 0, 0, &x, &y))
        return false;
    return x >= 0 && y >= 0 && x + widget->allocation.width <= window->allocation.width &&
           y + widget->allocation.height <= window->allocation.height;
}

// The size request set on a widget with gtk_widget_set_usize.
inline std::pair<int, int> usize_of(GtkWidget *widget)
{
    int w = -2, h = -2;
    gtk_widget_get_size_request(widget, &w, &h);
    return {w, h};
}

// The mapped toplevels titled title.
inline int mapped_windows_titled(const char *title)
{
    int n = 0;
    for (GtkWidget *w : mapped_toplevels()) {
        const char *t = gtk_window_get_title(GTK_WINDOW(w));
        if (t && std::string(t) == title)
            n++;
    }
    return n;
}

// The message dialogs still on screen.
inline int mapped_message_dialogs()
{
    int n = 0;
    for (GtkWidget *w : mapped_toplevels())
        n += GTK_IS_MESSAGE_DIALOG(w) ? 1 : 0;
    return n;
}

// What a file chooser showed when it opened.
struct seen_chooser {
    bool seen = false;
    int action = -1;
    bool overwrite_confirmation = false;
    std::string start_name;  // the file it starts with (a save chooser's typed name)
    std::vector<std::string> filters;
    std::string current_filter;   // the one it starts with
    bool shows_other_names = false;  // it lists a map named harbour.map
    GtkWindow *parent = nullptr;
};

// Answers the next file chooser from inside its own loop: act runs on every
// poll until it returns true, and from then on the chooser gets response on
// every poll until it goes (a chooser may hold a response back while it still
// reads a folder).
struct chooser_answer {
    seen_chooser seen;
    std::function<bool(GtkFileChooser *)> act;
    int response;
    bool ready = false;
    int waited = 0;
    guint source = 0;

    explicit chooser_answer(std::function<bool(GtkFileChooser *)> act_,
                            int response_ = GTK_RESPONSE_ACCEPT)
        : act(std::move(act_)), response(response_)
    {
        source = g_timeout_add(20, &chooser_answer::poll, this);
    }
    ~chooser_answer()
    {
        if (source)
            g_source_remove(source);
    }
    chooser_answer(const chooser_answer &) = delete;
    chooser_answer &operator=(const chooser_answer &) = delete;

    static gboolean poll(gpointer self_ptr)
    {
        auto *self = static_cast<chooser_answer *>(self_ptr);
        for (GtkWidget *w : mapped_toplevels())
            if (GTK_IS_FILE_CHOOSER_DIALOG(w)) {
                self->answer(w);
                return TRUE;
            }
        if (!self->seen.seen)
            return TRUE;
        self->source = 0;
        return FALSE;
    }

    void answer(GtkWidget *dialog)
    {
        GtkFileChooser *chooser = GTK_FILE_CHOOSER(dialog);
        if (!seen.seen)
            record(chooser);
        // A save chooser shows the name it starts with once it has read its
        // folder: act waits for that (a second at most).
        if (!ready && seen.start_name.empty() && seen.action == GTK_FILE_CHOOSER_ACTION_SAVE &&
            waited++ < 50) {
            note_start_name(chooser);
            return;
        }
        if (!ready)
            ready = act(chooser);
        if (ready)
            gtk_dialog_response(GTK_DIALOG(dialog), response);
    }

    void note_start_name(GtkFileChooser *chooser)
    {
        gchar *file = gtk_file_chooser_get_filename(chooser);
        if (file) {
            gchar *base = g_path_get_basename(file);
            seen.start_name = base;
            g_free(base);
        }
        g_free(file);
    }

    void record(GtkFileChooser *chooser)
    {
        seen.seen = true;
        seen.action = gtk_file_chooser_get_action(chooser);
        seen.overwrite_confirmation = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
        seen.parent = gtk_window_get_transient_for(GTK_WINDOW(chooser));
        note_start_name(chooser);
        GSList *filters = gtk_file_chooser_list_filters(chooser);
        for (GSList *l = filters; l; l = l->next)
            seen.filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(l->data)));
        g_slist_free(filters);
        if (GtkFileFilter *now = gtk_file_chooser_get_filter(chooser)) {
            seen.current_filter = gtk_file_filter_get_name(now);
            GtkFileFilterInfo map{};
            map.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
            map.filename = "/maps/harbour.map";
            map.display_name = "harbour.map";
            seen.shows_other_names = gtk_file_filter_filter(now, &map);
        }
    }
};

// What a chooser_answer does to choose path: sets it, and is done once the
// chooser shows it chosen.
inline std::function<bool(GtkFileChooser *)> choosing(const std::string &path)
{
    return [path](GtkFileChooser *chooser) {
        gchar *now = gtk_file_chooser_get_filename(chooser);
        bool chosen = now && path == now;
        g_free(now);
        if (!chosen)
            gtk_file_chooser_set_filename(chooser, path.c_str());
        return chosen;
    };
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

// ---------------------------------------------------------------- the menus

// An item's label (mnemonic left out) and the key it shows: the item's own
// label, or the two labels of the box it holds.
inline std::string menu_item_text(GtkWidget *item, bool key = false)
{
    GtkWidget *child = GTK_IS_BIN(item) ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
    if (child && GTK_IS_ACCEL_LABEL(child) && key) {
        gtk_accel_label_refetch(GTK_ACCEL_LABEL(child));
        // The label keeps the room before the key in its text.
        std::string shown = GTK_ACCEL_LABEL(child)->accel_string ? GTK_ACCEL_LABEL(child)->accel_string : "";
        return shown.substr(std::min(shown.size(), shown.find_first_not_of(' ')));
    }
    if (child && GTK_IS_LABEL(child))
        return key ? "" : gtk_label_get_text(GTK_LABEL(child));
    if (!child || !GTK_IS_BOX(child))
        return "";
    std::vector<GtkWidget *> labels = children_of(child);
    return gtk_label_get_text(GTK_LABEL(labels[key ? 1 : 0]));
}

// The item labelled label in menu, or else in one of its submenus.
inline GtkWidget *item_in_menu(GtkWidget *menu, const std::string &label)
{
    std::vector<GtkWidget *> items = children_of(menu);
    for (GtkWidget *item : items)
        if (menu_item_text(item) == label)
            return item;
    for (GtkWidget *item : items)
        if (GtkWidget *sub = GTK_IS_MENU_ITEM(item) ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) : nullptr)
            if (GtkWidget *found = item_in_menu(sub, label))
                return found;
    return nullptr;
}

// The item labelled label (mnemonics left out) under the main window's menu
// titled menu, or under one of its submenus (View > Show).
inline GtkWidget *menu_item(const std::string &menu, const std::string &label)
{
    GtkWidget *vbox = gtk_bin_get_child(GTK_BIN(g.main_window));
    GtkWidget *bar = children_of(vbox).front();
    for (GtkWidget *head : children_of(bar))
        if (gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(head)))) == menu)
            return item_in_menu(gtk_menu_item_get_submenu(GTK_MENU_ITEM(head)), label);
    return nullptr;
}

// Activates the item as a click on it does, and gives what it printed.
inline std::string activate(const std::string &menu, const std::string &label)
{
    GtkWidget *item = menu_item(menu, label);
    EXPECT_TRUE(item) << menu << " > " << label;
    if (!item)
        return "";
    return capture_stdout([&] { gtk_menu_item_activate(GTK_MENU_ITEM(item)); });
}

// The paths of the maps that File > Open Recent lists, newest first.
inline std::vector<std::string> recent_maps_listed()
{
    GtkWidget *recent = gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu_item("File", "Open Recent")));
    std::vector<std::string> listed;
    if (!recent || !GTK_IS_RECENT_CHOOSER(recent))
        return listed;
    GList *items = gtk_recent_chooser_get_items(GTK_RECENT_CHOOSER(recent));
    for (GList *l = items; l; l = l->next) {
        auto *info = static_cast<GtkRecentInfo *>(l->data);
        gchar *path = g_filename_from_uri(gtk_recent_info_get_uri(info), nullptr, nullptr);
        listed.push_back(path ? path : "");
        g_free(path);
        gtk_recent_info_unref(info);
    }
    g_list_free(items);
    return listed;
}
