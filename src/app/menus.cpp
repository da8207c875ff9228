// The main window's menu bar: File, Edit, View, Map and Help. Each item shows its
// own key, as the help writes it, and runs the same code as the key; the
// toggles are check items that show the state the keys left.
#include <gtk/gtk.h>
#include <gdk/gdkkeysyms.h>

#include "app/app.h"
#include "app/clipboard.h"
#include "app/hiding.h"
#include "app/map_text.h"
#include "app/selection.h"
#include "geom/placing.h"
#include "view/solid.h"
#include "view/view.h"
#include "world/select_same.h"
#include "world/visibility.h"

namespace {

const char KEY[] = "wirestead-key";        // the main window's key an item runs
const char COMMAND[] = "wirestead-command";  // or the command it runs
const char FLAG[] = "wirestead-flag";      // the toggle a check item shows
const char KIND[] = "wirestead-kind";      // the kind a check item of View > Show shows

GtkAccelGroup *accels;
// While the check items are set to the toggles, their handler does nothing.
bool syncing;

void on_key_item(GtkMenuItem *item, void *)
{
    if (syncing)
        return;
    main_window_key(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), KEY)));
}

void on_command_item(GtkMenuItem *item, void *)
{
    auto run = reinterpret_cast<void (*)()>(g_object_get_data(G_OBJECT(item), COMMAND));
    run();
}

GtkWidget *add_item(GtkWidget *menu, GtkWidget *item, guint key, GdkModifierType mods)
{
    if (key)
        gtk_widget_add_accelerator(item, "activate", accels, key, mods, GTK_ACCEL_VISIBLE);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

// The key as the help writes it: a letter in its own case ("g" and "G"
// differ), a sign as itself, a keypad key as "keypad 7", any other by name.
// A toolkit accelerator label would write every letter as a capital.
std::string key_text(guint key)
{
    if (key >= GDK_KP_0 && key <= GDK_KP_9)
        return "keypad " + std::to_string(key - GDK_KP_0);
    if (key > ' ' && key < 0x7f)
        return std::string(1, char(key));
    const char *name = gdk_keyval_name(key);
    return name ? name : "";
}

// item showing label (with its mnemonic) and, at its right, key. The key is
// the main window's, which takes it before any accelerator would.
GtkWidget *with_key(GtkWidget *item, const char *label, guint key)
{
    GtkWidget *box = gtk_hbox_new(FALSE, 24);
    GtkWidget *text = gtk_label_new_with_mnemonic(label);
    gtk_label_set_mnemonic_widget(GTK_LABEL(text), item);
    gtk_misc_set_alignment(GTK_MISC(text), 0, 0.5);
    gtk_box_pack_start(GTK_BOX(box), text, TRUE, TRUE, 0);
    GtkWidget *shown = gtk_label_new(key_text(key).c_str());
    gtk_box_pack_end(GTK_BOX(box), shown, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(item), box);
    g_object_set_data(G_OBJECT(item), KEY, GUINT_TO_POINTER(key));
    g_signal_connect(item, "activate", G_CALLBACK(on_key_item), nullptr);
    return item;
}

// An item that does what the plain key does in the main window.
void key_item(GtkWidget *menu, const char *label, guint key)
{
    add_item(menu, with_key(gtk_menu_item_new(), label, key), 0, GdkModifierType(0));
}

void command_item(GtkWidget *menu, const char *label, void (*run)(), guint key = 0,
                  GdkModifierType mods = GDK_CONTROL_MASK)
{
    GtkWidget *item = add_item(menu, gtk_menu_item_new_with_mnemonic(label), key, mods);
    g_object_set_data(G_OBJECT(item), COMMAND, reinterpret_cast<gpointer>(run));
    g_signal_connect(item, "activate", G_CALLBACK(on_command_item), nullptr);
}

void toggle_item(GtkWidget *menu, const char *label, guint key, flag_t *flag)
{
    GtkWidget *item = add_item(menu, with_key(gtk_check_menu_item_new(), label, key), 0,
                               GdkModifierType(0));
    g_object_set_data(G_OBJECT(item), FLAG, flag);
}

void on_kind_item(GtkMenuItem *item, void *)
{
    if (!syncing)
        toggle_kind(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), KIND)));
}

