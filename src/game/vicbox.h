// The victory box in the lower left of the order entry screen, which also carries the
// notice that the game will be saved.
#pragma once

#include "toolkit/toolkit.h"

// The victory box rectangle in main window coordinates.
Rect vic_box_rect();

// The victory check: 1 when the game has ended (the result is then shown), else 0.
int chk_vic_hndlr(Window* w);
// Chooses the result, stores it in vicmode and draws it at once.
void eord_vicbox(Window* w, int us, int sv, int tot);
// Draws the victory box for a mode; with clear 1 it first repaints the box's area with
// the screen's background picture.
void draw_vicbox(Window* w, Graphics* g, int mode, int clear);
// One result panel: fill, outline, text, "Game Over" and the flag (none when flag is null).
void draw_result_box(Graphics* g, Rect r, Colour text_colour, Colour fill_colour, const char* text,
                     Bitmap* flag);
