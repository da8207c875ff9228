// Maps drawn in a window of 700 x 500: the example maps and a map scattered
// far beyond the view, at the start view and turned, with the display
// toggles at their start values and with links and map colours on. What
// tests/gui/start_view_test.cpp compares with the drawings kept in
// tests/fixtures/start_view/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render_support.h"
#include "world/world.h"

struct start_view_case {
    std::string map;      // below the fixtures folder, or "" for scattered_map_text
    bool links_and_map_colours;
    bool turned;          // tilted, turned and zoomed in
    std::string fixture;  // the drawing, below fixtures/start_view/
    // The box-like objects drawn turned by their rotation. The drawings of
    // the others were made when they were drawn unturned: with their
    // rotation set to 0 every pixel is the same.
    bool box_turns = false;
};

inline std::vector<start_view_case> start_view_cases()
{
    std::vector<start_view_case> out;
    for (std::string name : {"harbour", "meshes", "showcase"})
        for (bool on : {false, true})
            out.push_back({"../../examples/" + name + ".wsm", on, false,
                           name + (on ? ".links.txt" : ".txt")});
    out.push_back({"all_blocks.wsm", true, false, "all_blocks.links.txt"});
    out.push_back({"", true, false, "scattered.txt"});
    out.push_back({"", true, true, "scattered.turned.txt"});
    out.push_back({"../../examples/meshes.wsm", false, true, "meshes.turned.txt"});
    out.push_back({"../../examples/harbour.wsm", true, false, "harbour.box_turns.txt", true});
    out.push_back({"", true, false, "scattered.box_turns.txt", true});
    return out;
}

// Objects of every drawn type, meshes, groups of a define and links, spread
// over four times the world square, most of them beyond the start view;
// the same text every time.
inline std::string scattered_map_text()
{
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    std::string map = "world\nsize 800\nend\n"
                      "define post\nbox\nsize 3 3 20\nend\npyramid\nposition 0 0 20\n"
                      "size 5 5 6\nend\nenddef\n";
    const char *const kinds[] = {"box", "pyramid", "base", "teleporter", "zone", "meshbox",
                                 "meshpyr"};
    char buf[256];
    for (int i = 0; i < 400; i++) {
        int kind = next(9), x = next(4800) - 2400, y = next(4800) - 2400, z = next(300);
        if (kind < 7) {
            snprintf(buf, sizeof buf,
                     "%s\nposition %d %d %d\nsize %d %d %d\nrotation %d\ncolor %d\nend\n",
                     kinds[kind], x, y, z, 2 + next(60), 2 + next(60), next(80), next(360),
                     next(5));
        } else if (kind == 7) {
            snprintf(buf, sizeof buf, "group post\nshift %d %d %d\nspin %d 0 0 1\nend\n", x, y,
                     z, next(360));
        } else {
            snprintf(buf, sizeof buf,
                     "mesh\nvertex %d %d %d\nvertex %d %d %d\nvertex %d %d %d\n"
                     "face\nvertices 0 1 2\nendface\nend\n",
                     x, y, z, x + next(90), y, z, x, y + next(90), z + next(90));
        }
        map += buf;
    }
    for (int k = 0; k < 12; k++) {
        snprintf(buf, sizeof buf, "link\nfrom %d\nto %d\nend\n", next(20), next(20));
        map += buf;
    }
    return map;
}

// Reads the map as a load does and draws it: object 0 selected, as after a
// load.
inline std::string start_view_drawing(const start_view_case &c)
{
    fresh_map();
    std::string path = c.map.empty() ? write_temp_file(scattered_map_text()) : fixture(c.map);
    read_map_file_quietly(path);
    g.state = ST_LOADED;
    picked.primary = 0;
    for (int i = 0; i <= doc.last && !c.box_turns; i++)
        if (doc.objs[i] && object_drawing(*doc.objs[i]) == DRAW_BOX)
            doc.objs[i]->rot = 0;
    view.show_links = c.links_and_map_colours;
    view.map_color = c.links_and_map_colours;
    if (c.turned)
        turned_view();
    return drawing_text(reaching_window(record_redraw()));
}
