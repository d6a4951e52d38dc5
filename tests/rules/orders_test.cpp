// Moves, assaults, retreats, deaths and bombardments on a small game. Battles are worked
// out by hand in the comments; the die is fixed by seeding the generator before each one.
#include <gtest/gtest.h>

#include <string>

#include "orders_fixture.h"
#include "rules/astar.h"
#include "rules/atk.h"
#include "rules/move.h"

TEST_F(OrdersTest, NoMoveEndsOnAHexThatHoldsAUnit)
{
    add_unit(1, SIDE_US, UT_TANK, 5, 2);
    add_unit(2, SIDE_US, UT_FOOTINF, 5, 3);
    PathRec p{};
    p.pos[0] = {5, 2};
    p.pos[1] = {5, 3};
    p.pos[2] = {-1, -1};
    p.dmax = 2;
    p.mvcost = 2;
    EXPECT_EQ(move_to_pos(bvf, 5, 2, 5, 3, &p), 0);
    EXPECT_EQ(hex(5, 2).unid, 1);
    EXPECT_EQ(hex(5, 3).unid, 2);
    // A path that does not end where the move is meant to end is refused too.
    p.pos[1] = {5, 1};
    EXPECT_EQ(move_to_pos(bvf, 5, 2, 4, 2, &p), 0);
    EXPECT_EQ(hex(5, 1).unid, 0);
}

struct TwoEnemyCase {
    int atk_sp, inf_sp;
    int atk_sp_after, atk_ef_after;
    bool atk_gone, inf_gone;
};

class TwoEnemyAssault : public OrdersTest, public ::testing::WithParamInterface<TwoEnemyCase> {};

// The tank on (5, 5) assaults infantry above it (direction 1) and a tank below it
// (direction 4). Against the infantry: 11 against 9 (table 3, attacker 3 and 1); against
// the tank: 9 against 9 (table 2, attacker 4 and 2). The worse table's losses come once.
// With 4 strength and infantry of 1: 10 against 7 (table 3) destroys the infantry, then
// 8 against 8 (table 2) and its 4 strength destroy the attacker, though the first enemy
// is gone by then.
TEST_P(TwoEnemyAssault, TakesTheWorseTablesAttackerLossesOnce)
{
    const TwoEnemyCase& k = GetParam();
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 5);
    tank->sp = k.atk_sp;
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 4, 5);
    inf->sp = k.inf_sp;
    Unit* stank = add_unit(3, SIDE_SOV, UT_TANK, 6, 5);
    next_die(0);
    EXPECT_EQ(attack_unit(bvf, 5, 5), 1);
    EXPECT_EQ(tank->sp, k.atk_sp_after);
    EXPECT_EQ(tank->ef, k.atk_ef_after);
    EXPECT_EQ(tank->mode, MODE_FIRED);
    EXPECT_EQ(tank->cmove, 0);
    EXPECT_EQ(hex(5, 5).unid, k.atk_gone ? 0 : 1);
    EXPECT_EQ(tank->id, k.atk_gone ? -1 : 1);
    EXPECT_EQ(hex(4, 5).unid, k.inf_gone ? 0 : 2);
    EXPECT_EQ(inf->id, k.inf_gone ? -1 : 2);
    EXPECT_EQ(stank->sp, 10);  // table 2 takes nothing from the defender
    EXPECT_EQ(stank->barrage, 1);
    EXPECT_EQ(hex(6, 5).unid, 3);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoEnemyAssault,
                         ::testing::Values(TwoEnemyCase{10, 10, 6, 4, false, false},
                                           TwoEnemyCase{4, 1, 0, 4, true, true}));

TEST_F(OrdersTest, SingleBattleLossesAreAppliedAtOnce)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
    next_die(2);
    EXPECT_EQ(attack_unit(bvf, 5, 4), 1);
    EXPECT_EQ(tank->sp, 7);
    EXPECT_EQ(tank->ef, 5);
    EXPECT_EQ(inf->sp, 9);
    // Nothing to assault, or a unit of the other side: no attack.
    EXPECT_EQ(attack_unit(bvf, 5, 5), 0);
    EXPECT_EQ(attack_unit(bvf, 3, 3), 0);
    EXPECT_EQ(attack_unit(bvf, -1, 0), 0);
}

