// How the rules' steps look and sound on the main window: the map view's picture of each
// step, left owed on the window and drawn only where it changed, the pause of each step,
// the sounds, the result box and the combat results window.
#pragma once

#include "toolkit/toolkit.h"

struct Show;

// The result box on the map while the results window is off.
constexpr Rect ATK_CRTR_BOX = {30, 150, 200, 200};

// The Show record of the main window.
const Show* show_screen_record();

// The result box for a table, or (table -1) its erasure.
void atk_disp_crtr(Window* w, Graphics* g, int table);
