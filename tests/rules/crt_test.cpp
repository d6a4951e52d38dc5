// Battle and bombardment arithmetic on a small clear board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rules/crt.h"
#include "support/support.h"

namespace {

// Each instance is one battle with its own board, so a test that loops over dice or cases builds a
// new Battle every time and no loss, spent movement or barrage carries over.
struct Battle {
    std::unique_ptr<BVF> bvf{new BVF()};

    Battle()
    {
        Board& b = bvf->g.brd;
        b.dmax = 10;
        b.omax = 10;
        bvf->g.curside = SIDE_US;
        bvf->g.scn.parms.baseter = TER_CLEAR;
    }

    // Strength and efficiency come from the caller because they feed the sums under test. Range is
    // fixed at 1; a test that needs barrage, movement or terrain sets it afterwards on the
    // returned unit or on the hex.
    Unit* place(int r, int c, int id, char side, int type, int sp, int ef)
    {
        Unit& u = ts_add_unit(bvf.get(), id, side, type, r, c);
        u.sp = sp;
        u.ef = ef;
        u.range = 1;
        return &u;
    }
};

// The numbers form a chain: 17 against 9 is a lead of 8, and (8 + 4) / 2 gives shift 6. That table
// costs the defender 4 strength and 2 efficiency and the attacker 2 strength; of the values
// checked, only the retreat varies with the die.
TEST(Combat, WorkedBattleInForest)
{
    for (int die = 0; die < 4; die++) {
        Battle t;
        Unit* tank = t.place(2, 2, 1, SIDE_US, UT_TANK, 12, 7);
        // Three hexes from the tank, so within the distance of 4 up to which crt_hq_mod gives 4.
        // The Soviet side has no headquarters, which leaves dhqmod at 0.
        t.place(5, 2, 2, SIDE_US, UT_HQ, 10, 5);
        Unit* inf = t.place(2, 3, 3, SIDE_SOV, UT_FOOTINF, 8, 5);
        t.bvf->g.brd.hex[2][3].terrain = TER_FOREST;
        AtkItem a{2, 2, tank}, d{2, 3, inf};
        CombatRec cr;
        // Seeding comes directly before the battle because the next draw has to yield this die; a
        // draw in between would use it up.
        ts_seed_for_die(die);
        crt_do_combat(t.bvf.get(), &cr, &a, &d, 2, 1);
        EXPECT_EQ(cr.atkfac, 17);
        EXPECT_EQ(cr.deffac, 9);
        EXPECT_EQ(cr.ahqmod, 4);
        EXPECT_EQ(cr.dhqmod, 0);
        EXPECT_EQ(cr.atvtshift, 2);
        EXPECT_EQ(cr.dtershift, 2);
        EXPECT_EQ(cr.shift, 6);
        EXPECT_EQ(cr.defstr, 4);
        EXPECT_EQ(cr.defeff, 2);
        EXPECT_EQ(cr.atkstr, 2);
        EXPECT_EQ(cr.atkeff, 0);
        EXPECT_EQ(cr.defpts, 4);
        EXPECT_EQ(cr.defmode, MODE_READY);
        const int retreat[4] = {0, 2, 3, 3};
        EXPECT_EQ(cr.rethex, retreat[die]) << "die " << die;
        char w1[16], w2[16];
        atk_table_string(cr.shift, w1, w2);
        EXPECT_STREQ(w1, "Moderate");
        EXPECT_STREQ(w2, "Victory");
    }
}

TEST(Combat, BridgeAttackAddsTwoToTheDefence)
{
    Battle t;
    Unit* tank = t.place(2, 2, 1, SIDE_US, UT_TANK, 12, 7);
    Unit* inf = t.place(2, 3, 3, SIDE_SOV, UT_FOOTINF, 8, 5);
    // Water with a road is the bridge, and the attacker stands on it. The forest's own 2 plus 2
    // for the bridge make the expected 4.
    t.bvf->g.brd.hex[2][2].terrain = TER_WATER;
    t.bvf->g.brd.hex[2][2].rd = 1;
    t.bvf->g.brd.hex[2][3].terrain = TER_FOREST;
    AtkItem a{2, 2, tank}, d{2, 3, inf};
    CombatRec cr;
    crt_do_combat(t.bvf.get(), &cr, &a, &d, 0, 0);
    EXPECT_EQ(cr.dtershift, 4);
}

TEST(Combat, TableExtremesAndExcess)
{
    // The shift is (attack - defence + 4) / 2 held within 0 to 8, and a lead beyond 12 comes back
    // halved as excess. 30 against 0 gives (30 - 12) / 2 = 9; a lead of 13 still rounds down to 0,
    // and 14 gives 1.
    struct Case {
        int atk, def, shift, excess;
    } cases[] = {{0, 20, 0, 0}, {30, 0, 8, 9}, {9, 9, 2, 0}, {13, 9, 4, 0},
                 {20, 8, 8, 0}, {21, 8, 8, 0}, {22, 8, 8, 1}};
    for (const Case& k : cases) {
        int shift, rethex, excess;
        crt_com_table(k.atk, k.def, MODE_READY, &shift, &rethex, &excess);
        EXPECT_EQ(shift, k.shift) << k.atk << " vs " << k.def;
        EXPECT_EQ(excess, k.excess) << k.atk << " vs " << k.def;
        // No die is seeded here, so only the set of possible retreats can be checked; a retreat of
        // 1 does not occur.
        EXPECT_TRUE(rethex == 0 || rethex == 2 || rethex == 3);
    }
}

TEST(Combat, RetreatTableByShiftAndDie)
{
    // Rows: shift 3..8; columns: die 0..3.
    const int table[6][4] = {{0, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 2, 3},
                             {0, 2, 3, 3}, {2, 3, 3, 3}, {3, 3, 3, 3}};
    for (int s = 3; s <= 8; s++) {
        for (int die = 0; die < 4; die++) {
            ts_seed_for_die(die);
            int shift, rethex, excess;
            // atkfac - deffac = 2 * shift - 4 gives exactly that table.
            crt_com_table(2 * s - 4 + 10, 10, MODE_READY, &shift, &rethex, &excess);
            EXPECT_EQ(shift, s);
            EXPECT_EQ(rethex, table[s - 3][die]) << "shift " << s << " die " << die;
        }
    }
}

// Efficiency a unit lacks is charged one for one as strength. The first defender owes 4 strength
// and 2 efficiency but has only 1 efficiency, so it loses that 1 and 4 + 1 = 5 strength.
TEST(Combat, MissingEfficiencyIsPaidInStrength)
{
    {
        Battle t;
        Unit* tank = t.place(2, 2, 1, SIDE_US, UT_TANK, 12, 7);
        Unit* inf = t.place(2, 3, 3, SIDE_SOV, UT_FOOTINF, 8, 1);
        AtkItem a{2, 2, tank}, d{2, 3, inf};
        CombatRec cr;
        crt_do_combat(t.bvf.get(), &cr, &a, &d, 2, 0);
        ASSERT_EQ(cr.shift, 6);  // a table that costs the defender 4 strength and 2 efficiency
        EXPECT_EQ(cr.defeff, 1);
        EXPECT_EQ(cr.defstr, 5);
    }
    {
        // Infantry 1+0+0+3+0+0-2 = 2 against a tank in a city 3+3+0+0+2+0+0+3 = 11: table 0,
        // 5 strength and 2 efficiency, of which the attacker has only 1.
        Battle t;
        Unit* inf = t.place(2, 2, 1, SIDE_US, UT_FOOTINF, 4, 1);
        Unit* tank = t.place(2, 3, 3, SIDE_SOV, UT_TANK, 12, 7);
        t.bvf->g.brd.hex[2][3].terrain = TER_CITY;
        AtkItem a{2, 2, inf}, d{2, 3, tank};
        CombatRec cr;
        crt_do_combat(t.bvf.get(), &cr, &a, &d, 0, 0);
        EXPECT_EQ(cr.atkfac, 2);
        EXPECT_EQ(cr.deffac, 11);
        ASSERT_EQ(cr.shift, 0);
        EXPECT_EQ(cr.atkeff, 1);
        // 5 from the table plus 1 for the missing efficiency. The infantry was placed with only 4
        // strength, so the record holds the full loss and is not capped at what the unit has.
        EXPECT_EQ(cr.atkstr, 6);
        EXPECT_EQ(cr.defstr + cr.defeff, 0);
    }
}

// At shift 8 the retreat table gives 3 for all four dice, so the 0 expected here comes from the
// garrison's exemption. A barrage of 2 takes 2 * 4 = 8 from the defence factor and brings the
// defence points, 4 for an unbombarded unit, down to 0.
TEST(Combat, GarrisonNeverRetreatsAndBarrageTwoCostsDefencePoints)
{
    for (int die = 0; die < 4; die++) {
        Battle t;
        Unit* tank = t.place(2, 2, 1, SIDE_US, UT_TANK, 12, 7);
        Unit* gar = t.place(2, 3, 3, SIDE_SOV, UT_GARRISON, 2, 0);
        gar->barrage = 2;
        AtkItem a{2, 2, tank}, d{2, 3, gar};
        CombatRec cr;
        ts_seed_for_die(die);
        crt_do_combat(t.bvf.get(), &cr, &a, &d, 3, 0);
        EXPECT_EQ(cr.shift, 8);
        EXPECT_EQ(cr.rethex, 0);
        EXPECT_EQ(cr.dbarrage, -8);
        EXPECT_EQ(cr.defpts, 0);
    }
}

// Oil takes its term from the base terrain given as the first argument: 1 in desert, 0 in clear. A
// terrain code outside the known ones adds nothing.
TEST(Combat, TerrainTermsFollowTheBaseTerrain)
{
    EXPECT_EQ(crt_ter_shift(TER_DESERT, TER_OIL), 1);
    EXPECT_EQ(crt_ter_shift(TER_CLEAR, TER_OIL), 0);
    EXPECT_EQ(crt_ter_shift(TER_DESERT, TER_AIRFIELD), 1);
    EXPECT_EQ(crt_ter_shift(TER_CLEAR, TER_CITY), 3);
    EXPECT_EQ(crt_ter_shift(TER_CLEAR, 42), 0);
}

// The arguments are the attacker's side, its type and the defender's type. The side matters:
// artillery against a garrison is -4 for the US and -5 for the Soviets.
TEST(Combat, TypeVersusTypeTables)
{
    EXPECT_EQ(crt_tvt_shift(SIDE_US, UT_TANK, UT_HQ), 6);
    EXPECT_EQ(crt_tvt_shift(SIDE_SOV, UT_TANK, UT_TANK), -1);
    EXPECT_EQ(crt_tvt_shift(SIDE_SOV, UT_FOOTINF, UT_PARA), -3);
    EXPECT_EQ(crt_tvt_shift(SIDE_US, UT_ARTILLERY, UT_GARRISON), -4);
    EXPECT_EQ(crt_tvt_shift(SIDE_SOV, UT_ARTILLERY, UT_GARRISON), -5);
    // Unknown codes fight as support on both ends.
    EXPECT_EQ(crt_tvt_shift(SIDE_US, 42, UT_TANK), -7);
    EXPECT_EQ(crt_tvt_shift(SIDE_US, UT_APC, 0), 4);
}

// The distances sit on both edges of each step, so moving a limit by one hex fails the test.
TEST(Combat, HqTermByDistance)
{
    const int dist[] = {0, 4, 5, 9, 10, 99};
    const int term[] = {4, 4, 2, 2, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(crt_hq_mod(dist[i]), term[i]);
}

TEST(Combat, Bombardment)
{
    struct Case {
        int def_ef, def_barrage, atk_moved;
        int defstr, defeff, defpts;
    } cases[] = {
        {5, 0, 0, 1, 1, 4},  // fresh gun, fresh target: one of each
        {5, 0, 1, 0, 1, 4},  // the gun has moved: no strength loss
        {0, 0, 0, 2, 0, 4},  // no efficiency left: paid in strength
        {5, 2, 0, 0, 1, 0},  // already bombarded twice
    };
    for (const Case& k : cases) {
        Battle t;
        // The gun keeps range 1 from place() although its target is four columns away, so the
        // expected results do not rest on a range check.
        Unit* art = t.place(2, 2, 1, SIDE_US, UT_ARTILLERY, 10, 6);
        art->smove = 4;
        // Having cmove below smove is what marks the gun as moved. That spares the target the
        // strength loss but leaves the attack factor at 7.
        art->cmove = k.atk_moved ? 2 : 4;
        Unit* inf = t.place(2, 6, 3, SIDE_SOV, UT_FOOTINF, 8, k.def_ef);
        inf->barrage = k.def_barrage;
        // The board's sighted-by counts are the sighting terms: the target's hex for the
        // gun, the gun's hex for the target.
        t.bvf->g.brd.hex[2][6].sgt = 3;
        t.bvf->g.brd.hex[2][2].sgt = 1;
        AtkItem a{2, 2, art}, d{2, 6, inf};
        CombatRec cr;
        crt_bombard(t.bvf.get(), &cr, &a, &d);
        EXPECT_EQ(cr.asight, 3);
        EXPECT_EQ(cr.dsight, 1);
        // Artillery 2+3+0+3+0+3-4 = 7; infantry 2+ef/2+0+0+2+1-4*barrage+0.
        EXPECT_EQ(cr.atkfac, 7);
        // Efficiency is halved in whole numbers: 5 gives 2 + 2 + 3 = 7. With two barrages the sum
        // is 7 - 8 = -1, which is raised to 0.
        EXPECT_EQ(cr.deffac, std::max(0, 2 + k.def_ef / 2 + 3 - 4 * k.def_barrage));
        EXPECT_EQ(cr.bombard, 1);
        EXPECT_EQ(cr.shift, 0);
        EXPECT_EQ(cr.rethex, 0);
        EXPECT_EQ(cr.defstr, k.defstr);
        EXPECT_EQ(cr.defeff, k.defeff);
        EXPECT_EQ(cr.defpts, k.defpts);
        EXPECT_EQ(cr.atkstr, 0);
        // Firing uses up all movement, whether the gun began with 4 or 2.
        EXPECT_EQ(art->cmove, 0);
    }
}

TEST(Combat, TableNames)
{
    // The cases straddle both ends of the named range: -2 and 9 still have names, while -3 and 10
    // fall back to the "Unknown" "Result" pair.
    struct Case {
        int shift;
        const char *a, *b;
    } cases[] = {{-3, "Unknown", "Result"},    {-2, "Disaster", "!!!"},
                 {0, "Disaster", "!!!"},       {2, "Crushing", "Defeat"},
                 {5, "No Clear", "Victor"},    {8, "Crushing", "Victory"},
                 {9, "Impossible", "Victory"}, {10, "Unknown", "Result"}};
    for (const Case& k : cases) {
        char w1[16], w2[16];
        atk_table_string(k.shift, w1, w2);
        EXPECT_STREQ(w1, k.a);
        EXPECT_STREQ(w2, k.b);
    }
    atk_table_string(3, nullptr, nullptr);  // traced, no crash
}

}  // namespace
