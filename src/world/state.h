// The start values of the core's records: the map being edited, the camera
// and the selection; and the numbers of the map files, which take no locale.
#pragma once

// Gives doc, the camera, the selection and what is hidden and locked their
// start values.
void core_state_init();
// Numbers in map files always use a decimal point: the toolkit adopts the
// user's locale, and a decimal comma would corrupt every saved number.
void use_c_numbers();
