// A headless main window over a small hand-made game for the opponent tests: ring tables
// from the generated ring file, the path pool, grids, fonts and 1 by 1 pictures (moves
// and attacks redraw the map at every step; the drawing is not looked at here).
#pragma once

#include <gtest/gtest.h>

#include "core/bvf.h"
#include "toolkit/toolkit.h"

class OpponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    BoardHex& hex(int r, int c) { return bvf->g.brd.hex[r][c]; }
    // Board of rows x cols of one terrain, no roads, units or objectives.
    void board(int rows, int cols, int terrain = TER_CLEAR);
    // A unit in the list and on (r, c): sp 10, ef 6, cmove = smove = mmove 8, range 1.
    Unit* add_unit(int id, char side, int type, int r, int c);
    Unit* unit(int id);
    // Where the unit with this id stands, (-1, -1) when nowhere.
    std::pair<int, int> where(int id);

    App* app = nullptr;
    Window* win = nullptr;
    BVF* bvf = nullptr;
};
