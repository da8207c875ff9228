// Helpers for tests that meet Wirestead's dialogs: message dialogs watched and
// answered from inside their own loops, and file choosers answered the same way.
#pragma once

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"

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
