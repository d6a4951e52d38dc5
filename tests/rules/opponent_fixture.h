// A small hand-made game on the heap for the opponent tests: ring tables from the
// generated ring file, the path pool, a 16 by 16 board, both sides the computer's at high
// intelligence.
#pragma once

#include <utility>

#include "support/play_test.h"

class OpponentTest : public PlayTest {
protected:
    void SetUp() override;

    // Where the unit with this id stands, (-1, -1) when nowhere.
    std::pair<int, int> where(int id);
};
