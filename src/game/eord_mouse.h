// The order entry map's pointer: the pointer shape and hex summary as it moves, and the
// mouse press that gives orders (left button) or recentres the view (any other).
#pragma once

#include "toolkit/toolkit.h"

void eord_mmove(Window* w, int buttons, Point p);
// Draws the summary panel afresh for the hex under the point (client coordinates), or
// blank when it lies off the map view.
void eord_panel_at(Window* w, Graphics* g, Point p);
void eord_set_cursor(Window* w, int r, int c);
// The pointer shape (CUR_* of game/phase.h) over grid cell (r, c) of the order entry map.
int eord_cursor_code(Window* w, int r, int c);
void eord_mouse_down(Window* w, int buttons, Point p);
