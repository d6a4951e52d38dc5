// The computer opponent on the main window's 300 ms timer: each tick runs one step of its
// plan, and when the plan is done the turn is handed back.
#pragma once

#include "toolkit/toolkit.h"

constexpr int CO_TIMER_ID = 1;
constexpr int CO_TIMER_MS = 300;
constexpr int CO_EXPERT_MS = 60;  // the expert's period: its steps are smaller

// Starts the computer's orders for `curside`.
void co_cstart(Window* w);
// The timer callback: one tick.
void co_rcvtmr(Window* w, int id);
// Stops the timer and hands the turn back.
void co_cend();
// 1 while the computer is playing a side (its timer runs).
int co_running();
