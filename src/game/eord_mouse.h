// The order entry map's pointer: the pointer shape and hex summary as it moves, and the
// mouse press that gives orders (left button) or recentres the view (any other).
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

void eord_mmove(Window* w, int buttons, Point p);
// Draws the summary panel afresh for the hex under the point (client coordinates), or
// blank when it lies off the map view.
void eord_panel_at(Window* w, Graphics* g, Point p);
void eord_set_cursor(Window* w, int r, int c);
// The pointer shape (CUR_* of game/phase.h) over grid cell (r, c) of the order entry map.
int eord_cursor_code(Window* w, int r, int c);
void eord_mouse_down(Window* w, int buttons, Point p);
// What any press does first: the save notice in the victory box goes.
void eord_clear_notice(Window* w);
// A press of the buttons on grid cell (r, c) of the map, with the pointer at height py (the
// attack preview keeps clear of it): a left one gives an order, any other recentres the
// view. 1 when an order was handed on and the phase is still up.
int eord_cell_down(Window* w, int buttons, int r, int c, int py);
// 1 while the computer moves the side on the move (its own side, or finishing a person's
// orders): a person's orders wait.
int eord_computer_moves(const BVF* bvf);
