// The Problems window: what --check finds in the map as it stands, a row a
// problem. Only the user chooses a row: a map with problems opens with the
// start view and nothing chosen, also after an edit refreshes the window; a
// click on a row, or a key that moves to one, selects and frames its object;
// a change shows there a moment later.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_support.h"
#include "editor_support.h"
#include "render_support.h"
#include "world/world.h"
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

// The problems listed, without their lines.
std::vector<std::string> problem_rows()
{
    std::vector<std::string> out;
    GtkTreeModel *model = gtk_tree_view_get_model(problems_view());
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
         ok = gtk_tree_model_iter_next(model, &iter)) {
        gchar *text = nullptr;
        gtk_tree_model_get(model, &iter, 1, &text, -1);
        out.push_back(text);
        g_free(text);
    }
    return out;
}

// The lines the problems are listed at.
std::vector<int> problem_lines()
{
    std::vector<int> out;
    GtkTreeModel *model = gtk_tree_view_get_model(problems_view());
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok;
         ok = gtk_tree_model_iter_next(model, &iter)) {
        int line = 0;
        gtk_tree_model_get(model, &iter, 0, &line, -1);
        out.push_back(line);
    }
    return out;
}

// A box without a problem in slot 0, then a pyramid and a base that each
// have one.
const char broken_text[] = "box\nname fine\nend\n"
                           "pyramid\nname odd\nposition 300 0 0\nfrobnicate 3\nend\n"
                           "base\nposition -300 0 0\ncolor 1\nwobble\nend\n";

// The map text written to a file and opened in a fresh program, as the
// start opens it; the file's path.
std::string open_text(const std::string &text)
{
    std::string path = write_temp_file(text);
    open_in_fresh_app(path);
    map_opened(path);
    return path;
}

void broken_map()
{
    open_text(broken_text);
}

bool same(const Transform &a, const Transform &b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

}  // namespace

TEST(Problems, AMapWithProblemsOpensWithTheStartViewAndNothingChosen)
{
    fresh_app();
    g.fname = write_temp_file(broken_text, "broken.wsm");
    std::string out = capture_stdout(load_map);
    ASSERT_TRUE(problems_view());
    move_aside(problems_window(), 760);
    move_aside(g.list_window, 1000);
    // The window shown takes the focus as a window manager gives it, and
    // its view moves its cursor onto the first row.
    give_focus(problems_window());
    out += capture_stdout(pump);
    EXPECT_EQ(out.find("Selected"), std::string::npos) << out;
    EXPECT_EQ(picked.primary, 0) << "the start's selection";
    EXPECT_TRUE(same(camera.xform, transform_identity())) << "the start view";
    std::string start_pixels = all_pixels(view_frame(), 700, 500);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(problems_window())), "2 problems - Problems");

    // An edit of the box: the window is refreshed a moment later, and still
    // nothing is chosen.
    set_spin_value(3, 0, 0);
    set_spin_value(1, 2, 1);
    out = capture_stdout(cmd_apply);
    out += capture_stdout([] { pump_until([] { return false; }, 1200); });
    EXPECT_EQ(problem_rows().size(), 2u);
    EXPECT_EQ(out.find("Selected"), std::string::npos) << out;
    EXPECT_EQ(picked.primary, 0);
    EXPECT_TRUE(same(camera.xform, transform_identity()));
    capture_stdout(undo_step);
    pump();
    EXPECT_TRUE(all_pixels(view_frame(), 700, 500) == start_pixels) << "the start view's pixels";
    gtk_widget_hide(problems_window());
}

TEST(Problems, AClickOrAKeyOnARowSelectsAndFramesItsObject)
{
    broken_map();
    capture_stdout(problems_window_show);
    ASSERT_TRUE(problems_view());
    move_aside(problems_window(), 760);
    EXPECT_EQ(problem_rows(),
              (std::vector<std::string>{"warning: unknown property 'frobnicate' in pyramid",
                                        "warning: unknown property 'wobble' in base"}));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(problems_window())), "2 problems - Problems");
    pump();

    // A click on the second row: the base is selected and framed.
    Transform before = camera.xform;
    std::string out = capture_stdout([] { click_tree_row(problems_view(), 1); });
    EXPECT_EQ(out, "Selected id => 2\n");
    EXPECT_EQ(picked.primary, 2);
    EXPECT_TRUE(edit_shows(2));
    EXPECT_FALSE(same(before, camera.xform)) << "the view frames it";

    // Selected elsewhere, a click on the row the cursor is on chooses it again.
    capture_stdout([] { select_by_user(0); });
    EXPECT_EQ(capture_stdout([] { click_tree_row(problems_view(), 1); }), "Selected id => 2\n");

    // Up in the window moves to the first row and chooses it.
    gtk_widget_grab_focus(GTK_WIDGET(problems_view()));
    EXPECT_EQ(capture_stdout([] { send_key_to(problems_window(), GDK_Up); }),
              "Selected id => 1\n");
    EXPECT_TRUE(edit_shows(1));

    // Deleted, the pyramid takes its problem along, a moment later.
    capture_stdout(cmd_delete);
    EXPECT_TRUE(pump_until([] { return problem_rows().size() == 1; }, 3000));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(problems_window())), "1 problem - Problems");
    gtk_widget_hide(problems_window());
}

TEST(Problems, AfterAnOpenTheStatusBarSaysHowMany)
{
    broken_map();
    capture_stdout(problems_after_open);
    EXPECT_NE(status_bar_text().find("2 problems"), std::string::npos) << status_bar_text();
    EXPECT_EQ(problem_rows().size(), 2u);
    gtk_widget_hide(problems_window());
}

// The lines of the file on disk, as --check gives them: blank lines and
// comments a save keeps as they are count as the file has them.
TEST(Problems, TheLinesAreThoseOfTheFileAsTheCheckGivesThem)
{
    const std::string text = std::string("# a map with gaps\n\n\n") + broken_text;
    std::string path = open_text(text);
    capture_stdout(problems_window_show);
    ASSERT_TRUE(problems_view());
    std::vector<map_problem> checked;
    ASSERT_TRUE(check_map_file(path, checked));
    std::vector<int> lines;
    for (const map_problem &p : checked)
        lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{10, 15}));
    EXPECT_EQ(problem_lines(), lines);
    gtk_widget_hide(problems_window());
}

// A block left open at the end is what the file holds: listed as --check
// lists it, and marked as mended by the next save, which closes it.
TEST(Problems, ABlockTheNextSaveClosesIsListedAndMarkedSo)
{
    const std::string text = "box\nfoo 1\nend\nbox\nbar 2\nend\noptions\n-j\n";
    std::string path = open_text(text);
    capture_stdout(problems_window_show);
    ASSERT_TRUE(problems_view());
    std::vector<map_problem> checked;
    ASSERT_TRUE(check_map_file(path, checked));
    ASSERT_EQ(checked.size(), 3u);
    EXPECT_EQ(problem_lines(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(problem_rows(), (std::vector<std::string>{
                                  "warning: unknown property 'foo' in box",
                                  "warning: unknown property 'bar' in box",
                                  "error: options not closed by end (mended by the next save)"}));
    gtk_widget_hide(problems_window());
}
