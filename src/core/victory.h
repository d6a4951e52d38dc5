// Victory: the objective count at the start of every order entry, the result it gives,
// and the victory box in the lower left of the order entry screen, which also carries the
// notice that the game will be saved.
#pragma once

#include "toolkit/toolkit.h"

// Victory box modes.
enum {
    VIC_NONE = 0,
    VIC_SAVE = 1,
    VIC_US_TOTAL = 102,
    VIC_US_VICTORY = 103,
    VIC_US_MINOR = 104,
    VIC_NO_CLEAR = 109,
    VIC_SOV_TOTAL = 110,
    VIC_SOV_VICTORY = 111,
    VIC_SOV_MINOR = 112,
};

// The mode the victory box shows (0 nothing, 1 the save notice, 100 and above a result).
extern int32_t vicmode;

// The victory box rectangle in main window coordinates.
Rect vic_box_rect();

// The victory check: 1 when the game has ended (the result is then shown), else 0.
int chk_vic_hndlr(Window* w);
// The result mode for the objective counts (us and sv held by each side of tot in all).
int vic_result(int us, int sv, int tot);
// Chooses the result, stores it in vicmode and draws it at once.
void eord_vicbox(Window* w, int us, int sv, int tot);
// Draws the victory box for a mode; with clear 1 it first repaints the box's area with
// the screen's background picture.
void draw_vicbox(Window* w, Graphics* g, int mode, int clear);
// One result panel: fill, outline, text, "Game Over" and the flag (none when flag is null).
void draw_result_box(Graphics* g, Rect r, Colour text_colour, Colour fill_colour, const char* text,
                     Bitmap* flag);
