// Placeholder until this part is built.
#include "wirestead.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void edit_fill(int id) { }

void edit_type_rules(int id) { }

void on_zoneflag_toggled(GtkWidget *button, void *data) { }

void on_flag_toggled(GtkWidget *button, void *data) { }

void on_team_toggled(GtkWidget *button, void *data) { }

void on_safety_toggled(GtkWidget *button, void *data) { }

void on_linear_toggled(GtkWidget *button, void *data) { }

void on_angular_toggled(GtkWidget *button, void *data) { }

void on_slide_toggled(GtkWidget *button, void *data) { }

void on_death_toggled(GtkWidget *button, void *data) { }
