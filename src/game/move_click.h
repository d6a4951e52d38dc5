// Order clicks on the order entry map.
#pragma once

#include "toolkit/toolkit.h"

struct GRID;

// Handler of a left click on grid cell (r, c) of the order entry map: selects, deselects,
// moves, bombards or assaults. 1 when something was done, else 0.
int move_unit(Window* w, GRID* grid, int r, int c);

// Selects the unit on (r, c) (a signpost opens its window) and marks its reach.
void move_sel_unit(Window* w, int r, int c);

// Redraws the order entry map view on the window.
void move_redraw(Window* w);
