// What the solid view reads of a material block: its name and the colour
// its faces take.
#pragma once

#include <string>
#include <string_view>

struct material_colour {
    std::string name;     // from its name line; "" when it has none
    bool coloured = false;  // a diffuse or color line gave rgba
    float rgba[4] = {1, 1, 1, 1};
    bool no_culling = false;  // its faces are seen from behind too
};

// Reads the block whose lines are given, from its keyword line to its end
// line, as the game reads them: diffuse and color are one property, the
// last line of the two winning; the alpha is 1 when the line leaves it out.
material_colour read_material(std::string_view text);
