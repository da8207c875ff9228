// Where the windows stand the first time, laid out for the screen. On a
// screen of 1280 x 1024 and larger no window covers another: the main
// window at the top left, the Object List under it, and to its right a
// column of Object Edit, the Problems window and below them the room kept
// for one more tool window ("map-text"). On a smaller screen the same
// column is narrower and shorter, and that last window would share the
// Problems window's place; every window still fits the screen.
#include <algorithm>
#include <string>

#include "app/app.h"

namespace {

// Room left beside and under a window for the frame and title bar a window
// manager puts around it.
const int FRAME_X = 8;
const int FRAME_Y = 30;

// The screen from which the windows stand side by side.
const int LARGE_WIDTH = 1280, LARGE_HEIGHT = 1024;

// The widest the column of tool windows grows on a large screen.
const int COLUMN_MOST_WIDTH = 640;

// The column's bands from the top, as shares of the screen's height in
// hundredths: Object Edit, the Problems window, the room kept.
const int EDIT_BAND = 50, PROBLEMS_BAND = 22;

window_rect band(int x, int width, int top, int bottom)
{
    return {x, top, width, std::max(1, bottom - top - FRAME_Y)};
}

}  // namespace

window_rect laid_out_place(const std::string &name, int screen_w, int screen_h, int main_w,
                           int main_h)
{
    if (name == "main")
        return {0, 0, main_w, main_h};
    if (name == "list")
        return band(0, main_w, main_h + FRAME_Y, screen_h);
    bool large = screen_w >= LARGE_WIDTH && screen_h >= LARGE_HEIGHT;
    int x = main_w + FRAME_X;
    int width = std::max(1, screen_w - x);
    if (large)
        width = std::min(width, COLUMN_MOST_WIDTH);
    int edit_end = screen_h * (large ? EDIT_BAND : 60) / 100;
    int problems_end = large ? screen_h * (EDIT_BAND + PROBLEMS_BAND) / 100 : screen_h;
    if (name == "edit")
        return band(x, width, 0, edit_end);
    if (name == "problems")
        return band(x, width, edit_end, problems_end);
    if (name == "map-text")
        return large ? band(x, width, problems_end, screen_h) : band(x, width, edit_end, screen_h);
    return {0, 0, 0, 0};
}

window_rect fit_on_screen(window_rect r, int screen_w, int screen_h)
{
    r.width = std::min(r.width, screen_w);
    r.height = std::min(r.height, screen_h);
    r.x = std::clamp(r.x, 0, screen_w - r.width);
    r.y = std::clamp(r.y, 0, screen_h - r.height);
    return r;
}
