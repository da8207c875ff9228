// Undo of the typing in the Map Text window: every insert and delete of its
// buffer is noted from the buffer's own signals, before the buffer makes it,
// and taken back or made again by the program itself. Characters typed one
// after another on one line are one step, as a word is.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/map_text.h"

namespace {

struct typing_edit {
    int at;  // in characters from the start of the buffer
    std::string text;
    bool inserted;  // else deleted
};

struct typing_history {
    GtkTextBuffer *buffer = nullptr;
    std::vector<typing_edit> done, undone;
    bool paused = false;  // the program changes the buffer, not the user
};
typing_history typing;

int characters(const std::string &text)
{
    return int(g_utf8_strlen(text.c_str(), long(text.size())));
}

bool ends_line(const std::string &text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// A character typed right after the last one joins its step.
bool joins_last(const typing_edit &e)
{
    if (typing.done.empty() || characters(e.text) != 1 || ends_line(e.text))
        return false;
    typing_edit &last = typing.done.back();
    if (last.inserted != e.inserted || ends_line(last.text))
        return false;
    if (e.inserted)
        return last.at + characters(last.text) == e.at;
    // Backspace deletes the character before the last one deleted.
    return e.at + 1 == last.at;
}

void note(typing_edit e)
{
    if (typing.paused)
        return;
    typing.undone.clear();
    if (!joins_last(e)) {
        typing.done.push_back(std::move(e));
        return;
    }
    typing_edit &last = typing.done.back();
    if (e.inserted) {
        last.text += e.text;
    } else {
        last.text = e.text + last.text;
        last.at = e.at;
    }
}

void on_insert_text(GtkTextBuffer *, GtkTextIter *at, gchar *text, gint length, void *)
{
    note({gtk_text_iter_get_offset(at), std::string(text, size_t(length)), true});
}

void on_delete_range(GtkTextBuffer *buffer, GtkTextIter *start, GtkTextIter *end, void *)
{
    gchar *text = gtk_text_buffer_get_text(buffer, start, end, FALSE);
    note({gtk_text_iter_get_offset(start), text, false});
    g_free(text);
}

// Makes e (forward) or takes it back, the cursor left where it happened.
void replay(const typing_edit &e, bool forward)
{
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_offset(typing.buffer, &from, e.at);
    typing.paused = true;
    if (e.inserted == forward) {
        gtk_text_buffer_insert(typing.buffer, &from, e.text.data(), int(e.text.size()));
    } else {
        gtk_text_buffer_get_iter_at_offset(typing.buffer, &to, e.at + characters(e.text));
        gtk_text_buffer_delete(typing.buffer, &from, &to);
    }
    typing.paused = false;
    gtk_text_buffer_get_iter_at_offset(typing.buffer, &from,
                                       e.at + (e.inserted == forward ? characters(e.text) : 0));
    gtk_text_buffer_place_cursor(typing.buffer, &from);
}

// The last edit of from, made again (forward) or taken back, goes to to.
bool step(std::vector<typing_edit> &from, std::vector<typing_edit> &to, bool forward)
{
    if (from.empty())
        return false;
    typing_edit e = std::move(from.back());
    from.pop_back();
    replay(e, forward);
    to.push_back(std::move(e));
    return true;
}

}  // namespace

void typing_undo_watch(GtkTextBuffer *buffer)
{
    typing.buffer = buffer;
    g_signal_connect(buffer, "insert-text", G_CALLBACK(on_insert_text), nullptr);
    g_signal_connect(buffer, "delete-range", G_CALLBACK(on_delete_range), nullptr);
}

void typing_undo_forget()
{
    typing.done.clear();
    typing.undone.clear();
}

void typing_undo_pause(bool paused)
{
    typing.paused = paused;
}

bool typing_undo()
{
    return step(typing.done, typing.undone, false);
}

bool typing_redo()
{
    return step(typing.undone, typing.done, true);
}