// A check item of View > Show: the kind's objects shown or hidden; zones and
// links by their keys, z and l.
void kind_item(GtkWidget *menu, const char *label, int kind, guint key = 0)
{
    if (key) {
        toggle_item(menu, label, key, &kind_flag(kind));
        return;
    }
    GtkWidget *item = add_item(menu, gtk_check_menu_item_new_with_mnemonic(label), 0, GdkModifierType(0));
    g_object_set_data(G_OBJECT(item), FLAG, &kind_flag(kind));
    g_object_set_data(G_OBJECT(item), KIND, GINT_TO_POINTER(kind));
    g_signal_connect(item, "activate", G_CALLBACK(on_kind_item), nullptr);
}

void separator(GtkWidget *menu)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
}

// Opened, a menu's check items show the toggles as the keys left them.
void on_menu_show(GtkWidget *menu, void *)
{
    syncing = true;
    GList *items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList *l = items; l; l = l->next)
        if (auto *flag = static_cast<flag_t *>(g_object_get_data(G_OBJECT(l->data), FLAG)))
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(l->data), *flag != 0);
    g_list_free(items);
    syncing = false;
}

// A menu under head, appended to shell: a menu of the bar or a submenu.
GtkWidget *add_menu(GtkWidget *shell, const char *title)
{
    GtkWidget *menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accels);
    g_signal_connect(menu, "show", G_CALLBACK(on_menu_show), nullptr);
    GtkWidget *head = gtk_menu_item_new_with_mnemonic(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(head), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), head);
    return menu;
}

void build_file_menu(GtkWidget *menu)
{
    command_item(menu, "_New Map", new_map_in_place, GDK_n);
    command_item(menu, "_Open...", open_in_place, GDK_o);
    GtkWidget *recent = gtk_menu_item_new_with_mnemonic("Open _Recent");
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(recent), recent_maps_menu_new());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), recent);
    separator(menu);
    key_item(menu, "_Save", GDK_s);
    command_item(menu, "Save _As...", save_map_as, GDK_s,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    separator(menu);
    command_item(menu, "_Quit", quit_asking, GDK_q);
}

// Edit > Select Same: what shares the selected objects' type, material,
// define or team.
void build_select_same_menu(GtkWidget *menu)
{
    command_item(menu, "_Kind", [] { select_same(SAME_KIND); });
    command_item(menu, "_Material", [] { select_same(SAME_MATERIAL); });
    command_item(menu, "_Define", [] { select_same(SAME_DEFINE); });
    command_item(menu, "_Team", [] { select_same(SAME_TEAM); });
}

