// Sighting distances and counts, and the influence field.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "rules/astar.h"
#include "rules/sight.h"

namespace {

TEST(Sight, RangeByTerrain)
{
    struct Case {
        int terrain, plain, desert;
    } cases[] = {
        {TER_CLEAR, 5, 5},  {TER_CITY, 2, 2},     {TER_WATER, 5, 5},    {TER_DESERT, 3, 3},
        {TER_FOREST, 2, 2}, {TER_MOUNTAIN, 2, 2}, {TER_VILLAGE, 3, 3},  {TER_SWAMP, 3, 3},
        {TER_HILL, 3, 3},   {TER_OIL, 5, 3},      {TER_AIRFIELD, 5, 3}, {TER_FARM, 4, 4},
        {12, 5, 5},         {-3, 5, 5},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(cos_sight_range(0, k.terrain), k.plain) << k.terrain;
        EXPECT_EQ(cos_sight_range(3, k.terrain), k.desert) << k.terrain;
    }
}

// A hex of the given terrain at (10, 10) and one Soviet unit `dist` hexes straight up.
int sighted_by_one(int terrain, int baseter, int dist)
{
    RulesGame game(24, 24);
    game.bvf->g.scn.parms.baseter = baseter;
    game.hex(10, 10).terrain = int8_t(terrain);
    game.add_unit(1, SIDE_SOV, UT_TANK, 10 - dist, 10);
    return cos_sgt_hex(game.bvf, 10, 10, SIDE_SOV, nullptr);
}

TEST(Sight, HexSightedUpToItsDistance)
{
    struct Case {
        int terrain, baseter, dist, count;
    } cases[] = {
        {TER_FOREST, 0, 2, 1}, {TER_FOREST, 0, 3, 0}, {TER_CLEAR, 0, 5, 1},
        {TER_CLEAR, 0, 6, 0},  {TER_FARM, 0, 4, 1},   {TER_FARM, 0, 5, 0},
        {TER_OIL, 0, 5, 1},    {TER_OIL, 3, 4, 0},    {TER_AIRFIELD, 3, 3, 1},
        {TER_HILL, 0, 3, 1},   {TER_HILL, 0, 4, 0},   {TER_CLEAR, 0, 0, 0},  // on the hex itself
    };
    for (const Case& k : cases)
        EXPECT_EQ(sighted_by_one(k.terrain, k.baseter, k.dist), k.count)
            << "terrain " << k.terrain << " baseter " << k.baseter << " distance " << k.dist;
}

TEST(Sight, CountsUnitsOfTheSideOnly)
{
    RulesGame game(12, 12);
    game.add_unit(1, SIDE_SOV, UT_TANK, 5, 5);  // on the hex: never counted
    game.add_unit(2, SIDE_SOV, UT_TANK, 4, 5);
    game.add_unit(3, SIDE_SOV, UT_HQ, 7, 6);
    game.add_unit(4, SIDE_US, UT_TANK, 6, 5);
    game.hex(5, 7).unid = 99;  // names no unit
    EXPECT_EQ(cos_sgt_hex(game.bvf, 5, 5, SIDE_SOV, nullptr), 2);
    EXPECT_EQ(cos_sgt_hex(game.bvf, 5, 5, SIDE_US, nullptr), 1);
    // The board count is for the side not on the move.
    game.bvf->g.curside = SIDE_US;
    cos_sgt_brd(game.bvf);
    EXPECT_EQ(game.hex(5, 5).sgt, 2);
    game.bvf->g.curside = SIDE_SOV;
    cos_sgt_brd(game.bvf);
    EXPECT_EQ(game.hex(5, 5).sgt, 1);
}

TEST(Sight, BoardCountEqualsTheHexCountEverywhere)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 40; round++) {
        int rows = 5 + pick(30), cols = 5 + pick(40);
        RulesGame game(rows, cols);
        BVF* bvf = game.bvf;
        bvf->g.scn.parms.baseter = pick(2) ? 3 : 0;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                game.hex(r, c).terrain = int8_t(pick(13));
        int n = pick(60);
        for (int i = 0; i < n; i++) {
            int r = pick(rows), c = pick(cols);
            if (game.hex(r, c).unid == 0)
                game.add_unit(i + 1, pick(2) ? SIDE_US : SIDE_SOV, UT_TANK, r, c);
        }
        bvf->g.curside = pick(2) ? SIDE_US : SIDE_SOV;
        char enemy = bvf->g.curside == SIDE_US ? SIDE_SOV : SIDE_US;
        cos_sgt_brd(bvf);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                ASSERT_EQ(game.hex(r, c).sgt, cos_sgt_hex(bvf, r, c, enemy, nullptr))
                    << "round " << round << " hex " << r << "," << c;
    }
}

TEST(Influence, ReachAndSingleCounting)
{
    RulesGame game(30, 30);
    BVF* bvf = game.bvf;
    bvf->g.curside = SIDE_US;
    game.add_unit(1, SIDE_SOV, UT_TANK, 15, 15);
    game.hex(15, 15).obj = SIDE_SOV;           // objective and enemy on one hex: one source
    game.add_unit(2, SIDE_US, UT_TANK, 2, 2);  // own units spread nothing
    game.hex(25, 25).obj = SIDE_US;            // nor do objectives already held
    cos_en_infl(bvf, 5);
    for (int r = 0; r < 30; r++)
        for (int c = 0; c < 30; c++) {
            int d = co_hex_dist(bvf, 15, 15, r, c);
            int want = (d >= 1 && d <= 5) ? 5 - d + 1 : 0;
            ASSERT_EQ(game.hex(r, c).infl, want) << r << "," << c;
        }

    // Objectives to take spread in cos_en_infl, not in the retreat field; sources add up.
    game.hex(14, 17).obj = 'a';
    cos_en_infl(bvf, 20);
    EXPECT_EQ(game.hex(15, 16).infl, 20 + 20);  // next to both
    EXPECT_EQ(game.hex(15, 15).infl, 19);       // only from the objective, 2 away
    cos_ret_infl(bvf, 5);
    EXPECT_EQ(game.hex(15, 16).infl, 5);
    EXPECT_EQ(game.hex(14, 17).infl, 4);
    EXPECT_EQ(game.hex(15, 15).infl, 0);

    // Reach is bounded by the ring tables.
    cos_en_infl(bvf, 40);
    EXPECT_EQ(game.hex(15, 16).infl, 40 + 40);
    EXPECT_EQ(game.hex(15, 15 + 14).infl, 40 - 14 + 1 + 40 - 12 + 1);
}

}  // namespace
