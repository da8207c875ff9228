// The GTK side of the benchmarks: the program's windows as start-up builds
// them, the main loop run until quiet, and the X server waited for.
#pragma once

#include <gtk/gtk.h>

// Builds the main window, the Object Edit window and the list store as
// start-up does, and waits for the first expose (which makes the colours).
void bench_start_program();

// Puts the tool windows beside the main window, as a user would arrange them:
// with no window manager every window maps at (0, 0), over the main window.
void bench_arrange_windows();

// Sends every buffered request and waits until the X server has carried
// them out, so a picture drawn so far is really on the screen.
void bench_sync_server();

// Handles every pending event and idle task, then waits until the X server
// has carried out every request sent so far, and repeats until nothing is
// left: the point where the user sees the finished picture.
void bench_settle();

// Sends one key press to the main window, with the modifiers in state;
// returns once its handler has run.
void bench_send_key(guint keyval, guint state = 0);

// Mouse events on the drawing area, as the tests send them; each returns once
// its handler has run.
void bench_send_button(GdkEventType type, guint button, double x, double y);
void bench_send_motion(double x, double y, guint state);
void bench_send_click(double x, double y);

// The tree view inside the Object List window, or nullptr.
GtkWidget *bench_list_view();
// The first widget of type inside w (w itself included), depth first.
GtkWidget *bench_widget_inside(GtkWidget *w, GType type);
