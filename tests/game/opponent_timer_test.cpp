// The opponent on the main window's timer: the plan's phases and their tick counts, ticks
// that arrive while a step runs or after the end, the hand-over at the end of the plan,
// and a timer left over when a person's phase is up.
#include "opponent_fixture.h"

#include "game/co_timer.h"
#include "game/phase.h"
#include "rules/driver.h"

namespace {

class DriverTest : public OpponentTest {
protected:
    void tick() { co_rcvtmr(win, CO_TIMER_ID); }
};

TEST_F(DriverTest, NothingToMoveEndsInSixTicks)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2)->cmove = 0;
    add_unit(2, SIDE_SOV, UT_TANK, 13, 13);
    co_cstart(win);
    EXPECT_TRUE(co_running());
    struct Step {
        int phase, sub, timer;
    };
    const Step after[] = {
        {1, 2, COT_IDLE},      // lists made
        {2, 1, COT_IDLE},      // no objective could be taken
        {3, 1, COT_IDLE},      // no attack
        {3, 2, COT_IDLE},      // the advance's lists
        {4, 3, COT_FINISHED},  // nobody to advance
    };
    for (const Step& s : after) {
        tick();
        EXPECT_EQ(co_plan.cophase, s.phase);
        EXPECT_EQ(co_plan.cosubphase, s.sub);
        EXPECT_EQ(co_plan.cotimer, s.timer);
    }
    EXPECT_EQ(bvf->okbutton, nullptr);
    tick();
    EXPECT_EQ(co_plan.cotimer, COT_STOPPED);
    EXPECT_FALSE(co_running());
    // Both sides are the computer's: the screen waits for END TURN.
    EXPECT_NE(bvf->okbutton, nullptr);
    EXPECT_EQ(bvf->st, ST_US_ORDERS);
    tick();
    EXPECT_EQ(co_plan.cotimer, COT_STOPPED);
}

TEST_F(DriverTest, TickWhileAStepRunsDoesNothing)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    hex(4, 4).obj = SIDE_SOV;
    co_cstart(win);
    tick();
    ASSERT_EQ(co_plan.cosubphase, 2);
    for (int busy : {COT_WORKING, COT_STOPPED}) {
        co_plan.cotimer = busy;
        tick();
        EXPECT_EQ(co_plan.cophase, 1);
        EXPECT_EQ(co_plan.cosubphase, 2);
        EXPECT_EQ(hex(2, 2).unid, 1);
        EXPECT_EQ(co_plan.cotimer, busy);
    }
}

TEST_F(DriverTest, OneSideForTheComputerHandsTheTurnOn)
{
    bvf->g.compside = SIDE_US;
    add_unit(1, SIDE_US, UT_TANK, 2, 2)->cmove = 0;
    add_unit(2, SIDE_SOV, UT_TANK, 13, 13);
    co_cstart(win);
    for (int i = 0; i < 6; i++)
        tick();
    EXPECT_EQ(bvf->st, ST_SOV_ORDERS);
    EXPECT_EQ(bvf->g.curside, SIDE_SOV);
    EXPECT_FALSE(co_running());
    // The Soviet side is a person's: its END TURN button is up.
    EXPECT_NE(bvf->okbutton, nullptr);
}

TEST_F(DriverTest, UnitTakesAFreeObjectiveAndTheOthersAdvance)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    add_unit(2, SIDE_US, UT_FOOTINF, 3, 1);
    add_unit(3, SIDE_SOV, UT_TANK, 14, 14);
    hex(2, 5).obj = SIDE_SOV;
    co_cstart(win);
    for (int i = 0; i < 40 && co_running(); i++)
        tick();
    EXPECT_FALSE(co_running());
    EXPECT_EQ(hex(2, 5).obj, SIDE_US);
    // The unit left behind moved toward the enemy.
    EXPECT_EQ(hex(3, 1).unid, 0);
}

TEST_F(DriverTest, ALeftOverTimerStopsWhenAPersonsPhaseIsUp)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    hex(2, 5).obj = SIDE_SOV;
    co_cstart(win);
    tick();
    // "New Game" chosen while the computer played: the scenario screen is up.
    bvf->st = ST_SCNSCR;
    tick();
    EXPECT_FALSE(co_running());
    EXPECT_EQ(co_plan.cotimer, COT_STOPPED);
    EXPECT_EQ(hex(2, 2).unid, 1);
}

}  // namespace
