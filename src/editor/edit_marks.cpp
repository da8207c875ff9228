// Unapplied edits in the Object Edit window: each field remembers what the
// last fill put in it, and a field that no longer shows that is marked (a
// tinted entry, a bold coloured label) until Apply or the next fill. Return in
// an entry or a spin button applies; Esc drops what was typed (edit_fill.cpp).
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "editor/editor.h"
#include "editor/editor_app.h"

static const char FILLED[] = "wirestead-filled";
static const char DIFFERS[] = "wirestead-differs";

// What a field shows, as text: a spin button's text is what the user sees.
static std::string shown_value(GtkWidget *w)
{
    if (GTK_IS_ENTRY(w))
        return gtk_entry_get_text(GTK_ENTRY(w));
    if (GTK_IS_TOGGLE_BUTTON(w))
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) ? "1" : "0";
    if (GTK_IS_COMBO_BOX(w))
        return std::to_string(gtk_combo_box_get_active(GTK_COMBO_BOX(w)));
    return "";
}

// A check button's mark is on its own label, the type list's on "Type:".
static GtkWidget *mark_label(GtkWidget *w)
{
    if (GTK_IS_COMBO_BOX(w))
        return entrybox.label[0][0];
    GtkWidget *child = GTK_IS_BUTTON(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
    return child && GTK_IS_LABEL(child) ? child : nullptr;
}

static void show_mark(GtkWidget *w, bool on)
{
    if (GTK_IS_ENTRY(w)) {
        GdkColor tint;
        gdk_color_parse("#FFE7A0", &tint);
        gtk_widget_modify_base(w, GTK_STATE_NORMAL, on ? &tint : nullptr);
        return;
    }
    GtkWidget *label = mark_label(w);
    if (!label)
        return;
    PangoAttrList *attrs = nullptr;
    if (on) {
        attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        pango_attr_list_insert(attrs, pango_attr_foreground_new(0xB0B0, 0x5000, 0x0000));
    }
    gtk_label_set_attributes(GTK_LABEL(label), attrs);
    if (attrs)
        pango_attr_list_unref(attrs);
}

static void set_mark(GtkWidget *w, bool on)
{
    if (edit_field_differs(w) == on)
        return;
    g_object_set_data(G_OBJECT(w), DIFFERS, on ? GINT_TO_POINTER(1) : nullptr);
    show_mark(w, on);
}

static void on_field_changed(GtkWidget *w, void *)
{
    // A mixed check button clicked takes the state it shows for every object.
    if (GTK_IS_TOGGLE_BUTTON(w))
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(w), FALSE);
    auto *filled = static_cast<std::string *>(g_object_get_data(G_OBJECT(w), FILLED));
    set_mark(w, filled && *filled != shown_value(w));
}

static void on_field_activate(GtkWidget *, void *)
{
    editor_app.apply();
}

static void delete_text(void *text)
{
    delete static_cast<std::string *>(text);
}

void edit_watch_fields()
{
    edit_for_each_field([](GtkWidget *w) {
        const char *signal = GTK_IS_TOGGLE_BUTTON(w) ? "toggled" : "changed";
        g_signal_connect(w, signal, G_CALLBACK(on_field_changed), nullptr);
        // A spin button takes in the typed text before this runs.
        if (GTK_IS_ENTRY(w))
            g_signal_connect_after(w, "activate", G_CALLBACK(on_field_activate), nullptr);
    });
}

void edit_marks_reset()
{
    edit_for_each_field([](GtkWidget *w) {
        g_object_set_data_full(G_OBJECT(w), FILLED, new std::string(shown_value(w)),
                               delete_text);
        set_mark(w, false);
    });
}

bool edit_field_differs(GtkWidget *field)
{
    return g_object_get_data(G_OBJECT(field), DIFFERS) != nullptr;
}

bool edit_has_unapplied()
{
    bool any = false;
    edit_for_each_field([&any](GtkWidget *w) { any = any || edit_field_differs(w); });
    return any;
}
