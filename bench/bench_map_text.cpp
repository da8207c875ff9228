// The map as text with a big map, each timed to the windows drawn: the Map
// Text window following the selection to another object (beside the same
// selection with the window hidden, its floor), an edit of one block's text
// applied there, and the map's file read again after another program
// changed one of its lines.
#include "bench_map_text.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "bench_gtk.h"
#include "bench_runs.h"
#include "bench_world.h"
#include "app/app.h"
#include "app/map_text.h"
#include "app/selection.h"
#include "world/block_text.h"
#include "world/document.h"
#include "world/selection_set.h"
#include "world/writer.h"

namespace {

bench_map_text_setup setup;

// Two boxes near the end of the map, the furthest from the start of the table.
std::vector<int> boxes_near_the_end()
{
    std::vector<int> found;
    for (int i = doc.last; i >= 0 && found.size() < 2; i--)
        if (doc.objs[size_t(i)] && doc.objs[size_t(i)]->type == OBJ_BOX &&
            blocks_text({i}).find("\nposition ") != std::string::npos)
            found.push_back(i);
    return found;
}

GtkWidget *window_titled(const char *title)
{
    GtkWidget *found = nullptr;
    GList *windows = gtk_window_list_toplevels();
    for (GList *l = windows; l; l = l->next) {
        const char *t = gtk_window_get_title(GTK_WINDOW(l->data));
        if (t && std::string(t) == title && gtk_widget_get_visible(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    }
    g_list_free(windows);
    return found;
}

GtkTextBuffer *map_text_buffer()
{
    GtkWidget *view = bench_widget_inside(window_titled("Map Text"), GTK_TYPE_TEXT_VIEW);
    return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
}

// The Map Text window shown (or hidden), placed beside the others.
void show_map_text(bool shown)
{
    if (shown != bool(map_text_shown))
        map_text_window_key();
    if (GtkWidget *w = window_titled("Map Text"))
        gtk_window_move(GTK_WINDOW(w), 710, 520);
    bench_settle();
}

// The text of line starting with word in text, replaced by line.
std::string with_line(const std::string &text, const std::string &word, const std::string &line)
{
    size_t at = text.find("\n" + word + " ");
    if (at == std::string::npos)
        return text;
    size_t end = text.find('\n', at + 1);
    return text.substr(0, at + 1) + line + text.substr(end);
}

std::string shown_text()
{
    GtkTextBuffer *buffer = map_text_buffer();
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar *text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string s = text;
    g_free(text);
    return s;
}

// A click in the list or the map that selects another object, to the
// windows drawn, the Map Text window shown or not.
void bm_show(benchmark::State &state, int n, bool shown)
{
    setup.open_map(n);
    std::vector<int> boxes = boxes_near_the_end();
    show_map_text(shown);
    size_t k = 0;
    for (auto _ : state) {
        select_by_user(boxes[k++ % 2]);
        bench_settle();
    }
    state.counters["bytes"] = double(blocks_text({boxes[0]}).size());
    if (shown && shown_text() != blocks_text({picked.primary}))
        state.SkipWithError("the window does not show the selected object's text");
    show_map_text(false);
}

// Apply of one box's text with its position changed, to the windows drawn;
// undone, untimed, after each.
void bm_apply(benchmark::State &state, int n)
{
    setup.open_map(n);
    int box = boxes_near_the_end()[0];
    select_by_user(box);
    show_map_text(true);
    GtkTextBuffer *buffer = map_text_buffer();
    std::string edited = with_line(blocks_text({box}), "position", "position 1 2 3");
    for (auto _ : state) {
        state.PauseTiming();
        gtk_text_buffer_set_text(buffer, edited.data(), int(edited.size()));
        bench_settle();
        state.ResumeTiming();
        map_text_apply();
        bench_settle();
        state.PauseTiming();
        if (blocks_text({box}) != edited) {
            state.SkipWithError("the text was not taken");
            break;
        }
        undo_step();
        bench_settle();
        state.ResumeTiming();
    }
    show_map_text(false);
    setup.forget_map();
}

// Another program changes one line of the map's file: the watch's look at
// the file finds it, and the map reads it again, to the windows drawn.
void bm_reload(benchmark::State &state, int n)
{
    setup.open_map(n);
    int box = boxes_near_the_end()[0];
    std::string file = format_map();
    std::string path = bench_file("outside-" + std::to_string(n) + ".wsm", file);
    std::string line = with_line(blocks_text({box}), "position", "position 1 2 3");
    std::string texts[2] = {file, file};
    size_t at = file.find(blocks_text({box}));
    texts[1].replace(at, blocks_text({box}).size(), line);
    map_saved(path);
    size_t k = 1;
    for (auto _ : state) {
        state.PauseTiming();
        bench_file("outside-" + std::to_string(n) + ".wsm", texts[k++ % 2]);
        state.ResumeTiming();
        map_file_look();
        bench_settle();
        state.PauseTiming();
        if (format_map() != texts[(k - 1) % 2]) {
            state.SkipWithError("the file was not read again");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(file.size());
    map_file_follow("");
    setup.forget_map();
}

}  // namespace

void register_map_text_benchmarks(int n, const bench_map_text_setup &s)
{
    setup = s;
    std::string at = "/" + std::to_string(n);
    bench_runs(benchmark::RegisterBenchmark(("map_text_show" + at).c_str(), bm_show, n, true));
    bench_runs(benchmark::RegisterBenchmark(("map_text_show_floor" + at).c_str(), bm_show, n, false));
    bench_runs(benchmark::RegisterBenchmark(("map_text_apply" + at).c_str(), bm_apply, n));
    bench_runs(benchmark::RegisterBenchmark(("map_text_reload" + at).c_str(), bm_reload, n));
}
