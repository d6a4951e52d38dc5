// The strategic map window: a modal overview of the board at a third of the order entry
// scale, with a hover summary, click to recentre, and OK that hands the centre back.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

// The strategic map's frame record, alive while its window is open.
struct MPWF {
    App* app;
    Window* w;
    Control* ok;
    int32_t x, y, width, height;
    BVF* bvf;
    int32_t cenr, cenc;
};

void smap_create(Window* main, App* app);
void smap_ok(Control* c);
void smap_draw_s(Window* w, Graphics* g);
void smap_draw_g(Window* w, Graphics* g);
void smap_draw_unit(Window* w, Graphics* g, int r, int c, int x, int y, int wid, int hgt);
// A signpost's own marker on the strategic map, in the cell whose top corner is (x, y).
void smap_draw_sign(Graphics* g, int x, int y);
void smap_mmove(Window* w, int buttons, Point p);
void smap_sum_panel(Window* w, Graphics* g, int r, int c, int x, int y);
void smap_sum_hex(Window* w, char* line1, char* line2, int r, int c, int x, int y);
void smap_hex_sum(Window* w, char* line1, char* line2, int br, int bc, int r, int c, int x, int y);
void smap_mouse_down(Window* w, int buttons, Point p);
