// The candidate lists: movers, objectives within line distance 10, attack positions listed
// once, the order in which movers go for held and free objectives, and tables below 5
// left out.
#include "opponent_fixture.h"

#include "rules/driver.h"
#include "rules/lists.h"
#include "rules/sight.h"

namespace {

// Checks the computer player's planning as a chain: the mover list is made first, the objective
// and enemy lists are built from it, and those are turned into the scored records of co_work.mat,
// from which co_tk_obj carries out moves. The stages share co_work and the board, so a test has to
// call them in this order and can leave one list stale on purpose. Small boards with hand-set
// strengths make each filter or tie-break decide the outcome alone.
class ListsTest : public OpponentTest {};

TEST(LineDistance, TruncatesTowardZero)
{
    struct Case {
        int dr, dc, d;
    };
    // For (8, 7) the root of 64 + 49 is about 10.63, which must give 10; rounding to the nearest
    // would give 11.
    for (Case k : {Case{10, 0, 10}, Case{8, 7, 10}, Case{11, 0, 11}, Case{3, 4, 5}, Case{1, 1, 1}})
        EXPECT_EQ(co_line_dist(0, 0, k.dr, k.dc), k.d) << k.dr << "," << k.dc;
}

TEST_F(ListsTest, ObjectivesKeptWithinLineDistanceTenOfAMover)
{
    board(30, 30);
    add_unit(1, SIDE_US, UT_TANK, 0, 0);
    hex(10, 0).obj = SIDE_SOV;  // 10: kept
    hex(8, 7).obj = 'x';        // 10.6: kept, held by nobody
    hex(11, 0).obj = SIDE_SOV;  // 11: dropped
    hex(0, 3).obj = SIDE_US;    // our own
    hex(2, 2).obj = SIDE_SOV;   // with a unit on it
    add_unit(2, SIDE_SOV, UT_TANK, 2, 2);
    // The movers must be listed first, since objectives are kept by their distance from them.
    co_mk_movlist(bvf, &co_work.movl);
    ASSERT_EQ(co_work.movl.dmax, 1);
    co_mk_objlist(bvf, &co_work.movl, &co_work.objl);
    ASSERT_EQ(co_work.objl.dmax, 2);
    EXPECT_EQ(co_work.objl.item[0].r, 8);
    EXPECT_EQ(co_work.objl.item[0].type, 'x');
    EXPECT_EQ(co_work.objl.item[1].r, 10);
}

TEST_F(ListsTest, MoversWithoutMovementAreLeftOut)
{
    add_unit(1, SIDE_US, UT_TANK, 1, 1)->cmove = 0;
    add_unit(2, SIDE_US, UT_TANK, 1, 3);
    add_unit(3, SIDE_SOV, UT_TANK, 1, 5);
    co_mk_movlist(bvf, &co_work.movl);
    // Unit 1 has no movement left and unit 3 is of the other side, which leaves the tank in column
    // 3.
    ASSERT_EQ(co_work.movl.dmax, 1);
    EXPECT_EQ(co_work.movl.pos[0].c, 3);
}

TEST_F(ListsTest, AttackPositionListedOnceWithTheBestTableOfBoth)
{
    // (8, 8) touches both enemies and is entered from (9, 8), outside their zones.
    add_unit(1, SIDE_US, UT_TANK, 10, 8);
    Unit* strong = add_unit(2, SIDE_SOV, UT_TANK, 7, 8);
    Unit* weak = add_unit(3, SIDE_SOV, UT_FOOTINF, 7, 9);
    strong->sp = 12;
    weak->sp = 2;
    // Low strength and efficiency make this the easier target, so the two enemies give different
    // tables from the same position.
    weak->ef = 1;
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_enemylist(bvf, &co_work.movl, &co_work.enel);
    int shared = 0;
    for (int i = 0; i < co_work.enel.dmax; i++) {
        // Comparing every pair catches a repeated position anywhere in the list, not just at (8,
        // 8).
        for (int k = i + 1; k < co_work.enel.dmax; k++)
            EXPECT_FALSE(co_work.enel.pos[i].r == co_work.enel.pos[k].r &&
                         co_work.enel.pos[i].c == co_work.enel.pos[k].c);
        shared += co_work.enel.pos[i].r == 8 && co_work.enel.pos[i].c == 8;
    }
    EXPECT_EQ(shared, 1);
    cos_sgt_brd(bvf);
    // Turns the listed positions into scored records, so it needs both lists and the sight marks
    // from the line before.
    co_bld_eneobj(bvf, &co_work.movl, &co_work.enel, &co_work.mat);
    const col* rec = nullptr;
    for (int i = 0; i < co_work.mat.dmax; i++)
        if (co_work.mat.rec[i].er == 8 && co_work.mat.rec[i].ec == 8)
            rec = &co_work.mat.rec[i];
    ASSERT_NE(rec, nullptr);
    int tw, ts;
    co_get_table(bvf, 10, 8, 7, 9, &tw, 2);
    co_get_table(bvf, 10, 8, 7, 8, &ts, 2);
    // If the two tables were equal, the check on highatk could not tell whether the better one had
    // been taken.
    ASSERT_GT(tw, ts);
    EXPECT_EQ(rec->highatk, tw);
    // Score: 4 x best table, no objectives around, two enemies.
    EXPECT_EQ(rec->totf, 4 * tw - 4);
    // The records must be in falling order of score; equal neighbours are allowed.
    for (int i = 1; i < co_work.mat.dmax; i++)
        EXPECT_GE(co_work.mat.rec[i - 1].totf, co_work.mat.rec[i].totf);
}

TEST_F(ListsTest, TablesBelowFiveAreNotListed)
{
    Unit* a = add_unit(1, SIDE_US, UT_FOOTINF, 8, 4);
    a->sp = 2;
    a->ef = 1;
    Unit* e = add_unit(2, SIDE_SOV, UT_TANK, 8, 8);
    e->sp = 12;
    e->ef = 8;
    hex(8, 8).terrain = TER_CITY;
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_enemylist(bvf, &co_work.movl, &co_work.enel);
    // Without a listed position the loop below would check nothing and the empty result at the end
    // would prove nothing.
    ASSERT_GT(co_work.enel.dmax, 0);
    // The positions are still in the enemy list with their poor tables; it is the building of the
    // records that drops them.
    for (int i = 0; i < co_work.enel.dmax; i++)
        EXPECT_LT(co_chk_ene(bvf, 8, 4, co_work.enel.pos[i].r, co_work.enel.pos[i].c), 5);
    cos_sgt_brd(bvf);
    co_bld_eneobj(bvf, &co_work.movl, &co_work.enel, &co_work.mat);
    EXPECT_EQ(co_work.mat.dmax, 0);
}

// Two movers at the same cost from an objective: which one goes.
struct OrderCase {
    const char* name;
    // Puts an enemy on (7, 8), directly above the objective at (8, 8); the objective hex itself
    // stays empty in both cases.
    bool enemy_next_to_it;
    int expect_id;  // 1 the weaker, 2 the stronger
};

class MoverOrderTest : public OpponentTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MoverOrderTest, WeakerToAFreeObjectiveStrongerToAHeldOne)
{
    const OrderCase& k = GetParam();
    // The two tanks stand two columns to either side of the objective, so the ground favours
    // neither and only strength differs.
    Unit* weak = add_unit(1, SIDE_US, UT_TANK, 8, 6);
    Unit* strong = add_unit(2, SIDE_US, UT_TANK, 8, 10);
    weak->sp = 6;
    strong->sp = 12;
    hex(8, 8).obj = SIDE_SOV;
    if (k.enemy_next_to_it) {
        Unit* e = add_unit(3, SIDE_SOV, UT_FOOTINF, 7, 8);
        e->sp = 1;
        e->ef = 0;
        e->barrage = 2;  // bombarded enough already: the assault needs no guns
    }
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_objlist(bvf, &co_work.movl, &co_work.objl);
    co_bld_mapobj(bvf, &co_work.movl, &co_work.objl, &co_work.mat);
    ASSERT_EQ(co_work.mat.dmax, 1);
    ASSERT_EQ(co_work.mat.rec[0].dmax, 2);
    // The tie is checked first, because the choice by strength only shows when both movers are
    // equal here.
    EXPECT_EQ(co_work.mat.rec[0].item[0].sight, co_work.mat.rec[0].item[1].sight);
    // One objective is taken: the chosen tank stands on it, its owner changes, and the entry
    // leaves the objective list.
    EXPECT_EQ(co_tk_obj(bvf, &co_work.mat, &co_work.objl), 1);
    EXPECT_EQ(hex(8, 8).unid, k.expect_id);
    EXPECT_EQ(hex(8, 8).obj, SIDE_US);
    EXPECT_EQ(co_work.objl.dmax, 0);
}

