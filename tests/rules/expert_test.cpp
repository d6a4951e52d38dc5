// The expert's turn on small positions: a threatened objective is held rather than left
// for a tempting kill, an assault that would fail unbombarded is bombarded first (by the
// stages and by the storming turn alike), a winning side's storming turn keeps the units
// beside its threatened objective, and a turn without battles draws no die.
#include <vector>

#include "opponent_fixture.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/sight.h"
#include "state/random.h"

namespace {

class ExpertTest : public OpponentTest {
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        bvf->g.scn.parms.ai = AI_EXPERT;
    }

    // Plays the US side's turn to its end, step by step as the timer would, and keeps the
    // orders in the order they were carried out.
    // With `storming`, the storming turn alone is played, without the look.
    void play_turn(bool storming = false)
    {
        co_plan_start();
        for (int i = 0; i < 5000 && co_plan.cotimer != COT_FINISHED; i++) {
            if (ex_plan.next < ex_plan.nq && co_plan.cophase != 1)
                orders.push_back(ex_plan.queue[ex_plan.next]);
            if (!storming) {
                co_entry(bvf);
                continue;
            }
            ex_storming = 1;
            ex_stages_step(bvf);
            ex_storming = 0;
        }
        ASSERT_EQ(co_plan.cotimer, COT_FINISHED);
    }

    std::vector<ExOrder> orders;
};

struct HoldCase {
    const char* name;
    bool threat;  // an enemy tank within a move of the objective
    bool holds;   // the unit stays on the objective, the tempting enemy untouched
};

class ExpertHoldTest : public ExpertTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ExpertHoldTest, HoldsAThreatenedObjectiveRatherThanAttack)
{
    const HoldCase& k = GetParam();
    hex(8, 8).obj = SIDE_US;
    add_unit(1, SIDE_US, UT_TANK, 8, 8);
    // A worn infantry unit three hexes off: an easy kill, but not able to reach the
    // objective itself.
    Unit* bait = add_unit(2, SIDE_SOV, UT_FOOTINF, 8, 5);
    bait->sp = 2;
    bait->ef = 0;
    bait->mmove = bait->cmove = bait->smove = 2;
    add_unit(3, SIDE_SOV, UT_TANK, k.threat ? 8 : 1, k.threat ? 12 : 15);
    play_turn();
    auto [r, c] = where(1);
    EXPECT_EQ(hex(8, 8).obj, SIDE_US);
    if (k.holds) {
        EXPECT_EQ(r, 8);
        EXPECT_EQ(c, 8);
        EXPECT_EQ(unit(2)->sp, 2);
        EXPECT_NE(unit(1)->mode, MODE_FIRED);
    } else {
        EXPECT_EQ(unit(1)->mode, MODE_FIRED);  // it assaulted
        EXPECT_TRUE(bait->id < 0 || bait->sp < 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Expert, ExpertHoldTest,
                         ::testing::Values(HoldCase{"threatened", true, true},
                                           HoldCase{"unthreatened", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExpertTurnTest : public ExpertTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExpertTurnTest, BombardsBeforeAnAssaultThatWouldFailUnbombarded)
{
    // Soviet infantry dug into a village objective, a US tank that can reach it, artillery
    // in range and an infantry unit that sights the village.
    hex(8, 8).terrain = TER_VILLAGE;
    hex(8, 8).obj = SIDE_SOV;
    Unit* dug_in = add_unit(2, SIDE_SOV, UT_FOOTINF, 8, 8);
    add_unit(1, SIDE_US, UT_TANK, 8, 5);
    Unit* art = add_unit(3, SIDE_US, UT_ARTILLERY, 8, 3);
    art->range = 5;
    add_unit(4, SIDE_US, UT_FOOTINF, 5, 8);
    cos_sgt_brd(bvf);
    ex_locate(bvf);
    // Unbombarded, the tank's assault from beside the village lands on a losing table.
    ASSERT_LT(ex_table(bvf, unit(1), 8, 7, unit(2), 8, 8, 0, 2, hex(8, 7).sgt), 5);
    play_turn(GetParam());
    int bombard = -1, assault = -1;
    for (int i = 0; i < int(orders.size()); i++) {
        const ExOrder& o = orders[size_t(i)];
        if (o.kind == EXO_BOMBARD && o.tr == 8 && o.tc == 8 && bombard < 0)
            bombard = i;
        if (o.need > 0 && assault < 0)
            assault = i;
    }
    ASSERT_GE(bombard, 0);
    ASSERT_GE(assault, 0);
    EXPECT_LT(bombard, assault);
    EXPECT_EQ(unit(3)->mode, MODE_FIRED);
    EXPECT_TRUE(dug_in->id < 0 || dug_in->sp < 10);
}

INSTANTIATE_TEST_SUITE_P(Expert, ExpertTurnTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "storming" : "look"; });

TEST_F(ExpertTest, AWinningStormingTurnKeepsTheUnitsBesideItsThreatenedObjective)
{
    // The only objective is the US side's, so it wins as things stand; an enemy tank can
    // reach it. The infantry beside it stays, where the high level's advance would take it
    // toward the enemy; a unit farther off still advances.
    hex(8, 8).obj = SIDE_US;
    add_unit(1, SIDE_US, UT_TANK, 8, 8);
    add_unit(2, SIDE_US, UT_FOOTINF, 8, 7);
    add_unit(4, SIDE_US, UT_FOOTINF, 12, 3);
    add_unit(3, SIDE_SOV, UT_TANK, 8, 12);
    play_turn(true);
    EXPECT_EQ(where(1), std::make_pair(8, 8));
    EXPECT_EQ(where(2), std::make_pair(8, 7));
    EXPECT_NE(where(4), std::make_pair(12, 3));
}

TEST_F(ExpertTest, ATurnWithoutBattlesDrawsNoDie)
{
    hex(8, 8).obj = SIDE_SOV;
    add_unit(1, SIDE_US, UT_TANK, 8, 2);
    Unit* art = add_unit(3, SIDE_US, UT_ARTILLERY, 9, 2);
    art->range = 5;
    add_unit(2, SIDE_SOV, UT_TANK, 2, 14);
    rnd_seed(7);
    int first = rnd_draw();
    rnd_seed(7);
    play_turn();
    EXPECT_EQ(rnd_draw(), first);
}

}  // namespace
