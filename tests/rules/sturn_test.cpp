// Reinforcements, new unit ids, healing near a headquarters, and the preparation of a
// side's orders.
#include <gtest/gtest.h>

#include "fixture.h"
#include "rules/astar.h"
#include "rules/hqdist.h"
#include "rules/orders_start.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "rules/sturn.h"

namespace {

// A US group of `units` units due on turn 3 entering at (r, c); unit k has sp 100 + k so
// the order of placement shows.
RGroup& add_group(RulesGame& game, int units, int r, int c, char side = SIDE_US)
{
    RGroupList& rl = game.bvf->g.scn.reinl;
    RGroup& g = rl.g[rl.dmax++];
    g = RGroup{};
    g.side = side;
    g.startturn = 3;
    g.endturn = 5;
    g.probarriv = 100;
    g.down = r;
    g.over = c;
    for (int k = 0; k < units; k++) {
        Unit& u = g.sunl.u[g.sunl.dmax++];
        u = Unit{};
        u.id = 900 + k;
        u.side = side;
        u.type = UT_TANK;
        u.sp = 100 + k;
        u.ef = 7;
        u.mmove = 6;
        u.mode = MODE_READY;
    }
    return g;
}

int sp_at(RulesGame& game, int r, int c)
{
    Unit* u = move_get_uni(game.bvf, r, c);
    return u ? u->sp : -1;
}

TEST(Reinforcement, FullHexesWaitForTheNextTurn)
{
    RulesGame game(10, 10);
    BVF* bvf = game.bvf;
    RGroup& g = add_group(game, 3, 5, 5);
    // The entry hex (odd column) and its six neighbours are all taken.
    int hexes[7][2] = {{5, 5}, {4, 5}, {5, 6}, {6, 6}, {6, 5}, {6, 4}, {5, 4}};
    for (int i = 0; i < 7; i++)
        game.add_unit(i + 1, SIDE_SOV, UT_TANK, hexes[i][0], hexes[i][1]);
    bvf->g.scn.parms.turn = 2;
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(g.sunl.dmax, 3);  // not due yet
    bvf->g.scn.parms.turn = 3;
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(g.sunl.dmax, 3);  // no room
    EXPECT_EQ(bvf->g.unl.dmax, 7);
    // Three hexes free up: the entry hex and the neighbours in directions 2 and 5.
    game.hex(5, 5).unid = 0;
    game.hex(5, 6).unid = 0;
    game.hex(6, 4).unid = 0;
    bvf->g.scn.parms.turn = 4;
    sturn_rein(bvf, SIDE_SOV);  // another side's orders: nothing
    EXPECT_EQ(g.sunl.dmax, 3);
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(g.sunl.dmax, 0);
    EXPECT_EQ(sp_at(game, 5, 5), 100);
    EXPECT_EQ(sp_at(game, 5, 6), 101);
    EXPECT_EQ(sp_at(game, 6, 4), 102);
    EXPECT_EQ(g.startturn, -1);
    EXPECT_EQ(g.endturn, -1);
}

TEST(Reinforcement, SevenAtMostAndTheRestNextTime)
{
    RulesGame game(10, 10);
    BVF* bvf = game.bvf;
    RGroup& g = add_group(game, 9, 4, 4);
    bvf->g.scn.parms.turn = 3;
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(bvf->g.unl.dmax, 7);
    EXPECT_EQ(g.sunl.dmax, 2);
    EXPECT_EQ(g.startturn, 3);
    // Entry hex (even column) first, then directions 1..6.
    int order[7][2] = {{4, 4}, {3, 4}, {3, 5}, {4, 5}, {5, 4}, {4, 3}, {3, 3}};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(sp_at(game, order[i][0], order[i][1]), 100 + i) << i;
    // The placed units move away; the last two arrive at the next order entry.
    for (int i = 0; i < 7; i++)
        game.hex(order[i][0], order[i][1]).unid = 0;
    bvf->g.scn.parms.turn = 4;
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(g.sunl.dmax, 0);
    EXPECT_EQ(g.startturn, -1);
    EXPECT_EQ(sp_at(game, 4, 4), 107);
    EXPECT_EQ(sp_at(game, 3, 4), 108);
    EXPECT_EQ(bvf->g.unl.dmax, 9);
}

TEST(Reinforcement, MapEdgeOffersOnlyHexesOnTheMap)
{
    RulesGame game(10, 10);
    RGroup& g = add_group(game, 7, 0, 0);
    game.bvf->g.scn.parms.turn = 3;
    sturn_rein(game.bvf, SIDE_US);
    // (0, 0), then (0, 1) in direction 3 and (1, 0) in direction 4.
    EXPECT_EQ(g.sunl.dmax, 4);
    EXPECT_EQ(sp_at(game, 0, 0), 100);
    EXPECT_EQ(sp_at(game, 0, 1), 101);
    EXPECT_EQ(sp_at(game, 1, 0), 102);

    // An entry hex off the map places nothing there and writes nothing past the board.
    RGroup& off = add_group(game, 2, 40, 40);
    sturn_rein(game.bvf, SIDE_US);
    EXPECT_EQ(off.sunl.dmax, 2);
}

TEST(Reinforcement, IdsObjectivesAndAFullList)
{
    RulesGame game(10, 10);
    BVF* bvf = game.bvf;
    game.add_unit(1, SIDE_US, UT_TANK, 8, 8);
    game.add_unit(2, SIDE_SOV, UT_TANK, 8, 1);
    game.add_unit(4, SIDE_US, UT_TANK, 1, 8);
    game.add_unit(501, SIDE_US, UT_SIGN, 1, 1);    // signposts use no reinforcement id
    game.add_unit(-1, SIDE_SOV, UT_TANK, -1, -1);  // destroyed
    RGroup& g = add_group(game, 3, 4, 4);
    game.hex(4, 4).obj = SIDE_SOV;  // taken on arrival
    game.hex(3, 4).obj = OBJ_NONE;
    game.hex(3, 5).obj = SIDE_US;
    bvf->g.scn.parms.turn = 3;
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(game.hex(4, 4).unid, 3);
    EXPECT_EQ(game.hex(3, 4).unid, 5);
    EXPECT_EQ(game.hex(3, 5).unid, 6);
    EXPECT_EQ(game.hex(4, 4).obj, SIDE_US);
    EXPECT_EQ(game.hex(3, 4).obj, OBJ_NONE);
    EXPECT_EQ(game.hex(3, 5).obj, SIDE_US);
    Unit& u = game.unit(3);
    EXPECT_EQ(u.sp, 100);  // the group's fields stay
    EXPECT_EQ(u.mmove, 6);
    EXPECT_EQ(g.sunl.dmax, 0);

    // With the list full the unit leaves the group but is lost.
    while (bvf->g.unl.dmax < MAX_UN)
        game.add_unit(1000 + bvf->g.unl.dmax, SIDE_SOV, UT_TANK, -1, -1);
    RGroup& g2 = add_group(game, 2, 7, 7);
    sturn_rein(bvf, SIDE_US);
    EXPECT_EQ(g2.sunl.dmax, 0);
    EXPECT_EQ(bvf->g.unl.dmax, MAX_UN);
    EXPECT_EQ(game.hex(7, 7).unid, 0);
}

TEST(Reinforcement, UnitIdsAndGroupRemoval)
{
    UnitList ul{};
    auto add = [&](int id) { ul.u[ul.dmax++].id = id; };
    Unit u{};
    u.id = 77;
    sturn_set_unit_id(&u, &ul);
    EXPECT_EQ(u.id, 1);
    for (int id : {1, 2, 4, -1, 501, 650})
        add(id);
    sturn_set_unit_id(&u, &ul);
    EXPECT_EQ(u.id, 3);
    add(3);
    sturn_set_unit_id(&u, &ul);
    EXPECT_EQ(u.id, 5);
    // A full list of ids 1..200 leaves 201.
    UnitList taken{};
    for (int i = 0; i < MAX_UN; i++)
        taken.u[taken.dmax++].id = i + 1;
    Unit v{};
    sturn_set_unit_id(&v, &taken);
    EXPECT_EQ(v.id, MAX_UN + 1);

    GroupUnits gu{};
    for (int k = 0; k < 4; k++)
        gu.u[gu.dmax++].sp = k;
    rm_sunitem(1, &gu);
    ASSERT_EQ(gu.dmax, 3);
    EXPECT_EQ(gu.u[0].sp, 0);
    EXPECT_EQ(gu.u[1].sp, 2);
    EXPECT_EQ(gu.u[2].sp, 3);
    rm_sunitem(3, &gu);
    rm_sunitem(-1, &gu);
    EXPECT_EQ(gu.dmax, 3);
}

TEST(Healing, DistanceToTheHeadquarters)
{
    struct Case {
        int hq_col;  // the HQ stands on row 0; the unit on (0, 0)
        int dist;
        bool heals;
    } cases[] = {
        {4, 4, true},
        {5, 5, false},
        {30, 30, false},
        {31, 99, false},
    };
    for (const Case& k : cases) {
        RulesGame game(3, 40);
        game.add_unit(1, SIDE_US, UT_TANK, 0, 0).ef = 3;
        game.unit(1).sp = 8;
        game.add_unit(2, SIDE_US, UT_HQ, 0, k.hq_col);
        game.add_unit(3, SIDE_SOV, UT_HQ, 0, 1);  // the enemy's HQ heals nobody here
        EXPECT_EQ(crt_hq_dist(game.bvf, 0, 0, &game.unit(1)), k.dist) << k.hq_col;
        sturn_hqheal(game.bvf, SIDE_US);
        EXPECT_EQ(game.unit(1).sp, k.heals ? 9 : 8) << k.hq_col;
        EXPECT_EQ(game.unit(1).ef, k.heals ? 4 : 3) << k.hq_col;
    }
}

TEST(Healing, LimitsAndTheHeadquartersItself)
{
    RulesGame game(10, 10);
    BVF* bvf = game.bvf;
    game.add_unit(1, SIDE_US, UT_HQ, 5, 5).sp = 5;
    game.add_unit(2, SIDE_US, UT_TANK, 5, 6).ef = 6;  // sp 12: only ef rises
    game.add_unit(3, SIDE_US, UT_TANK, 4, 5);         // sp 12, ef 7: not visited
    game.add_unit(4, SIDE_SOV, UT_TANK, 6, 5).sp = 3;
    EXPECT_EQ(crt_hq_dist(bvf, 5, 5, &game.unit(1)), 0);
    EXPECT_EQ(crt_hq_dist(bvf, 6, 5, &game.unit(4)), 99);
    sturn_hqheal(bvf, SIDE_US);
    EXPECT_EQ(game.unit(1).sp, 6);
    EXPECT_EQ(game.unit(2).sp, 12);
    EXPECT_EQ(game.unit(2).ef, 7);
    EXPECT_EQ(game.unit(3).sp, 12);
    EXPECT_EQ(game.unit(4).sp, 3);
    sturn_hqheal(bvf, SIDE_US);
    EXPECT_EQ(game.unit(1).sp, 7);  // one point per order entry
}

TEST(OrdersStart, AllowanceByEfficiencyAndClearedMarks)
{
    RulesGame game(10, 10);
    BVF* bvf = game.bvf;
    struct Case {
        int mmove, ef, allowance;
    } cases[] = {
        {6, 7, 6}, {6, 5, 6}, {6, 4, 5}, {6, 3, 5}, {6, 2, 5}, {6, 1, 4},
        {6, 0, 4}, {5, 5, 5}, {5, 3, 4}, {5, 1, 3}, {0, 5, 0}, {0, 1, 0},
    };
    int id = 1;
    for (const Case& k : cases) {
        Unit& u = game.add_unit(id, id % 2 ? SIDE_US : SIDE_SOV, UT_TANK, id / 10, id % 10);
        u.mmove = k.mmove;
        u.ef = k.ef;
        u.barrage = 2;
        u.mode = MODE_FIRED;
        u.cmove = 99;
        id++;
    }
    game.hex(9, 9).canfire = 2;
    game.hex(9, 9).firing = 1;
    game.hex(9, 9).infl = 7;
    game.hex(9, 9).path = &bvf->cdmat[3];
    bvf->cdmat[3].mvcost = 4;
    bvf->g.curr = 6;
    bvf->g.curc = 2;
    bvf->st = ST_SOV_ORDERS;
    eord_prepare(bvf);
    EXPECT_EQ(bvf->g.curside, SIDE_SOV);
    EXPECT_EQ(bvf->hovr, -2);
    EXPECT_EQ(bvf->hovc, -2);
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_EQ(bvf->g.selc, -1);
    EXPECT_EQ(bvf->scry, 6);
    EXPECT_EQ(bvf->scrx, 2);
    id = 1;
    for (const Case& k : cases) {
        Unit& u = game.unit(id);
        EXPECT_EQ(u.cmove, k.allowance) << "mmove " << k.mmove << " ef " << k.ef;
        EXPECT_EQ(u.smove, k.allowance);
        EXPECT_EQ(u.barrage, 0);
        EXPECT_EQ(u.mode, u.side == SIDE_SOV ? MODE_READY : MODE_FIRED);
        id++;
    }
    EXPECT_EQ(game.hex(9, 9).canfire, 0);
    EXPECT_EQ(game.hex(9, 9).firing, 0);
    EXPECT_EQ(game.hex(9, 9).infl, 7);  // influence is not cleared here
    EXPECT_EQ(game.hex(9, 9).path, nullptr);
    EXPECT_EQ(bvf->cdmat[3].mvcost, -1);
    EXPECT_EQ(eord_get_cl(bvf->cdmat), &bvf->cdmat[0]);
    // Sighting is recounted for the US units, the side not moving.
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 10; c++)
            EXPECT_EQ(game.hex(r, c).sgt, cos_sgt_hex(bvf, r, c, SIDE_US, nullptr));
    EXPECT_GT(game.hex(0, 2).sgt, 0);
}

}  // namespace
