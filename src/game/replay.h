// The replay of a side's last order entry: from the board as that order entry began, its
// orders are given again on the map with their animations and sounds, and then the game is
// put back exactly as it was. Escape or "Stop" ends it after the step that is playing.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;
struct Companion;
struct GameData;

// The start of an order entry, after its preparation: kept for the replay of that side.
void replay_keep_start(BVF* bvf);

// 1 when the side's last order entry can be replayed: its start is kept from this game.
int replay_available(BVF* bvf, char side);

// The kept starts that belong to the game g (null for the others), for its companion.
void replay_starts_for(const GameData* g, const GameData* out[2]);

// After a load: the starts its companion kept, made over the game as loaded; the others go.
void replay_take_starts(BVF* bvf, const Companion* c);

// Plays the side's last order entry again; returns when it is over or stopped.
void replay_run(Window* w, char side);
