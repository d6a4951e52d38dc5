#include "opponent_fixture.h"

#include <utility>

void OpponentTest::SetUp()
{
    open_game();
    // The opponent tests' units reach further and fire only at their neighbours.
    unit_move = 8;
    unit_range = 1;
    bvf->g.compside = COMP_BOTH;
    bvf->g.scn.parms.ai = AI_HIGH;
    bvf->g.scn.parms.turn = 1;
    bvf->g.scn.parms.end = 10;
    board(16, 16);
}

std::pair<int, int> OpponentTest::where(int id)
{
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++)
            if (hex(r, c).unid == id)
                return {r, c};
    return {-1, -1};
}
