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

struct BVF;
// 1 while the computer plays the side on the move and the player holds the space bar: its
// animations skip their delays (its moves and their results stay the same).
int co_hurried(BVF* bvf);
// 1 while the space bar that hurried the computer is still held down: its repeats are no
// keyboard clicks, neither while the computer plays nor in the orders that follow.
int co_space_holding(App* app);
// "Let the Computer Finish": the computer plays the rest of the orders of the side on the
// move, a person's side, with its own plan at the intelligence of the game, and stops
// before END TURN. The END TURN button and the scroll bars are away while it plays. 1 when
// it started; 0 when there is nothing to finish (not an order entry, the game over, or the
// computer already plays the side).
int co_finish(Window* w);
// 1 while the computer finishes a person's orders.
int co_finishing();
// Leaving the order entry stops a finish that is under way (a new or loaded game).
void co_finish_drop(Window* w);
