// The Map Text window: the lines of the selected objects as the next save
// writes them, in file order, in a monospaced text the user may edit. Apply
// (the button, Ctrl+Return) reads the text with the map's own reader and
// checker: its problems are listed under it with their lines, and the text
// takes the objects' place as one undo step unless the game would refuse
// it. The window follows the selection as Object Edit does; text typed and
// not applied is applied first, or the user is asked about it. Ctrl+Z and
// Ctrl+Shift+Z in the text undo and redo the typing, never the map.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "app/app.h"
#include "app/map_text.h"
#include "app/read_only.h"
#include "app/selection.h"
#include "view/view.h"
#include "world/block_text.h"
#include "world/change_notice.h"
#include "world/kept_block.h"
#include "world/selection_set.h"

flag_t map_text_shown = 0;

namespace {

// More objects than this are not shown: a text that long is edited better
// in a text editor (Ctrl+E), and the window would take long to lay it out.
const size_t MOST_SHOWN = 500;

enum { COLUMN_LINE, COLUMN_PROBLEM, COLUMNS };

struct map_text_widgets {
    GtkWidget *window = nullptr;
    GtkWidget *note = nullptr;  // what the text is of
    GtkWidget *view = nullptr;
    GtkTextBuffer *buffer = nullptr;
    GtkWidget *apply = nullptr;
    GtkListStore *problem_rows = nullptr;
    GtkWidget *problems = nullptr;
};
map_text_widgets mt;

// What the window shows, and what the user did to it.
struct shown_text {
    std::vector<int> slots;  // in file order
    std::string text;        // as shown, the objects' text then
    bool typed = false;      // the buffer holds other text than that
    bool read_only = false;
    bool stale = false;      // the objects changed since, while the text was typed
};
shown_text shown;
// While Apply takes the text, the change it makes does not refill the window.
bool applying;

std::string buffer_text()
{
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(mt.buffer, &start, &end);
    gchar *text = gtk_text_buffer_get_text(mt.buffer, &start, &end, FALSE);
    std::string s = text;
    g_free(text);
    return s;
}

// ---------------------------------------------------------------- what is shown

std::string object_title(const map_object &o)
{
    std::string name = o.name_from_map ? without_comment(o.name) : kept_block_name(o);
    std::string title = type_word(o.type);
    if (!name.empty())
        title += " " + name;
    if (o.line > 0 && !read_only(o))
        title += ", line " + std::to_string(o.line);
    return title;
}

std::string note_for(const std::vector<int> &selected, const std::vector<int> &slots)
{
    if (selected.size() > MOST_SHOWN)
        return count_text(selected.size(), "object") + " selected: Map Text shows at most " +
               std::to_string(MOST_SHOWN) + " (Ctrl+E edits them in a text editor)";
    if (slots.empty())
        return selected.empty() ? "No object is selected" : "The selected object is deleted";
    std::vector<int> own;
    std::string left = read_only_left(slots, own);
    if (!left.empty())
        return "Shown read-only: " + left;
    if (slots.size() == 1)
        return object_title(*doc.objs[size_t(slots[0])]);
    return count_text(slots.size(), "object") + ", in file order";
}

void set_problems(const std::vector<map_problem> &problems)
{
    gtk_list_store_clear(mt.problem_rows);
    for (const map_problem &p : problems) {
        std::string text = (p.severity == PROBLEM_ERROR ? "error: " : "warning: ") + p.message;
        GtkTreeIter iter;
        gtk_list_store_append(mt.problem_rows, &iter);
        gtk_list_store_set(mt.problem_rows, &iter, COLUMN_LINE, p.line, COLUMN_PROBLEM, text.c_str(), -1);
    }
}

void show_state()
{
    gtk_widget_set_sensitive(mt.apply, shown.typed && !shown.read_only);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(mt.view), !shown.read_only);
}

// Shows the selected objects' text, and forgets what was typed.
void fill()
{
    std::vector<int> selected = selected_slots();
    std::vector<int> slots = selected.size() > MOST_SHOWN ? std::vector<int>() : in_file_order(selected);
    std::vector<int> own;
    shown.slots = slots;
    shown.text = blocks_text(slots);
    shown.read_only = slots.empty() || !read_only_left(slots, own).empty();
    shown.typed = shown.stale = false;
    typing_undo_pause(true);
    gtk_text_buffer_set_text(mt.buffer, shown.text.data(), int(shown.text.size()));
    typing_undo_pause(false);
    typing_undo_forget();
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(mt.buffer, &start);
    gtk_text_buffer_place_cursor(mt.buffer, &start);
    gtk_label_set_text(GTK_LABEL(mt.note), note_for(selected, slots).c_str());
    set_problems({});
    show_state();
}