TEST_F(OrdersTest, SingleBattleCanDestroyBothUnits)
{
    // Tank 2/1: 0+0+0+3+0+1+2 = 6 against infantry 1/0: 0+0+0+0+2+1+0+0 = 3, table 3. The
    // tank loses 3 and 1, the infantry 1 and 1, its missing efficiency paid in strength.
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    tank->sp = 2;
    tank->ef = 1;
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
    inf->sp = 1;
    inf->ef = 0;
    next_die(3);
    ASSERT_EQ(attack_unit(bvf, 5, 4), 1);
    EXPECT_EQ(tank->sp, 0);
    EXPECT_EQ(inf->sp, 0);
    EXPECT_EQ(tank->id, -1);
    EXPECT_EQ(inf->id, -1);
    EXPECT_EQ(hex(5, 4).unid, 0);
    EXPECT_EQ(hex(5, 5).unid, 0);
}

class Retreat : public OrdersTest, public ::testing::WithParamInterface<int> {};

// Tank 12/7: 3+3+0+3+0+1+6 = 16 against artillery 8/2: 2+1+0+0+2+1+0+0 = 6, table 7. The
// artillery loses 5 and 2 and retreats 2 hexes on die 0 and 3 on die 1, to a hex as far
// from the tank as that allows (the lowest retreat influence), with no attacker next to it.
TEST_P(Retreat, RunsToTheLowestInfluence)
{
    const int die = GetParam();
    const int rethex = die == 0 ? 2 : 3;
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    tank->sp = 12;
    tank->ef = 7;
    Unit* art = add_unit(2, SIDE_SOV, UT_ARTILLERY, 5, 5);
    art->sp = 8;
    art->ef = 2;
    hex(7, 7).obj = SIDE_US;
    // Every hex it may end on is a US objective: the retreat takes it for the Soviet side.
    for (int r = 0; r < 12; r++)
        for (int c = 0; c < 12; c++)
            if (as_hex_dist(5, 5, r, c) == rethex)
                hex(r, c).obj = SIDE_US;
    next_die(die);
    ASSERT_EQ(attack_unit(bvf, 5, 4), 1);
    EXPECT_EQ(tank->sp, 11);
    EXPECT_EQ(art->sp, 3);
    EXPECT_EQ(art->ef, 0);
    EXPECT_EQ(hex(5, 5).unid, 0);
    int ar = -1, ac = -1;
    for (int r = 0; r < 12; r++)
        for (int c = 0; c < 12; c++)
            if (hex(r, c).unid == 2) {
                ar = r;
                ac = c;
            }
    ASSERT_GE(ar, 0);
    EXPECT_EQ(as_hex_dist(5, 5, ar, ac), rethex);
    EXPECT_EQ(as_hex_dist(5, 4, ar, ac), rethex + 1);
    EXPECT_EQ(hex(ar, ac).infl, 6 - (rethex + 1));
    EXPECT_EQ(hex(ar, ac).obj, SIDE_SOV);
    EXPECT_EQ(art->cmove, 0);
    EXPECT_EQ(art->barrage, 2);  // one for the defence points, one for the retreat
    EXPECT_EQ(bvf->g.curside, SIDE_US);
}

INSTANTIATE_TEST_SUITE_P(Orders, Retreat, ::testing::Values(0, 1));

TEST_F(OrdersTest, RetreatWithNoWayOutStaysPut)
{
    add_unit(1, SIDE_US, UT_TANK, 5, 4);
    Unit* art = add_unit(2, SIDE_SOV, UT_ARTILLERY, 5, 5);
    // Water all around the defender: no hex 2 away can be reached.
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        as_get_square(bvf, dir, 5, 5, &nr, &nc);
        if (!hex(nr, nc).unid)
            hex(nr, nc).terrain = TER_WATER;
    }
    atk_apply_ret(bvf, 2, 5, 5);
    EXPECT_EQ(hex(5, 5).unid, 2);
    EXPECT_EQ(art->cmove, 0);
    EXPECT_EQ(art->barrage, 1);
    EXPECT_EQ(bvf->g.curside, SIDE_US);
}

