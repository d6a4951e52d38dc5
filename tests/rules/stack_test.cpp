// Attack stacks: a plain move, the bombardments an enemy still needs, the adjustment that
// takes out a bombard unit when the table is more than safe, artillery that will not fire
// from a sighted hex, medium intelligence firing only the last bombardment, the stack's
// capacity, and how a plan changes the sighting count.
#include "opponent_fixture.h"

#include <cstring>

#include "rules/astar.h"
#include "rules/sight.h"
#include "rules/stack.h"

namespace {

// Gives each test an empty plan of its own, stk, and push to fill it by hand. Tests that run
// stk_attack look at the shared stk_work instead.
class StackTest : public OpponentTest {
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        // stk has no initialiser, so this makes dmax 0 before the first push uses it as an index.
        std::memset(&stk, 0, sizeof stk);
    }
    // Appends one order and returns a reference to the stored item, so a caller can still attach
    // its path through cl. There is no capacity check; er and ec stay -1 when no target is given.
    cosai& push(char order, int fr, int fc, int tr, int tc, int er = -1, int ec = -1)
    {
        cosai& it = stk.item[stk.dmax++];
        it = cosai{};
        it.order = order;
        it.fr = fr;
        it.fc = fc;
        it.tr = tr;
        it.tc = tc;
        it.er = er;
        it.ec = ec;
        return it;
    }
    StkList stk;
};

TEST_F(StackTest, PlainMoveOntoAnEmptyObjective)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 4);
    hex(8, 7).obj = SIDE_SOV;
    ASSERT_EQ(stk_attack(bvf, 8, 4, 8, 7), 1);
    EXPECT_EQ(stk_work.cosal.dmax, 1);
    EXPECT_EQ(stk_work.cosal.item[0].order, 'n');
    EXPECT_EQ(stk_work.cosal.eadj, 0);
    // The plan is also carried out: the unit's id is on the new hex and the objective has changed
    // sides.
    EXPECT_EQ(hex(8, 7).unid, 1);
    EXPECT_EQ(hex(8, 7).obj, SIDE_US);
}

TEST_F(StackTest, NoPathDropsThePlanAndNothingMoves)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 2);
    EXPECT_EQ(stk_attack(bvf, 8, 2, 8, 12), 0);
    EXPECT_EQ(hex(8, 2).unid, 1);
}

TEST_F(StackTest, BombardmentsStillNeeded)
{
    Unit* a = add_unit(1, SIDE_US, UT_TANK, 8, 6);
    Unit* e = add_unit(2, SIDE_SOV, UT_FOOTINF, 8, 8);
    e->sp = 6;
    e->ef = 4;
    int t2;
    e->barrage = 2;
    co_get_table(bvf, 8, 6, 8, 8, &t2, 2);
    // Precondition for the counts below: the table called with two bombardments already reaches 5,
    // the same threshold that stk_get_nbmb is given.
    ASSERT_GE(t2, 5);
    EXPECT_EQ(stk_get_nbmb(bvf, 8, 6, 8, 8, 5), 0);  // bombarded twice: enough
    e->barrage = 0;
    int n = stk_get_nbmb(bvf, 8, 6, 8, 8, 5);
    // The setup does not fix whether one bombardment is enough, so either count passes.
    EXPECT_TRUE(n == 1 || n == 2) << n;
    // An enemy too strong even after two bombardments cannot be beaten.
    e->sp = 12;
    e->ef = 9;
    a->type = UT_FOOTINF;
    a->sp = 2;
    a->ef = 1;
    hex(8, 8).terrain = TER_CITY;
    EXPECT_EQ(stk_get_nbmb(bvf, 8, 6, 8, 8, 5), -1);
    EXPECT_EQ(stk_get_nbmb(bvf, 8, 6, 9, 9, 5), -1);  // nobody there
}