bool window_shown()
{
    return mt.window && gtk_widget_get_visible(mt.window);
}

// The selection or the objects shown changed: the window follows, unless
// the user typed into it; then the text stays, and says that its objects
// have changed since.
void on_map_change(const map_change &)
{
    if (!window_shown() || applying)
        return;
    if (!shown.typed) {
        std::vector<int> selected = selected_slots();
        std::vector<int> slots = selected.size() > MOST_SHOWN ? std::vector<int>() : in_file_order(selected);
        if (slots != shown.slots || blocks_text(slots) != shown.text ||
            note_for(selected, slots) != gtk_label_get_text(GTK_LABEL(mt.note)))
            fill();
        return;
    }
    if (!shown.stale && blocks_text(shown.slots) != shown.text) {
        shown.stale = true;
        gtk_label_set_text(GTK_LABEL(mt.note),
                           "Typed, not applied; its objects changed in the map since (Esc shows them now)");
    }
}

void on_text_changed(GtkTextBuffer *, void *)
{
    shown.typed = buffer_text() != shown.text;
    show_state();
}

// ---------------------------------------------------------------- Apply

// Takes the text; true when it was taken (or nothing was typed).
bool take_typed()
{
    if (!shown.typed || shown.read_only)
        return true;
    applying = true;
    text_taken t = take_map_text(buffer_text(), shown.slots, shown.text, "Map Text");
    applying = false;
    if (t.taken) {
        std::string said = "Map Text applied: " + taken_note(t, shown.slots.size());
        printf("%s\n", said.c_str());
        fill();
        set_problems(t.problems);
        status_message(said);
        return true;
    }
    std::string said = "Map Text not applied: " + t.reason;
    printf("%s\n", said.c_str());
    set_problems(t.problems);
    status_message(said);
    return false;
}

// "Keep Editing" or "Drop the Text": true when the text is dropped.
bool ask_to_drop()
{
    GtkWidget *dialog = gtk_message_dialog_new(GTK_WINDOW(mt.window), GTK_DIALOG_MODAL,
                                               GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                               "The text typed into Map Text does not read as map text.");
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog), "%s",
        "Its problems are listed under it. Drop it and show the objects selected next, or keep "
        "it in the window and go on editing?");
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Keep Editing", GTK_RESPONSE_CANCEL, "_Drop the Text",
                           GTK_RESPONSE_REJECT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response == GTK_RESPONSE_REJECT;
}

void drop_typed()
{
    shown.typed = false;
    fill();
}

// ---------------------------------------------------------------- keys

bool text_has_focus()
{
    return gtk_window_get_focus(GTK_WINDOW(mt.window)) == mt.view;
}

// The typing's undo while the text has the focus; the map's elsewhere in
// the window.
bool undo_key_here(GdkEventKey *event)
{
    if (!text_has_focus())
        return undo_key(event) != 0;
    bool shift = event->state & GDK_SHIFT_MASK;
    switch (event->keyval) {
    case GDK_z:
    case GDK_Z: shift ? typing_redo() : typing_undo(); return true;
    case GDK_y:
    case GDK_Y: typing_redo(); return true;
    default: return false;
    }
}

gboolean on_map_text_key(GtkWidget *, GdkEventKey *event, void *)
{
    bool ctrl = event->state & GDK_CONTROL_MASK;
    if (ctrl && (event->keyval == GDK_Return || event->keyval == GDK_KP_Enter)) {
        map_text_apply();
        return TRUE;
    }
    if (ctrl && (event->keyval == GDK_e || event->keyval == GDK_E)) {
        edit_in_text_editor();
        return TRUE;
    }
    if (event->keyval == GDK_Escape && text_has_focus() && shown.typed) {
        drop_typed();
        return TRUE;
    }
    return ctrl && undo_key_here(event);
}

// A click on a problem puts the cursor on its line.
void on_problem_activated(GtkTreeView *, GtkTreePath *path, GtkTreeViewColumn *, void *)
{
    GtkTreeIter iter;
    if (!gtk_tree_model_get_iter(GTK_TREE_MODEL(mt.problem_rows), &iter, path))
        return;
    int line = 0;
    gtk_tree_model_get(GTK_TREE_MODEL(mt.problem_rows), &iter, COLUMN_LINE, &line, -1);
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_line(mt.buffer, &at, std::max(line - 1, 0));
    gtk_text_buffer_place_cursor(mt.buffer, &at);
    gtk_text_view_scroll_to_iter(GTK_TEXT_VIEW(mt.view), &at, 0, FALSE, 0, 0);
    gtk_widget_grab_focus(mt.view);
}

