// The path record pool, path costs, the hex mark flags and the small movement helpers.
#include <gtest/gtest.h>

#include "fixture.h"
#include "rules/astar.h"
#include "rules/paths.h"

namespace {

// Exercises the path records and the marks on hexes and units that ordering a move leaves behind.
// Records are handed out from bvf->cdmat, where an mvcost of -1 marks a free one, and a hex points
// at its record until eord_clr_path detaches and resets it. Costs are worked out again from the
// board as it stands, so a stored path can become dearer or blocked. Each test builds its own
// RulesGame, so no marks carry over.
TEST(PathPool, FreeRecordsAndClearing)
{
    RulesGame game(8, 8);
    BVF* bvf = game.bvf;
    EXPECT_EQ(eord_get_cl(bvf->cdmat), &bvf->cdmat[0]);
    // A cost of 0 already counts as in use, so this fills the pool and the next request must give
    // null.
    for (int i = 0; i < CDMAT_MAX; i++)
        bvf->cdmat[i].mvcost = 0;
    EXPECT_EQ(eord_get_cl(bvf->cdmat), nullptr);
    bvf->cdmat[CDMAT_MAX - 1].mvcost = -1;
    EXPECT_EQ(eord_get_cl(bvf->cdmat), &bvf->cdmat[CDMAT_MAX - 1]);
    game.hex(3, 3).path = &bvf->cdmat[7];
    eord_clr_path(bvf);
    EXPECT_EQ(game.hex(3, 3).path, nullptr);
    EXPECT_EQ(bvf->cdmat[7].mvcost, -1);
    EXPECT_EQ(bvf->cdmat[7].pos[0].r, -1);
    EXPECT_EQ(bvf->cdmat[7].dmax, -1);
}

TEST(PathPool, CostOfAPathFound)
{
    RulesGame game(8, 8);
    BVF* bvf = game.bvf;
    game.hex(2, 3).terrain = TER_FOREST;
    game.hex(2, 4).sgt = 3;
    game.hex(2, 5).rd = 1;
    game.hex(2, 6).rd = 1;
    PathRec p{};
    p.dmax = 5;
    // Only the four hexes entered are charged; the start at (2, 2) costs nothing.
    int pos[5][2] = {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}};
    for (int i = 0; i < 5; i++)
        p.pos[i] = {pos[i][0], pos[i][1]};
    // Lays the zones before costing; with no units on the board they add nothing to the sum.
    as_init_zoc(bvf);
    // forest 4, clear sighted by 3 (2 + 2), clear 2, road 1
    EXPECT_EQ(eord_path_cost(bvf, &p), 11);
    // The cost is written into the record as well as returned.
    EXPECT_EQ(p.mvcost, 11);
    // A path of one hex has no step to pay for.
    p.dmax = 1;
    EXPECT_EQ(eord_path_cost(bvf, &p), 0);
    // A step that is forbidden on the board as it now stands is never cheap.
    p.dmax = 5;
    game.hex(2, 4).terrain = TER_WATER;
    EXPECT_EQ(eord_path_cost(bvf, &p), PATH_BLOCKED);
}

TEST(PathPool, HexFlagsByBit)
{
    struct Case {
        // The -5 case needs care: a negative number has most of its bits set, yet it must clear
        // nothing, so testing bits alone is not enough.
        int flags;
        int canfire, firing, infl;
        char us_mode, sov_mode;
    } cases[] = {
        {0, 2, 1, 9, MODE_FIRED, MODE_FIRED},
        {-5, 2, 1, 9, MODE_FIRED, MODE_FIRED},
        {CLR_CANFIRE, 0, 1, 9, MODE_FIRED, MODE_FIRED},
        {CLR_FIRING, 2, 0, 9, MODE_FIRED, MODE_FIRED},
        {CLR_INFL, 2, 1, 0, MODE_FIRED, MODE_FIRED},
        {CLR_MODE, 2, 1, 9, MODE_READY, MODE_FIRED},
        {CLR_CANFIRE | CLR_MODE | CLR_FIRING, 0, 0, 9, MODE_READY, MODE_FIRED},
    };
    for (const Case& k : cases) {
        // A new game for each case, since what one set of flags clears would otherwise stay
        // cleared for the next.
        RulesGame game(4, 4);
        game.add_unit(1, SIDE_US, UT_TANK, 1, 1).mode = MODE_FIRED;
        game.add_unit(2, SIDE_SOV, UT_TANK, 2, 2).mode = MODE_FIRED;
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) {
                game.hex(r, c).canfire = 2;
                game.hex(r, c).firing = 1;
                game.hex(r, c).infl = 9;
            }
        eord_clr_flags(game.bvf, k.flags);
        EXPECT_EQ(game.hex(3, 0).canfire, k.canfire) << k.flags;
        EXPECT_EQ(game.hex(3, 0).firing, k.firing) << k.flags;
        EXPECT_EQ(game.hex(3, 0).infl, k.infl) << k.flags;
        // The mode flag readies the US unit only; the Soviet one stays fired in every case.
        EXPECT_EQ(game.unit(1).mode, k.us_mode) << k.flags;
        EXPECT_EQ(game.unit(2).mode, k.sov_mode) << k.flags;
    }
}

TEST(MoveHelpers, EfficiencyPenaltyAndDirection)
{
    int pen[] = {2, 2, 1, 1, 1, 0, 0, 0};  // ef 0..7
    for (int ef = 0; ef <= 7; ef++)
        EXPECT_EQ(move_eff_pen(ef), pen[ef]) << ef;
    // Efficiency below 0 gets the same penalty as 0.
    EXPECT_EQ(move_eff_pen(-1), 2);

    RulesGame game(8, 8);
    EXPECT_EQ(move_get_dir(game.bvf, 3, 3, 3, 4), 2);  // odd column: (r, c+1) is upper right
    EXPECT_EQ(move_get_dir(game.bvf, 3, 4, 2, 5), 2);
    EXPECT_EQ(move_get_dir(game.bvf, 3, 4, 3, 3), 5);
    EXPECT_EQ(move_get_dir(game.bvf, 3, 4, 4, 4), 4);
    // Hexes that are not neighbours, and a hex with itself, give 0, which is no direction since
    // those run from 1 to 6.
    EXPECT_EQ(move_get_dir(game.bvf, 3, 4, 5, 4), 0);
    EXPECT_EQ(move_get_dir(game.bvf, 3, 4, 3, 4), 0);
}

}  // namespace
