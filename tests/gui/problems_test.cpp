// The Problems window: what --check finds in the map as it stands, a row a
// problem; a click selects and frames the object of its line; a change shows
// there a moment later.
#include <gtest/gtest.h>

#include "world/world.h"

#include <string>
#include <vector>

#include "app_support.h"
#include "view/view.h"

namespace {

GtkWidget *problems_window()
{
    for (GtkWidget *w : mapped_toplevels()) {
        const char *title = gtk_window_get_title(GTK_WINDOW(w));
        if (title && g_str_has_suffix(title, " - Problems"))
            return w;
    }
    return nullptr;
}

GtkTreeView *problems_view()
{
    GtkWidget *w = problems_window();
    if (!w)
        return nullptr;
    GtkWidget *scroll = gtk_bin_get_child(GTK_BIN(w));
    return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(scroll)));
}

std::vector<std::string> problem_rows()
{
    std::vector<std::string> out;
    GtkTreeModel *model = gtk_tree_view_get_model(problems_view());
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
         ok = gtk_tree_model_iter_next(model, &iter)) {
        int line = 0;
        gchar *text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &line, 1, &text, -1);
        out.push_back(std::to_string(line) + " " + text);
        g_free(text);
    }
    return out;
}

const char BROKEN_MAP[] = "box\nname fine\nend\n\n\n"
                         "pyramid\nname odd\nposition 300 0 0\nfrobnicate 3\nend\n";

void broken_map()
{
    fresh_app();
    std::string path = write_temp_file(BROKEN_MAP);
    capture_stdout([&] { read_map_file(path); });
    finish_load();
    map_opened(path);
}

}  // namespace

TEST(Problems, ListedForTheMapAsItStandsAndAClickSelectsTheObject)
{
    broken_map();
    capture_stdout(problems_window_show);
    ASSERT_TRUE(problems_view());
    // The line of the file, as --check gives it.
    EXPECT_EQ(problem_rows(),
              std::vector<std::string>{"9 warning: unknown property 'frobnicate' in pyramid"});
    std::vector<map_problem> checked;
    ASSERT_TRUE(check_map_file(write_temp_file(BROKEN_MAP), checked));
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].line, 9);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(problems_window())), "1 problems - Problems");

    // A click on the row: the pyramid is selected and framed.
    Transform before = g.xform;
    GtkTreePath *first = gtk_tree_path_new_first();
    capture_stdout([&] { gtk_tree_view_set_cursor(problems_view(), first, nullptr, FALSE); });
    gtk_tree_path_free(first);
    EXPECT_EQ(g.selected, 1);
    EXPECT_TRUE(edit_shows(1));
    EXPECT_NE(memcmp(&before, &g.xform, sizeof before), 0) << "the view frames it";

    // Deleted, the pyramid takes its problem along, a moment later.
    capture_stdout(cmd_delete);
    EXPECT_TRUE(pump_until([] { return problem_rows().empty(); }, 3000));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(problems_window())), "0 problems - Problems");
    gtk_widget_hide(problems_window());
}

TEST(Problems, AfterAnOpenTheStatusBarSaysHowMany)
{
    broken_map();
    capture_stdout(problems_after_open);
    EXPECT_NE(status_bar_text().find("1 problem"), std::string::npos) << status_bar_text();
    EXPECT_EQ(problem_rows().size(), 1u);
    gtk_widget_hide(problems_window());
}
