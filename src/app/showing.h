// Showing again what the user chooses or makes: the objects hidden by
// themselves and the kinds of View > Show that set them aside (zones and
// links, hidden by the view's display toggles z and l, stay as they are).
#pragma once

#include <vector>

// ---------------------------------------------------------------- app/showing.cpp

// The hidden objects of slots shown again, and the kinds that set them
// aside; the windows hear of it.
void show_chosen(const std::vector<int> &slots);
// A command made objects in slots that held none: they bear no mark of what
// stood there before, and are shown.
void show_made(const std::vector<int> &slots);
