// A headless main window over a small hand-made game for the opponent tests: ring tables
// from the generated ring file, the path pool, grids, fonts and 1 by 1 pictures (moves
// and attacks redraw the map at every step; the drawing is not looked at here).
#pragma once

#include <utility>

#include "support/scene_test.h"

class OpponentTest : public SceneTest {
protected:
    void SetUp() override;

    // Where the unit with this id stands, (-1, -1) when nowhere.
    std::pair<int, int> where(int id);
};