INSTANTIATE_TEST_SUITE_P(Objectives, MoverOrderTest,
                         ::testing::Values(OrderCase{"free", false, 1}, OrderCase{"held", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsTest, ObjectiveTakenByOurOwnPlanIsPassedOver)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 4);
    hex(8, 8).obj = SIDE_SOV;
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_objlist(bvf, &co_work.movl, &co_work.objl);
    ASSERT_EQ(co_work.objl.dmax, 1);
    // Since the list was made one of our units has come to stand on it.
    add_unit(2, SIDE_US, UT_FOOTINF, 8, 8);
    // Only the mover list is made again. The objective list stays as it was, so the record builder
    // has to notice the occupied hex itself.
    co_mk_movlist(bvf, &co_work.movl);
    co_bld_mapobj(bvf, &co_work.movl, &co_work.objl, &co_work.mat);
    EXPECT_EQ(co_work.mat.dmax, 0);
    EXPECT_EQ(co_tk_obj(bvf, &co_work.mat, &co_work.objl), 0);
    EXPECT_EQ(hex(8, 8).unid, 2);
    // The tank that could have gone there must not have moved either.
    EXPECT_EQ(where(1), std::make_pair(8, 4));
}

TEST_F(ListsTest, ReachNeedsTheWholeCostAndAnEmptyEnd)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 4);  // 8 points, 2 a clear hex
    add_unit(2, SIDE_US, UT_TANK, 8, 6);
    PathRec p;
    // Four clear hexes at 2 each use up exactly the 8 points; (8, 9) would need 10.
    EXPECT_EQ(co_reach(bvf, 8, 4, 8, 8, &p), 1);
    EXPECT_EQ(p.mvcost, 8);
    EXPECT_EQ(co_reach(bvf, 8, 4, 8, 9, &p), 0);
    EXPECT_EQ(co_reach(bvf, 8, 4, 8, 6, &p), 0);  // a friend stands there
    // The last hex under the enemy's eyes costs more than the search's limit lets through.
    add_unit(3, SIDE_SOV, UT_TANK, 4, 8);
    cos_sgt_brd(bvf);
    // Makes sure the enemy really sees the end hex, so the refusal below comes from sight and not
    // from something else.
    ASSERT_GT(hex(8, 8).sgt, 0);
    EXPECT_EQ(co_reach(bvf, 8, 4, 8, 8, &p), 0);
}

}  // namespace

namespace {

TEST_F(ListsTest, SignpostsAreNoTarget)
{
    // The lists are made for the side on the move, so the side must be changed before they are
    // built.
    bvf->g.curside = SIDE_SOV;
    // The sign is two hexes away and the fixture's range of 1 would not reach it; with 3 the
    // result of 0 cannot come from distance.
    add_unit(1, SIDE_SOV, UT_TANK, 8, 4)->range = 3;
    add_unit(501, SIDE_US, UT_SIGN, 8, 6)->cmove = 0;
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_enemylist(bvf, &co_work.movl, &co_work.enel);
    EXPECT_EQ(co_work.enel.dmax, 0);
    EXPECT_EQ(co_blast_in(bvf, 8, 4), 0);
}

}  // namespace