TEST_F(StackTest, ExcessOfThreeTakesOutABombardUnit)
{
    Unit* lead = add_unit(1, SIDE_US, UT_TANK, 8, 5);
    lead->sp = 12;
    lead->ef = 12;
    add_unit(4, SIDE_US, UT_HQ, 9, 5);
    add_unit(3, SIDE_US, UT_ARTILLERY, 8, 2)->range = 4;
    Unit* e = add_unit(2, SIDE_SOV, UT_FOOTINF, 8, 8);
    e->sp = 1;
    e->ef = 0;
    cos_sgt_brd(bvf);
    push('a', 8, 5, 8, 7);
    // The firing hex (8, 4) is four hexes from the target, exactly the artillery's range.
    push('f', 8, 2, 8, 4, 8, 8);
    stk.er = 8;
    stk.ec = 7;
    stk.eadj = 1;
    int t, x;
    co_full_get_table(bvf, 8, 5, 8, 8, &t, &x, 1, &stk);
    ASSERT_GE(x, 3);
    // The list of available units is empty, so the adjustment can only take from the stack: two
    // items become one, and the attack must be the one left.
    cmvl avail{};
    EXPECT_EQ(stk_adj_enemy(bvf, 8, 8, &stk, 5, &avail), 1);
    ASSERT_EQ(stk.dmax, 1);
    EXPECT_EQ(stk.item[0].order, 'a');
}

TEST_F(StackTest, ArtilleryInRangeOnASightedHexLooksForAnotherHex)
{
    // The enemy sees clear hexes 5 away, forest hexes only 2 away.
    Unit* art = add_unit(1, SIDE_US, UT_ARTILLERY, 8, 5);
    art->range = 4;
    add_unit(2, SIDE_SOV, UT_TANK, 8, 8);
    add_unit(3, SIDE_US, UT_FOOTINF, 12, 8);  // sights the enemy
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 5; c++)
            hex(r, c).terrain = TER_FOREST;
    // Counts are stored on the hexes, so they are taken after units and terrain are set. Column 5
    // is clear and 3 away, hence sighted; (8, 4) is forest and 4 away, hence unsighted but still
    // in range.
    cos_sgt_brd(bvf);
    ASSERT_GT(hex(8, 5).sgt, 0);
    static col work;
    std::memset(&work, 0, sizeof work);
    work.dmax = 1;
    work.item[0].fr = 8;
    work.item[0].fc = 5;
    int fire = -1;
    static PathRec p;
    stk_chk_bom(bvf, &fire, 8, 5, 8, 8, &p, &stk, &work);
    // 1 means move first and then fire, with the path ending on the firing hex; 2 means fire in
    // place, with a path of one position.
    ASSERT_EQ(fire, 1);
    ASSERT_GE(p.dmax, 2);
    PathPos end = p.pos[p.dmax - 1];
    EXPECT_EQ(hex(end.r, end.c).sgt, 0);
    int d = co_hex_dist(bvf, end.r, end.c, 8, 8);
    EXPECT_GE(d, 2);
    EXPECT_LE(d, 4);
    // A tank in the same place fires from where it stands.
    art->type = UT_TANK;
    stk_chk_bom(bvf, &fire, 8, 5, 8, 8, &p, &stk, &work);
    EXPECT_EQ(fire, 2);
    EXPECT_EQ(p.dmax, 1);
    // Next to the enemy nobody fires in place.
    stk_chk_bom(bvf, &fire, 8, 7, 8, 8, &p, &stk, &work);
    // fire still holds 2 from the call before, so this passes only if stk_chk_bom writes it again.
    EXPECT_NE(fire, 2);
}

// ai goes into the scenario parameters, and fired is how many of the three bombardments must
// happen. name becomes part of the test name, so it must be unique and use only letters, digits or
// underscores.
struct IntelligenceCase {
    const char* name;
    char ai;
    int fired;
};

// StackTest already derives from the googletest base, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class StackDoTest : public StackTest, public ::testing::WithParamInterface<IntelligenceCase> {};