void build_edit_menu(GtkWidget *menu)
{
    command_item(menu, "_Undo", undo_step, GDK_z);
    command_item(menu, "_Redo", redo_step, GDK_z,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    separator(menu);
    command_item(menu, "_New Object", cmd_new_object, GDK_Insert, GdkModifierType(0));
    command_item(menu, "_Delete", cmd_delete, GDK_Delete, GdkModifierType(0));
    command_item(menu, "D_uplicate", cmd_duplicate, GDK_d);
    command_item(menu, "Duplicate Across _X", cmd_duplicate_x);
    command_item(menu, "Duplicate Across _Y", cmd_duplicate_y);
    separator(menu);
    command_item(menu, "Cu_t", cmd_cut, GDK_x);
    command_item(menu, "_Copy", cmd_copy, GDK_c);
    command_item(menu, "_Paste", [] { cmd_paste(false); }, GDK_v);
    command_item(menu, "Paste in P_lace", [] { cmd_paste(true); }, GDK_v,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    separator(menu);
    command_item(menu, "Select _All", select_all, GDK_a);
    build_select_same_menu(add_menu(menu, "Select Sa_me"));
    command_item(menu, "Select N_one", select_none, GDK_a,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    command_item(menu, "_Invert Selection", select_invert, GDK_i);
}

// View > Show: a check item for each kind of object.
void build_show_menu(GtkWidget *menu)
{
    kind_item(menu, "_Boxes", KIND_BOXES);
    kind_item(menu, "_Pyramids", KIND_PYRAMIDS);
    kind_item(menu, "B_ases", KIND_BASES);
    kind_item(menu, "_Teleporters", KIND_TELEPORTERS);
    kind_item(menu, "_Zones", KIND_ZONES, GDK_z);
    kind_item(menu, "Mesh Bo_xes and Pyramids", KIND_MESH_SHAPES);
    kind_item(menu, "_Meshes", KIND_MESHES);
    kind_item(menu, "_Groups", KIND_GROUPS);
    kind_item(menu, "A_rcs", KIND_ARCS);
    kind_item(menu, "_Cones", KIND_CONES);
    kind_item(menu, "_Spheres", KIND_SPHERES);
    kind_item(menu, "T_etras", KIND_TETRAS);
    kind_item(menu, "_Included Objects", KIND_INCLUDED);
    kind_item(menu, "_Links", KIND_LINKS, GDK_l);
}

// Setting objects aside: hiding them, the kinds shown, locking them.
void build_hide_items(GtkWidget *menu)
{
    command_item(menu, "_Hide Selected", hide_selected, GDK_h);
    command_item(menu, "Hide Othe_rs", hide_others, GDK_h,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_MOD1_MASK));
    command_item(menu, "Show A_ll", show_all, GDK_h,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    build_show_menu(add_menu(menu, "Sho_w"));
    separator(menu);
    command_item(menu, "_Lock Selected", lock_selected, GDK_l);
    command_item(menu, "U_nlock Selected", unlock_selected);
    command_item(menu, "Unloc_k All", unlock_all, GDK_l,
                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
}

void build_view_menu(GtkWidget *menu)
{
    key_item(menu, "Frame _All", GDK_Home);
    key_item(menu, "Frame _Selected", GDK_period);
    separator(menu);
    key_item(menu, "_3-D View", GDK_KP_0);
    key_item(menu, "T_op View", GDK_KP_7);
    key_item(menu, "F_ront View", GDK_KP_1);
    key_item(menu, "Si_de View", GDK_KP_3);
    key_item(menu, "Fo_ur Panes", GDK_4);
    separator(menu);
    toggle_item(menu, "_Perspective", GDK_p, &camera.perspective);
    toggle_item(menu, "S_ubjective", GDK_u, &camera.subjective);
    toggle_item(menu, "_Teleporter Colours", GDK_t, &view.tele_color);
    toggle_item(menu, "_Map Colours", GDK_c, &view.map_color);
    toggle_item(menu, "_Flipped Keys", GDK_f, &view.flipped_keys);
    toggle_item(menu, "Sol_id", GDK_w, &solid.on);
    separator(menu);
    build_hide_items(menu);
    separator(menu);
    toggle_item(menu, "Snap to _Grid", GDK_g, &grid.snap);
    toggle_item(menu, "Show Gri_d", GDK_G, &grid.shown);
    key_item(menu, "Fi_ner Grid", GDK_bracketleft);
    key_item(menu, "C_oarser Grid", GDK_bracketright);
    separator(menu);
    toggle_item(menu, "Object _Edit", GDK_e, &g.edit_shown);
    toggle_item(menu, "Object L_ist", GDK_v, &g.list_shown);
}

void build_map_menu(GtkWidget *menu)
{
    command_item(menu, "_Check Map", problems_window_show, GDK_k);
    separator(menu);
    toggle_item(menu, "Map _Text", GDK_m, &map_text_shown);
    command_item(menu, "_Edit in Text Editor", edit_in_text_editor, GDK_e);
}

void build_help_menu(GtkWidget *menu)
{
    key_item(menu, "_Keys and Mouse", GDK_h);
    command_item(menu, "_About", show_about);
}

}  // namespace

GtkWidget *menu_bar_new(GtkWidget *window)
{
    accels = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window), accels);
    GtkWidget *bar = gtk_menu_bar_new();
    build_file_menu(add_menu(bar, "_File"));
    build_edit_menu(add_menu(bar, "_Edit"));
    build_view_menu(add_menu(bar, "_View"));
    build_map_menu(add_menu(bar, "_Map"));
    build_help_menu(add_menu(bar, "_Help"));
    return bar;
}