TEST_F(OrdersTest, DeathRemovesTheUnitInsteadOfRetreatingIt)
{
    // 16 against artillery 4/2: 1+1+0+0+2+1 = 5, table 7: 5 strength lost of 4.
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    tank->sp = 12;
    tank->ef = 7;
    Unit* art = add_unit(2, SIDE_SOV, UT_ARTILLERY, 5, 5);
    art->sp = 4;
    art->ef = 2;
    next_die(3);
    ASSERT_EQ(attack_unit(bvf, 5, 4), 1);
    EXPECT_EQ(art->id, -1);
    EXPECT_EQ(art->sp, 0);
    EXPECT_EQ(bvf->g.unl.dmax, 2);  // the entry stays, no hex names it
    for (int r = 0; r < 12; r++)
        for (int c = 0; c < 12; c++)
            EXPECT_NE(hex(r, c).unid, 2) << r << "," << c;
    EXPECT_EQ(tank->sp, 11);
    EXPECT_EQ(hex(5, 4).unid, 1);
}

struct BombardCase {
    int barrage, ef, moved;
    int sp_after, ef_after, barrage_after;
};

class Bombard : public OrdersTest, public ::testing::WithParamInterface<BombardCase> {};

TEST_P(Bombard, Effects)
{
    const BombardCase& k = GetParam();
    Unit* art = add_unit(1, SIDE_US, UT_ARTILLERY, 5, 2);
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
    inf->barrage = k.barrage;
    inf->ef = k.ef;
    if (k.moved)
        art->cmove = 2;
    // A person's order needs the mark; the computer's does not.
    EXPECT_EQ(atk_chk_bombard(bvf, 5, 2, 5, 5, 0), 0);
    EXPECT_EQ(inf->sp, 10);
    EXPECT_EQ(atk_chk_bombard(bvf, 5, 2, 5, 5, 1), 1);
    EXPECT_EQ(inf->sp, k.sp_after);
    EXPECT_EQ(inf->ef, k.ef_after);
    EXPECT_EQ(inf->barrage, k.barrage_after);
    EXPECT_EQ(art->cmove, 0);
    EXPECT_EQ(art->mode, MODE_FIRED);
}

INSTANTIATE_TEST_SUITE_P(Orders, Bombard,
                         ::testing::Values(BombardCase{0, 6, 0, 9, 5, 1},    // fresh attacker
                                           BombardCase{1, 6, 1, 10, 5, 2},   // it had moved
                                           BombardCase{2, 6, 0, 10, 5, 2},   // barraged twice
                                           BombardCase{0, 0, 0, 8, 0, 1}));  // no efficiency

TEST(OrdersSound, TogglesAlternateAndChargeOnlyInMultiUnitBattles)
{
    static BVF game{};
    BVF* bvf = &game;
    Unit tank{};
    tank.type = UT_TANK;
    Unit inf{};
    inf.type = UT_FOOTINF;
    const char* a = atk_sound_name(bvf, &tank, 0, ATK_SINGLE);
    const char* b = atk_sound_name(bvf, &tank, 0, ATK_SINGLE);
    EXPECT_STRNE(a, b);
    EXPECT_STREQ(atk_sound_name(bvf, &tank, 0, ATK_SINGLE), a);
    const char* i1 = atk_sound_name(bvf, &inf, 3, ATK_SINGLE);
    EXPECT_STRNE(i1, atk_sound_name(bvf, &inf, 3, ATK_SINGLE));
    EXPECT_TRUE(std::string(i1).starts_with("inffire"));
    EXPECT_STREQ(atk_sound_name(bvf, &inf, 7, ATK_ONE_OF_SEVERAL), "charge.wav");
    EXPECT_STRNE(atk_sound_name(bvf, &inf, 8, ATK_SINGLE), "charge.wav");
    EXPECT_STRNE(atk_sound_name(bvf, &inf, 6, ATK_ONE_OF_SEVERAL), "charge.wav");

    const char* m1 = move_sound_name(bvf, UT_ARTILLERY);
    EXPECT_TRUE(std::string(m1).starts_with("tkmove"));
    EXPECT_STRNE(m1, move_sound_name(bvf, UT_HQ));
    EXPECT_TRUE(std::string(move_sound_name(bvf, UT_PARA)).starts_with("infmove"));

    EXPECT_EQ(move_step_delay(11), 150);
    EXPECT_EQ(move_step_delay(10), 220);
    EXPECT_EQ(move_step_delay(6), 220);
    EXPECT_EQ(move_step_delay(5), 250);
}