TEST_P(StackDoTest, MediumFiresOnlyTheLastBombardment)
{
    const IntelligenceCase& k = GetParam();
    bvf->g.scn.parms.ai = k.ai;
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    int ids[3] = {3, 4, 5};
    for (int i = 0; i < 3; i++) {
        Unit* a = add_unit(ids[i], SIDE_US, UT_ARTILLERY, 12, 2 + 2 * i);
        a->range = 6;
    }
    add_unit(2, SIDE_SOV, UT_TANK, 8, 4);
    cos_sgt_brd(bvf);
    PathRec p;
    ASSERT_EQ(co_reach(bvf, 2, 2, 3, 2, &p), 1);
    push('n', 2, 2, 3, 2).cl = p;
    for (int i = 0; i < 3; i++) {
        int c = 2 + 2 * i;
        ASSERT_EQ(co_reach(bvf, 12, c, 13, c, &p), 1);
        // The firing hexes on row 13 are 6, 5 and 6 hexes from (8, 4), all within range 6. The
        // path is copied, so p can be reused.
        push('f', 12, c, 13, c, 8, 4).cl = p;
    }
    stk_do(bvf, &stk);
    int fired = 0;
    for (int i = 0; i < 3; i++) {
        Unit* a = unit(ids[i]);
        // Firing is read from its traces: a unit that fired stands on row 13 with no allowance
        // left, while a skipped one keeps both its hex and its allowance.
        bool moved = where(ids[i]).first == 13;
        EXPECT_EQ(moved, a->cmove == 0) << ids[i];
        fired += moved;
    }
    EXPECT_EQ(fired, k.fired);
    EXPECT_EQ(where(5).first, 13);  // the last added always fires
    EXPECT_EQ(hex(3, 2).unid, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, StackDoTest,
                         ::testing::Values(IntelligenceCase{"medium", AI_MEDIUM, 1},
                                           IntelligenceCase{"high", AI_HIGH, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackTest, StackNeverGrowsPastTwentyItems)
{
    board(30, 30);
    add_unit(99, SIDE_SOV, UT_TANK, 15, 15);
    cmvl avail{};
    int id = 1;
    for (int r = 10; r <= 20 && avail.dmax < 30; r += 2)
        for (int c = 10; c <= 20 && avail.dmax < 30; c += 2) {
            if (r == 15 || c == 15 || hex(r, c).unid)
                continue;
            add_unit(id++, SIDE_US, UT_TANK, r, c)->range = 8;
            avail.pos[avail.dmax++] = cmvl_pos{r, c};
        }
    ASSERT_GT(avail.dmax, STK_MAX);
    // The attack takes one slot, so of the 30 units offered at most STK_MAX - 1 can join, and the
    // call reports 0.
    push('a', 0, 0, 14, 15);
    cos_sgt_brd(bvf);
    EXPECT_EQ(stk_add_bom(bvf, &stk, &avail, 15, 15, avail.dmax), 0);
    EXPECT_EQ(stk.dmax, STK_MAX);
}

// The result is 0 for a hex the plan does not use, 1 for one a unit leaves, 2 for one it ends on,
// and 3 when it starts and ends there. Work entries count only once they have a path.
TEST_F(StackTest, OnStackTellsHowAPlanUsesAHex)
{
    push('a', 1, 1, 2, 2);
    push('f', 3, 3, 3, 3, 5, 5);
    static col work;
    std::memset(&work, 0, sizeof work);
    work.dmax = 2;
    work.item[0].fr = 6;
    work.item[0].fc = 6;  // no path yet: not planned
    work.item[1].fr = 7;
    work.item[1].fc = 7;
    work.item[1].cl.dmax = 2;
    work.item[1].cl.pos[0] = PathPos{7, 7};
    work.item[1].cl.pos[1] = PathPos{8, 8};
    struct Case {
        int r, c, with_work, without;
    };
    for (Case k : {Case{1, 1, 1, 1}, Case{2, 2, 2, 2}, Case{3, 3, 3, 3}, Case{6, 6, 0, 0},
                   Case{7, 7, 1, 0}, Case{8, 8, 2, 0}, Case{9, 9, 0, 0}}) {
        EXPECT_EQ(cos_on_stack(k.r, k.c, &stk, &work), k.with_work) << k.r;
        EXPECT_EQ(cos_on_stack(k.r, k.c, &stk, nullptr), k.without) << k.r;
    }
    EXPECT_EQ(cos_on_stack(1, 1, nullptr, nullptr), 0);
}

TEST_F(StackTest, PlannedMovesChangeTheSightingCount)
{
    add_unit(2, SIDE_SOV, UT_TANK, 8, 8);
    add_unit(1, SIDE_US, UT_TANK, 8, 4);   // 4 away: sights the clear hex
    add_unit(3, SIDE_US, UT_TANK, 8, 14);  // 6 away: too far
    EXPECT_EQ(cos_sgt_hex(bvf, 8, 8, SIDE_US, nullptr), 1);
    push('n', 8, 4, 8, 1);    // leaves for a hex 7 away
    push('n', 8, 14, 8, 12);  // comes to 4 away
    // The board is untouched; the count follows the plan: 1 - 1 for the unit leaving + 1 for the
    // one arriving = 1.
    EXPECT_EQ(cos_sgt_hex(bvf, 8, 8, SIDE_US, &stk), 1);
    // Cutting dmax drops the arriving unit from the plan, which leaves 1 - 1 = 0.
    stk.dmax = 1;
    EXPECT_EQ(cos_sgt_hex(bvf, 8, 8, SIDE_US, &stk), 0);
}

}  // namespace
