// The status bar under the map: five parts side by side, each a label in a
// sunken frame. The ground point under the pointer, the grid, the selected
// object (or what a drag is doing to it), the last message, and how many
// objects are hidden and locked while any are. Its texts are
// status_text.cpp's; this file keeps them and puts them on screen.
#include <gtk/gtk.h>

#include "geom/placing.h"
#include "view.h"
#include "world/change_notice.h"
#include "world/selection_set.h"
#include "world/visibility.h"

namespace {

// One part: its label (nullptr before the bar is built and after it is
// destroyed, when only the text is kept) and the text it shows.
struct status_part {
    GtkWidget *label = nullptr;
    std::string text;
    bool hides = false;  // its frame is hidden while it has no text
};

// What the hidden and locked objects were counted for: the count is made
// again only when one of these changed.
struct seen_key {
    uint64_t document = 0;
    int last = -2;
    unsigned changes = 0;  // the changes of the map the notice told of
    int hidden_marks = -1, locked_marks = -1;
    unsigned kinds = 0;    // a bit for each kind shown
    bool operator==(const seen_key &o) const
    {
        return document == o.document && last == o.last && changes == o.changes &&
               hidden_marks == o.hidden_marks && locked_marks == o.locked_marks && kinds == o.kinds;
    }
};

struct status_state {
    status_part pointer, grid, selection, message, seen;
    seen_key counted;
    unsigned changes = 0;
    std::string drag;       // shown instead of the selection while not empty
    int message_slot = -1;  // the selection when the message came
};
status_state bar;

// A redraw refreshes the bar after every change, and the pointer's part
// changes at every motion: a label is only touched when its text changes.
void show(status_part &part, const std::string &text)
{
    if (part.text == text)
        return;
    part.text = text;
    if (!part.label)
        return;
    gtk_label_set_text(GTK_LABEL(part.label), text.c_str());
    if (part.hides && gtk_widget_get_parent(part.label))
        gtk_widget_set_visible(gtk_widget_get_parent(part.label), !text.empty());
}

// A text cut short can still be read whole under the pointer. The tooltip
// is asked for when shown, not set: the accessibility layer keeps a copy of
// every tooltip text set, and never frees it.
gboolean on_part_query_tooltip(GtkWidget *label, gint, gint, gboolean, GtkTooltip *tooltip,
                               gpointer)
{
    const char *text = gtk_label_get_text(GTK_LABEL(label));
    if (!text || !*text || !pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(label))))
        return FALSE;
    gtk_tooltip_set_text(tooltip, text);
    return TRUE;
}

// A part asks for the width of its longest text (widest, the room of chars
// characters) whatever it holds, and cuts a longer text short with an
// ellipsis: a long name never widens the window, which would widen the map.
void pack_part(GtkWidget *box, status_part &part, const char *widest, int chars, bool grows)
{
    GtkWidget *frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
    part.label = gtk_label_new(part.text.c_str());
    g_object_add_weak_pointer(G_OBJECT(part.label), reinterpret_cast<gpointer *>(&part.label));
    gtk_misc_set_alignment(GTK_MISC(part.label), 0, 0.5);
    gtk_misc_set_padding(GTK_MISC(part.label), 3, 0);
    gtk_label_set_single_line_mode(GTK_LABEL(part.label), TRUE);
    if (widest) {
        PangoLayout *layout = gtk_widget_create_pango_layout(part.label, widest);
        int width = 0;
        pango_layout_get_pixel_size(layout, &width, nullptr);
        g_object_unref(layout);
        gtk_widget_set_size_request(part.label, width + 2 * GTK_MISC(part.label)->xpad, -1);
    } else {
        gtk_label_set_width_chars(GTK_LABEL(part.label), chars);
    }
    gtk_label_set_ellipsize(GTK_LABEL(part.label), PANGO_ELLIPSIZE_END);
    gtk_container_add(GTK_CONTAINER(frame), part.label);
    gtk_box_pack_start(GTK_BOX(box), frame, grows, TRUE, 0);
    gtk_widget_set_has_tooltip(part.label, TRUE);
    g_signal_connect(part.label, "query-tooltip", G_CALLBACK(on_part_query_tooltip), nullptr);
}

void on_status_change(const map_change &change)
{
    if (!change.slots.empty() || change.seen)
        bar.changes++;
}

seen_key key_now()
{
    seen_key k{doc.serial, doc.last, bar.changes, seen.hidden_marks, seen.locked_marks, 0};
    for (int kind = 0; kind < KIND_COUNT; kind++)
        k.kinds |= unsigned(kind_flag(kind) != 0) << kind;
    return k;
}

// The hidden and locked objects counted again only when what they are
// counted from changed: a redraw refreshes the bar at every motion of a drag.
void refresh_seen()
{
    seen_key now = key_now();
    if (now == bar.counted)
        return;
    bar.counted = now;
    show(bar.seen, seen_status(count_seen()));
}

} // namespace

GtkWidget *status_bar_new()
{
    listen_to_changes(on_status_change);
    status_refresh();
    GtkWidget *box = gtk_hbox_new(FALSE, 2);
    // The pointer's place and the grid whole, up to their longest texts.
    pack_part(box, bar.pointer, "x -12345.67 y -12345.67", 0, false);
    pack_part(box, bar.grid, "grid 0.125 hidden, snap off", 0, false);
    pack_part(box, bar.selection, nullptr, 16, true);
    // The message and the counts take room only while they say something.
    bar.message.hides = true;
    pack_part(box, bar.message, nullptr, 12, true);
    bar.seen.hides = true;
    pack_part(box, bar.seen, nullptr, 14, false);
    gtk_widget_show_all(box);
    for (status_part *part : {&bar.message, &bar.seen}) {
        gtk_widget_set_no_show_all(gtk_widget_get_parent(part->label), TRUE);
        gtk_widget_set_visible(gtk_widget_get_parent(part->label), !part->text.empty());
    }
    return box;
}

void status_pointer(double x, double y)
{
    show(bar.pointer, pointer_status(x, y));
}

void status_pointer_in(const char *a_name, double a, const char *b_name, double b)
{
    show(bar.pointer, std::string(a_name) + " " + pointer_number(a) + " " + b_name + " " +
                          pointer_number(b));
}

void status_pointer_gone()
{
    show(bar.pointer, "");
}

void status_refresh()
{
    show(bar.grid, grid_status(grid));
    show(bar.selection, bar.drag.empty() ? selection_status(picked.primary) : bar.drag);
    refresh_seen();
    if (!bar.message.text.empty() && picked.primary != bar.message_slot)
        show(bar.message, "");
}

void status_drag(const std::string &text)
{
    bar.drag = text;
    show(bar.selection, text.empty() ? selection_status(picked.primary) : text);
}

void status_message(const std::string &text)
{
    bar.message_slot = picked.primary;
    show(bar.message, text);
}

std::string status_bar_text()
{
    std::string out;
    for (const status_part *part : {&bar.pointer, &bar.grid, &bar.selection, &bar.message, &bar.seen}) {
        if (part->text.empty())
            continue;
        if (!out.empty())
            out += " | ";
        out += part->text;
    }
    return out;
}
