/*
 * Sets each opponent test at turn 1 of 10 with the computer on both sides, on a 16 by 16 board
 * that add_unit() fills and where() searches row by row for a unit's id.
 */
#include "fixture.h"

#include <utility>

void OpponentTest::SetUp()
{
    open_scene("test_opponent");
    bvf->g.compside = COMP_BOTH;
    bvf->g.scn.parms.ai = AI_HIGH;
    bvf->g.scn.parms.turn = 1;
    bvf->g.scn.parms.end = 10;
    board(16, 16);
}

Unit* OpponentTest::add_unit(int id, char side, int type, int r, int c)
{
    Unit& u = ts_add_unit(bvf, id, side, type, r, c);
    u.sp = 10;
    u.ef = 6;
    u.cmove = u.smove = u.mmove = 8;
    u.range = 1;
    return &u;
}

std::pair<int, int> OpponentTest::where(int id)
{
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++)
            if (hex(r, c).unid == id)
                return {r, c};
    return {-1, -1};
}
