// The "Object List" window: a tree view of the store, and the user's selection.
#include <gtk/gtk.h>

#include "wirestead.h"

// The titles of store columns 1 to 51; column 0 is not shown.
static const char *const column_titles[] = {
    "ObjId2", "ObjType", "ObjName", "ObjIsNameFromMap", "ObjPosX", "ObjPosY", "ObjPosZ",
    "ObjSizeX", "ObjSizeY", "ObjSizeZ", "ObjRotate", "ObjSpinAngle", "ObjSpinX",
    "ObjSpinY", "ObjSpinZ", "ObjShiftX", "ObjShiftY", "ObjShiftZ", "ObjShearX",
    "ObjShearY", "ObjShearZ", "ObjScaleX", "ObjScaleY", "ObjScaleZ", "ObjTexsize1",
    "ObjTexsize2", "ObjTexsize3", "ObjTexsize4", "ObjPhydrv", "DoesObjHavePhydrv",
    "ObjDivisions", "ObjRatio", "ObjFlatShading", "ObjSmoothBounce", "ObjTeamColor",
    "ObjOnCapture", "ObjTint1", "ObjTint2", "ObjTint3", "ObjTint4", "ObjDriveThrough",
    "ObjShootThrough", "ObjBorder", "ObjTeleport_Number", "ObjColor1", "ObjColor2",
    "ObjColor3", "ObjColor4", "ObjBaseColor", "ObjFrom", "ObjTo",
};

// Closing the window from the window manager only hides it: the selection
// and the window stay usable for list_select and the key v.
static gboolean on_list_delete(GtkWidget *window, GdkEvent *, void *)
{
    gtk_widget_hide(window);
    g.list_shown = 0;
    return TRUE;
}

void list_view_new(GtkWidget *container)
{
    printf("Drawing Object list\n");
    GtkWidget *scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(container), scroll);

    GtkWidget *tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(g.store));
    gtk_container_add(GTK_CONTAINER(scroll), tree);

    // Values that are not texts show in the toolkit's own text form.
    int column = 1;
    for (const char *title : column_titles) {
        GtkCellRenderer *cell = gtk_cell_renderer_text_new();
        gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(tree), -1, title, cell,
                                                    "text", column, nullptr);
        column++;
    }

    g.selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree));
    gtk_tree_selection_set_mode(g.selection, GTK_SELECTION_SINGLE);
    g_signal_connect(g.selection, "changed", G_CALLBACK(on_list_changed), nullptr);
}

void list_window_new()
{
    // One list window a run: a second call shows the one there is rather than
    // building a second view whose selection would replace the first.
    if (g.list_window) {
        gtk_widget_show_all(g.list_window);
        g.list_shown = 1;
        return;
    }
    g.list_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow *window = GTK_WINDOW(g.list_window);
    gtk_window_set_title(window, "Object List");
    gtk_window_set_policy(window, FALSE, TRUE, TRUE);
    gtk_window_resize(window, 400, 400);
    g_signal_connect(g.list_window, "delete-event", G_CALLBACK(on_list_delete), nullptr);

    g.list_vbox = gtk_vbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(g.list_window), g.list_vbox);

    GtkWidget *frame = gtk_frame_new("Objects");
    gtk_box_pack_start(GTK_BOX(g.list_vbox), frame, TRUE, TRUE, 0);
    list_view_new(frame);

    gtk_widget_show_all(g.list_window);
    g.list_shown = 1;
}

void on_list_changed(GtkTreeSelection *selection, void *)
{
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(selection, &model, &iter))
        return;
    int id = 0;
    gtk_tree_model_get(model, &iter, 1, &id, -1);
    g.selected = id;
    edit_fill(g.selected);
    redraw_map();
}
