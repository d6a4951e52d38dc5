// The opponent's plan steps on one unit: a bombardment from beyond ring one, the advance
// over flat influence, and artillery that keeps out of sight.
#include "opponent_fixture.h"

#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/sight.h"

namespace {

class DriverTest : public OpponentTest {};

TEST_F(DriverTest, BlastInStartsAtRingTwo)
{
    Unit* a = add_unit(1, SIDE_US, UT_TANK, 8, 8);
    Unit* e = add_unit(2, SIDE_SOV, UT_TANK, 8, 9);
    Unit* far = add_unit(3, SIDE_SOV, UT_TANK, 8, 11);
    a->range = 1;
    EXPECT_EQ(co_blast_in(bvf, 8, 8), 0);
    a->range = 3;
    int ef_near = e->ef, ef_far = far->ef;
    EXPECT_EQ(co_blast_in(bvf, 8, 8), 1);
    EXPECT_EQ(e->ef, ef_near);  // next to it: an assault's business
    EXPECT_EQ(far->ef, ef_far - 1);
    EXPECT_EQ(a->cmove, 0);
}

TEST_F(DriverTest, AdvanceOverFlatInfluenceTakesTheOutermostRingFirst)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 8);  // 8 points: four clear hexes
    cos_sgt_brd(bvf);
    co_mv_closest(bvf, 8, 8);
    const RingOffset o = bvf->even->ring[4].off[0];
    EXPECT_EQ(hex(8 + o.dr, 8 + o.dc).unid, 1);
}

TEST_F(DriverTest, SightedArtilleryNeitherFiresNorMovesIntoSight)
{
    Unit* art = add_unit(1, SIDE_US, UT_ARTILLERY, 8, 4);
    art->range = 4;
    Unit* e = add_unit(2, SIDE_SOV, UT_TANK, 8, 7);
    add_unit(3, SIDE_US, UT_FOOTINF, 6, 7);  // sights the enemy
    cos_sgt_brd(bvf);
    cos_en_infl(bvf, 20);
    ASSERT_GT(hex(8, 4).sgt, 0);
    int ef = e->ef;
    co_mv_closest(bvf, 8, 4);
    EXPECT_EQ(e->ef, ef);
    auto [r, c] = where(1);
    cos_sgt_brd(bvf);
    EXPECT_EQ(hex(r, c).sgt, 0);
}

}  // namespace
