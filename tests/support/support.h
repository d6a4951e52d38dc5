// What the test and benchmark programs share to set a game up without a window: the
// headless application, the ring tables of the generated ring file, the path pool, a plain
// board, units put on it and the die of the next battle. The headless main window over a
// whole BVF is in support/scene.h.
#pragma once

#include <cstdint>

#include "state/bvf.h"
#include "toolkit/toolkit.h"

// The program's one headless application, made on the first call under this name.
App* ts_app(const char* name);

// Reads the ring tables the game reads at start-up from the ring file the build writes
// into the run directory; 0 when read.
int ts_load_rings(RingTable* even, RingTable* odd);

// A board of rows x cols of one terrain, no roads, units or objectives. The view anchor is
// left alone: each fixture that looks at the view places it as its tests expect.
void ts_board(BVF* bvf, int rows, int cols, int terrain = TER_CLEAR);

// Appends a unit to unl (facing 1, ready, normal fire, everything else zero) and stands it
// on (r, c) unless r is -1.
Unit& ts_add_unit(BVF* bvf, int id, char side, int type, int r, int c);

// The unit with this id in unl, nullptr when there is none.
Unit* ts_unit(BVF* bvf, int id);

// Seeds the generator so that the next battle's die (draw % 4) is `die`; returns the seed.
uint32_t ts_seed_for_die(int die);

// A game on the heap without a window: ring tables read (rings_ok tells whether they
// were) and the path pool with every record free. Freed by ts_game_free.
BVF* ts_game_new(bool* rings_ok);
void ts_game_free(BVF* bvf);

// Nothing selected or under the pointer, the US side in its orders.
void ts_us_orders(BVF* bvf);
