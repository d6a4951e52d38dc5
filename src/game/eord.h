// The order entry screen of phases 3 and 4: setting up the phase, its controls (END TURN
// and the two scroll bars), removing them, and drawing the screen around the map view.
#pragma once

#include "toolkit/toolkit.h"

// Start of an order entry phase for side 'u' or 's': the preparation of the side's
// orders, the victory check, then the hand-over to the person or the computer.
void eord_create(Window* w, char side);
// Makes the END TURN button and the scroll bars, each only when it is not there yet.
void eord_scroll(Window* w, int cols, int rows);
// Removes the END TURN button and the scroll bars.
void eord_destroy(Window* w, char side);
// Redraw of the order entry screen.
void eord_draw(Window* w, Graphics* g);
