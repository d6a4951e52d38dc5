// The intro screen (state 1), the "Load Game" menu item that leaves it, and the about box.
#pragma once

#include "toolkit/toolkit.h"

constexpr const char* VM_VERSION_TEXT = "2.0";

void intro_create(Window* w);
// The end of state 1: the "Continue" button goes.
void intro_destroy(Window* w);
void intro_draw(Window* w, Graphics* g);
// 1 when the title picture covers the whole window (opaque, and no smaller than it).
int intro_covers(Window* w);
// "Load Game": the saved game continues with the start of its turn; a failed load leaves
// the running phase alone.
void intro_load_game(MenuItem* mi);
// "About": the about box.
void about_box(MenuItem* mi);
