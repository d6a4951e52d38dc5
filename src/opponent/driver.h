// The computer opponent's driver: on the main window's 300 ms timer each tick does one
// small step of a fixed plan (take free objectives, attack enemies, advance), so the
// screen and the animations stay alive while the computer plays a side.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

constexpr int CO_TIMER_ID = 1;
constexpr int CO_TIMER_MS = 300;

// cotimer: 0 idle, 1 a step is running, 2 the plan is done, 3 stopped.
enum { COT_IDLE = 0, COT_WORKING = 1, COT_FINISHED = 2, COT_STOPPED = 3 };

extern int32_t cotimer;
extern int32_t cophase;     // 1 free objectives, 2 enemies, 3 advance, 4 done
extern int32_t cosubphase;  // step within the phase
extern int32_t coadvance;   // next mover of the advance

// Starts the computer's orders for `curside`.
void co_cstart(Window* w);
// The timer callback: one tick.
void co_rcvtmr(Window* w, int id);
// Runs the current step of the plan.
void co_entry(Window* w);
void co_hnd_unocc(Window* w);
void co_hnd_enemy(Window* w);
void co_hnd_advance(Window* w);
// Advances or fires the unit on (fr, fc).
void co_mv_closest(Window* w, int fr, int fc);
// The unit on (fr, fc) bombards the first sighted enemy in its range: 1 when it did.
int co_blast_in(Window* w, int fr, int fc);
// Stops the timer and hands the turn back.
void co_cend();
// 1 while the computer is playing a side (its timer runs).
int co_running();
