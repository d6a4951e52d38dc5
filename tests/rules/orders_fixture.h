// A small game on the heap for the order tests: a 12 by 12 board of clear ground, units
// of movement 6 and range 3 unless a test says otherwise.
#pragma once

#include "support/play_test.h"
#include "support/support.h"

class OrdersTest : public PlayTest {
protected:
    void SetUp() override
    {
        open_game();
        board(12, 12);
    }

    // Seeds the generator so that the next battle draws `die`.
    void next_die(int die) { ts_seed_for_die(die); }
};
