// Helpers for tests of how Wirestead's windows are laid out and what their
// menus hold: a child's packing, a window's policy and sizes, and the menu items
// found by their labels and activated.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"
#include "app/app.h"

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
