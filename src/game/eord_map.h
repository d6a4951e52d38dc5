// The order entry map view: every hex drawn back to front through an off-screen Bitmap,
// with its ground, features, roads and bridges, outlines, objective markers, units,
// marks, fire frames and blasts. The Bitmap is kept from one redraw to the next, and a
// redraw composes again only where the pictures changed.
#pragma once

#include "toolkit/toolkit.h"

// The view as the board stands onto g, whole within g's clip: onto a Bitmap at once; onto
// the window (a paint) left owed there, drawn when something next draws into that part
// or the window is next shown, unless the next step's picture replaces it first.
void eord_draw_map(Window* w, Graphics* g);
// Leaves the view as the board stands owed on the window: when something next draws into
// the view or the window is next shown, only the areas whose pictures changed since the
// last picture are composed and copied.
void eord_owe_map(Window* w);
// Drops the kept picture: the next redraw composes every hex afresh. For a new set of
// pictures, board or window at addresses the old ones had.
void eord_forget_map();
