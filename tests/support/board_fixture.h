// A plain board and units on it, over a game state record that the fixture using it owns
// (on the heap for the rules, in a headless main window for the screens): what every
// small hand-made game of the tests is laid out with. Each fixture gives its units its own
// strength and movement.
#pragma once

#include "state/bvf.h"
#include "support/support.h"

class BoardFixture {
public:
    BVF* bvf = nullptr;

    BoardHex& hex(int r, int c) { return bvf->g.brd.hex[r][c]; }
    // Board of rows x cols of one terrain, no roads, units or objectives.
    void board(int rows, int cols, int terrain = TER_CLEAR) { ts_board(bvf, rows, cols, terrain); }
    // Appends a unit to unl (facing 1, ready, normal fire, everything else zero) and
    // stands it on (r, c) unless r is -1.
    Unit& place_unit(int id, char side, int type, int r, int c)
    {
        return ts_add_unit(bvf, id, side, type, r, c);
    }
    // The unit with this id in unl, nullptr when there is none.
    Unit* find_unit(int id) { return ts_unit(bvf, id); }
};
