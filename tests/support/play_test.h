// The base of the fixtures that play orders on a small hand-made game: a test's SetUp
// opens the game (open_game here, or a headless main window in support/scene_test.h) and
// then lays out its own board and units.
#pragma once

#include <gtest/gtest.h>

#include "state/bvf.h"
#include "support/board_fixture.h"

class PlayTest : public ::testing::Test, public BoardFixture {
protected:
    // A game on the heap without a window, so the rules' steps show nothing: ring tables
    // read, the path pool free, nothing selected, the US side in its orders.
    void open_game();
    void TearDown() override;

    // Board of rows x cols of one terrain, no roads, units or objectives, the view
    // anchored in its middle.
    void board(int rows, int cols, int terrain = TER_CLEAR);
    Unit* unit(int id) { return find_unit(id); }
    // A unit in the list and on (r, c): sp 10, ef 6, cmove = smove = mmove unit_move and
    // range unit_range, each fixture's own, unless changed afterwards.
    Unit* add_unit(int id, char side, int type, int r, int c);

    int unit_move = 6, unit_range = 3;

private:
    bool heap_game = false;
};
