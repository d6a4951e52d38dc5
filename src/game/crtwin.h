// The combat results window: the record of a battle, a bombardment or the final attacker
// losses of a multi-unit assault, shown modally until "OK".
#pragma once

#include "rules/crt.h"
#include "toolkit/toolkit.h"

constexpr int CRT_WIDTH = 500;
constexpr int CRT_HEIGHT = 550;

// The window's frame record, alive while the window is open.
struct CRTF {
    App* app;
    Window* w;
    Control* ok;
    Control* details;  // nullptr when not shown
    Control* resoff;
    Rect r;
    BVF* bvf;
    CombatRec cr;
    int32_t detflg;  // 0 summary, 1 factor details
    int32_t mode;    // 0 or 1 a battle or bombardment, 2 the final attacker losses
};

// Opens the window over the main window, runs it modally and returns once it is closed.
void crt_create(Window* main, App* app, const CombatRec* cr, int mode);
// The two halves of crt_create: the window with its buttons (not shown yet), and its
// release after it has been hidden.
CRTF* crt_open(Window* main, App* app, const CombatRec* cr, int mode);
void crt_close(CRTF* cf);
void crt_draw_s(Window* w, Graphics* g);
void crt_ok(Control* c);
void crt_details(Control* c);
void crt_res_off(Control* c);
void crt_dsp_sum(Window* w, Graphics* g);
void crt_dsp_bombard(Window* w, Graphics* g);
void crt_dsp_fin(Window* w, Graphics* g);
void crt_fac_det(Window* w, Graphics* g);
void crt_dsp_row(Graphics* g, const char* label, int height, int y, int aval, int dval);
