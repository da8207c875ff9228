// What a drag of the mouse shows over the map until it ends: the way the
// grabbed point of an object being placed has travelled (drag_place.cpp),
// and the selection rectangle (rect_select.cpp).
#pragma once

struct drag_marks {
    bool trail = false;                // a drag has placed an object
    double trail_from[3] = {0, 0, 0};  // the world point it grabbed
    double trail_by[3] = {0, 0, 0};    // the offset that point has moved by
    bool rect = false;                 // a selection rectangle is being dragged
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // from the press to the pointer, window pixels
};
extern drag_marks marks;

// Draws the line from where the grabbed point was to where it is now.
void draw_drag_trail();
// Draws the rectangle while it is dragged.
void draw_select_rect();
