// The replay of a side's last order entry: from the board as that order entry began, its
// orders are given again on the map with their animations and sounds, and then the game is
// put back exactly as it was. Escape or "Stop" ends it after the step that is playing.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

// The start of an order entry, after its preparation: kept for the replay of that side.
void replay_keep_start(BVF* bvf);

// 1 when the side's last order entry can be replayed: its start is kept from this game.
int replay_available(BVF* bvf, char side);

// Plays the side's last order entry again; returns when it is over or stopped.
void replay_run(Window* w, char side);
