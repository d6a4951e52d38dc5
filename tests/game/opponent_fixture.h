// A headless main window over a small hand-made game for the opponent on the window's
// timer and autoplay's board check: ring tables from the generated ring file, the path
// pool, grids, fonts and 1 by 1 pictures (moves and attacks redraw the map at every step;
// the drawing is not looked at here), a 16 by 16 board, both sides the computer's at high
// intelligence.
#pragma once

#include "support/scene_test.h"

class OpponentTest : public SceneTest {
protected:
    void SetUp() override
    {
        open_scene("test_game");
        // The opponent tests' units reach further and fire only at their neighbours.
        unit_move = 8;
        unit_range = 1;
        bvf->g.compside = COMP_BOTH;
        bvf->g.scn.parms.ai = AI_HIGH;
        bvf->g.scn.parms.turn = 1;
        bvf->g.scn.parms.end = 10;
        board(16, 16);
    }
};
