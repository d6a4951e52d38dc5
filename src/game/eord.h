// The order entry screen of phases 3 and 4: setting up the phase, its controls (END TURN
// and the two scroll bars), removing them, and drawing the screen around the map view.
#pragma once

#include "toolkit/toolkit.h"

// Start of an order entry phase for side 'u' or 's': the view on the side's own units, the
// preparation of the side's orders, the victory check, then the hand-over to the person
// (through the hand-over screen when persons play both sides and it is chosen) or the
// computer.
void eord_create(Window* w, char side);
// "Begin Orders" on the hand-over screen: the person's orders begin.
void eord_begin_orders(Window* w);
// Back to a person's order entry left for the scenario screen, as it stood: the hand-over
// screen again when it was up, else END TURN and the scroll bars.
void eord_resume(Window* w, int handover);
// Makes the END TURN button and the scroll bars, each only when it is not there yet.
void eord_scroll(Window* w, int cols, int rows);
// Removes the END TURN button and the scroll bars.
void eord_destroy(Window* w, char side);
// A press on END TURN this soon after a person's orders began is taken for the second
// half of a double click that ended the side before.
constexpr uint32_t EORD_END_TURN_MS = 500;
// 1 when END TURN is pressed too soon after the person's orders began.
int eord_end_turn_early(Window* w);
// Redraw of the order entry screen; the hand-over screen while it is up.
void eord_draw(Window* w, Graphics* g);

struct BVF;
// The largest bold ARIAL of the start-up sizes, up to `most` pixels, in which the text
// fits the width on one line; the smallest one when none does.
Font* eord_fit_font(BVF* bvf, const char* text, int width, int most);
