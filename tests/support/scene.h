// The headless main window over a whole BVF that the game tests and benchmarks play on.
#pragma once

#include "state/bvf.h"
#include "toolkit/toolkit.h"

// A headless main window over a zeroed BVF: the four grids, the path pool, ring tables,
// fonts and 1 by 1 pictures (moves and attacks redraw the map at every step; what they
// draw is not looked at), and the screen's Show record. Selection and hover cleared, the
// US side in its orders.
struct TsScene {
    App* app = nullptr;
    Window* win = nullptr;
    BVF* bvf = nullptr;
};
// Returns what reading the ring file returned (0 when read); the scene is made either way.
int ts_scene_open(TsScene* s, const char* app_name);
// Also drops the timer and the controls that a computer turn leaves behind.
void ts_scene_close(TsScene* s);
