// The colour of a material block, read with the format's one lexer: the
// name line, the last diffuse or color line, and whether it culls.
#include "world/material.h"

#include "world/format.h"

material_colour read_material(std::string_view text)
{
    material_colour m;
    for_each_map_line(text, [&](int no, std::string_view line) {
        map_line l = split_map_line(line);
        std::string word = lower_word(l.word);
        if (no == 1)
            return;
        if (word == "noculling") {
            m.no_culling = true;
        } else if (word == "name" && m.name.empty()) {
            m.name = std::string(text_after_word(l));
        } else if (word == "diffuse" || word == "color") {
            float v[4] = {1, 1, 1, 1};
            size_t p = l.values_at;
            int read = 0;
            while (read < 4 && read_stream_float(l.body, p, v[read]))
                read++;
            // Three numbers at least make a colour; the game keeps the
            // values read before one that does not read.
            if (read >= 3) {
                m.coloured = true;
                for (int k = 0; k < 4; k++)
                    m.rgba[k] = v[k];
            }
        }
    });
    return m;
}