// ---------------------------------------------------------------- building

gboolean on_map_text_delete(GtkWidget *window, GdkEvent *, void *)
{
    gtk_widget_hide(window);
    map_text_shown = 0;
    return TRUE;
}

void on_apply_clicked(GtkWidget *, void *)
{
    map_text_apply();
}

GtkWidget *scrolled(GtkWidget *child)
{
    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroll), child);
    return scroll;
}

GtkWidget *text_view_new()
{
    mt.buffer = gtk_text_buffer_new(nullptr);
    mt.view = gtk_text_view_new_with_buffer(mt.buffer);
    PangoFontDescription *font = pango_font_description_from_string("Monospace");
    gtk_widget_modify_font(mt.view, font);
    pango_font_description_free(font);
    typing_undo_watch(mt.buffer);
    g_signal_connect(mt.buffer, "changed", G_CALLBACK(on_text_changed), nullptr);
    return scrolled(mt.view);
}

GtkWidget *problem_list_new()
{
    mt.problem_rows = gtk_list_store_new(COLUMNS, G_TYPE_INT, G_TYPE_STRING);
    mt.problems = gtk_tree_view_new_with_model(GTK_TREE_MODEL(mt.problem_rows));
    const char *titles[] = {"Line", "Problem"};
    for (int c = 0; c < COLUMNS; c++)
        gtk_tree_view_append_column(GTK_TREE_VIEW(mt.problems),
                                    gtk_tree_view_column_new_with_attributes(
                                        titles[c], gtk_cell_renderer_text_new(), "text", c, nullptr));
    g_signal_connect(mt.problems, "row-activated", G_CALLBACK(on_problem_activated), nullptr);
    GtkWidget *scroll = scrolled(mt.problems);
    gtk_widget_set_size_request(scroll, -1, 64);
    return scroll;
}

void build_window()
{
    mt.window = toplevel_new("Map Text");
    gtk_window_resize(GTK_WINDOW(mt.window), 560, 420);
    g_signal_connect(mt.window, "delete-event", G_CALLBACK(on_map_text_delete), nullptr);
    g_signal_connect(mt.window, "key-press-event", G_CALLBACK(on_map_text_key), nullptr);
    GtkWidget *box = gtk_vbox_new(FALSE, 2);
    gtk_container_set_border_width(GTK_CONTAINER(box), 2);
    mt.note = gtk_label_new("");
    gtk_misc_set_alignment(GTK_MISC(mt.note), 0, 0.5);
    gtk_label_set_ellipsize(GTK_LABEL(mt.note), PANGO_ELLIPSIZE_END);
    gtk_box_pack_start(GTK_BOX(box), mt.note, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), text_view_new(), TRUE, TRUE, 0);
    GtkWidget *row = gtk_hbox_new(FALSE, 4);
    mt.apply = gtk_button_new_with_mnemonic("_Apply");
    g_signal_connect(mt.apply, "clicked", G_CALLBACK(on_apply_clicked), nullptr);
    gtk_box_pack_end(GTK_BOX(row), mt.apply, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), row, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), problem_list_new(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(mt.window), box);
    listen_to_changes(on_map_change);
    also_typed_first(map_text_apply_typed);
    window_place(mt.window, "map-text");
}

void show_window()
{
    if (!mt.window)
        build_window();
    gtk_widget_show_all(mt.window);
    map_text_shown = 1;
    if (!shown.typed)
        fill();
}

}  // namespace

void map_text_window_key()
{
    if (g.state < ST_LOADED)
        return;
    if (!window_shown()) {
        show_window();
        return;
    }
    gtk_widget_hide(mt.window);
    map_text_shown = 0;
}

void map_text_apply()
{
    if (!window_shown())
        return;
    if (shown.read_only) {
        status_message(gtk_label_get_text(GTK_LABEL(mt.note)));
        return;
    }
    if (!shown.typed) {
        status_message("Nothing typed into Map Text to apply");
        return;
    }
    take_typed();
}

void map_text_apply_typed()
{
    if (!window_shown() || !shown.typed || applying || shown.read_only)
        return;
    if (!take_typed() && ask_to_drop())
        drop_typed();
}

void map_text_forget()
{
    shown = shown_text();
    if (window_shown())
        fill();
}
