// The start-of-turn phase (state 2).
#pragma once

#include "toolkit/toolkit.h"

// Start of state 2: view anchor at (5, 5), victory box cleared, on to the US orders.
void sturn_create(Window* w);
// End of state 2: a trace line only.
void sturn_destroy(Window* w);
// Redraw of state 2: "Start of Turn".
void sturn_draw(Window* w, Graphics* g);
