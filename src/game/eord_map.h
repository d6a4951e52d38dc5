// The order entry map view: every hex drawn back to front through an off-screen Bitmap,
// with its ground, features, roads and bridges, outlines, objective markers, units,
// marks, fire frames and blasts.
#pragma once

#include "toolkit/toolkit.h"

void eord_draw_map(Window* w, Graphics* g);
void eord_draw_hex(Window* w, Graphics* g, int r, int c, int x, int y, int wid, int hgt);
void eord_draw_unit(Window* w, Graphics* g, int x, int y, int wid, int hgt, int br, int bc);
// One picture of the six, chosen by facing, then the barrage mark, then the mode mark.
void eord_draw_pic(Graphics* g, int x, int y, int wid, int hgt, int facing, Bitmap* mode_mark,
                   Bitmap* bar_mark, Bitmap* const pics[6]);
// Up to four icons by strength, then the mode mark, then the barrage mark.
void eord_draw_icons(Graphics* g, int x, int y, int wid, int hgt, int facing, int sp,
                     Bitmap* mode_mark, Bitmap* bar_mark, Bitmap* const pics[6]);
