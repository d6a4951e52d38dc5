// The end of turn (state 6): the turn counter rises, and when the person asked for it the
// game is saved and the result is shown until "OK".
#pragma once

#include "toolkit/toolkit.h"

// save_flg values: 1 save at the end of this turn; 2 the save of this turn failed.
enum { SAVE_NONE = 0, SAVE_DUE = 1, SAVE_FAILED = 2 };

void eturn_create(Window* w);
void eturn_destroy(Window* w);
// "Save Game" on this screen: the end of turn is now, so the game is saved at once and the
// screen shows how it went; after a failure it may be chosen again.
void eturn_save(Window* w);
void eturn_draw(Window* w, Graphics* g);
