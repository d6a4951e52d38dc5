// The neighbour rule, the greedy walk, the step costs and the path search.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fixture.h"
#include "rules/astar.h"
#include "rules/neighbour.h"

namespace {

// ---- Neighbours and the greedy walk -------------------------------------------------

TEST(Neighbour, EvenOddColumnsAndEdges)
{
    RulesGame game(10, 10);
    struct Case {
        int r, c, dir, nr, nc;
    } cases[] = {
        // even column
        {5, 4, 1, 4, 4},
        {5, 4, 2, 4, 5},
        {5, 4, 3, 5, 5},
        {5, 4, 4, 6, 4},
        {5, 4, 5, 5, 3},
        {5, 4, 6, 4, 3},
        // odd column, half a hex lower
        {5, 5, 1, 4, 5},
        {5, 5, 2, 5, 6},
        {5, 5, 3, 6, 6},
        {5, 5, 4, 6, 5},
        {5, 5, 5, 6, 4},
        {5, 5, 6, 5, 4},
        // edges: row 0, column 0, the last row and column
        {0, 0, 1, -1, -1},
        {0, 0, 2, -1, -1},
        {0, 0, 3, 0, 1},
        {0, 0, 5, -1, -1},
        {0, 0, 6, -1, -1},
        {0, 1, 6, 0, 0},
        {9, 9, 3, -1, -1},
        {9, 9, 4, -1, -1},
        {9, 8, 3, 9, 9},
        {9, 9, 5, -1, -1},
        // no hex, no direction
        {-1, -1, 3, -1, -1},
        {5, 5, 0, -1, -1},
        {5, 5, 7, -1, -1},
    };
    for (const Case& k : cases) {
        int nr = 0, nc = 0;
        int ok = as_get_square(game.bvf, k.dir, k.r, k.c, &nr, &nc);
        EXPECT_EQ(nr, k.nr) << k.r << "," << k.c << " dir " << k.dir;
        EXPECT_EQ(nc, k.nc) << k.r << "," << k.c << " dir " << k.dir;
        EXPECT_EQ(ok, k.nr >= 0 ? 1 : 0);
    }
}

TEST(Greedy, Direction)
{
    struct Case {
        int r, c, tr, tc, dir;
    } cases[] = {
        {5, 5, 5, 5, 0}, {-1, 2, 3, 3, 0}, {2, 2, 3, -1, 0}, {5, 5, 2, 3, 6},
        {5, 5, 2, 8, 2}, {5, 5, 2, 5, 1},  {5, 5, 8, 3, 5},  {5, 5, 8, 8, 3},
        {5, 5, 8, 5, 4}, {5, 5, 5, 3, 6},  {5, 5, 5, 8, 2},  // same row, odd column
        {5, 4, 5, 2, 5}, {5, 4, 5, 7, 3},                    // same row, even column
    };
    for (const Case& k : cases)
        EXPECT_EQ(as_get_dir(k.r, k.c, k.tr, k.tc), k.dir)
            << k.r << "," << k.c << " to " << k.tr << "," << k.tc;
}

TEST(Greedy, HeuristicIsTheHexDistanceOnTheMap)
{
    RulesGame game(17, 22);
    BVF* bvf = game.bvf;
    for (int r = 0; r < 17; r++) {
        for (int c = 0; c < 22; c++) {
            std::vector<int> dist(17 * 22, -1);
            std::vector<std::pair<int, int>> q{{r, c}};
            dist[r * 22 + c] = 0;
            for (size_t i = 0; i < q.size(); i++) {
                for (int dir = 1; dir <= 6; dir++) {
                    int nr, nc;
                    if (as_get_square(bvf, dir, q[i].first, q[i].second, &nr, &nc) &&
                        dist[nr * 22 + nc] < 0) {
                        dist[nr * 22 + nc] = dist[q[i].first * 22 + q[i].second] + 1;
                        q.push_back({nr, nc});
                    }
                }
            }
            for (int tr = 0; tr < 17; tr++)
                for (int tc = 0; tc < 22; tc++) {
                    int h = as_get_heur(bvf, r, c, tr, tc);
                    ASSERT_EQ(h, dist[tr * 22 + tc]) << r << "," << c << " to " << tr << "," << tc;
                    ASSERT_EQ(h, walk_heur(bvf, r, c, tr, tc));
                }
        }
    }
    // A walk from off the map stops at once.
    EXPECT_EQ(as_get_heur(bvf, -1, -1, 3, 3), 0);
}

// ---- Step costs ---------------------------------------------------------------------

TEST(StepCost, TerrainAndSighting)
{
    struct Case {
        int terrain, rd, sgt, baseter, cost;
    } cases[] = {
        {TER_CLEAR, 0, 0, 0, 2},
        {TER_CITY, 0, 0, 0, 3},
        {TER_WATER, 0, 0, 0, -1},
        {TER_WATER, 1, 0, 0, 6},
        {TER_DESERT, 0, 0, 0, 3},
        {TER_FOREST, 0, 0, 0, 4},
        {TER_MOUNTAIN, 0, 0, 0, 4},
        {TER_VILLAGE, 0, 0, 0, 3},
        {TER_SWAMP, 0, 0, 0, 5},
        {TER_HILL, 0, 0, 0, 3},
        {TER_OIL, 0, 0, 0, 2},
        {TER_OIL, 0, 0, 3, 3},
        {TER_AIRFIELD, 0, 0, 0, 2},
        {TER_AIRFIELD, 0, 0, 3, 3},
        {TER_FARM, 0, 0, 0, 2},
        {12, 0, 0, 0, -1},
        {-1, 0, 0, 0, -1},
        // the sighting penalty (sgt + 1) / 2
        {TER_CLEAR, 0, 1, 0, 3},
        {TER_CLEAR, 0, 2, 0, 3},
        {TER_CLEAR, 0, 3, 0, 4},
        {TER_CLEAR, 0, 4, 0, 4},
        {TER_WATER, 1, 5, 0, 9},
        {TER_WATER, 0, 5, 0, -1},
    };
    for (const Case& k : cases) {
        RulesGame game(6, 6);
        game.bvf->g.scn.parms.baseter = k.baseter;
        game.hex(2, 3).terrain = int8_t(k.terrain);
        game.hex(2, 3).rd = int8_t(k.rd);
        game.hex(2, 3).sgt = k.sgt;
        as_init_zoc(game.bvf);
        EXPECT_EQ(as_get_move_c(game.bvf, 2, 2, 2, 2, 2, 3, 0), k.cost)
            << "terrain " << k.terrain << " rd " << k.rd << " sgt " << k.sgt;
        EXPECT_EQ(as_get_move_c(game.bvf, 2, 2, 2, 2, 2, 3, 1), 1);  // distance mode
    }
}

TEST(StepCost, RoadOnlyWhileBothHexesAreUnsighted)
{
    struct Case {
        int from_rd, to_rd, from_sgt, to_sgt, to_terrain, cost;
    } cases[] = {
        {1, 1, 0, 0, TER_FOREST, 1}, {1, 1, 0, 0, TER_WATER, 1},  // bridge from a road hex
        {0, 1, 0, 0, TER_WATER, 6},                               // bridge from off the road
        {1, 1, 0, 1, TER_FOREST, 5},  // sighted road hex: terrain and penalty
        {1, 1, 1, 0, TER_FOREST, 4},  // sighted from-hex: no road, no penalty of its own
        {1, 0, 0, 0, TER_FOREST, 4}, {0, 1, 0, 0, TER_FOREST, 4},
    };
    for (const Case& k : cases) {
        RulesGame game(6, 6);
        game.hex(2, 2).rd = int8_t(k.from_rd);
        game.hex(2, 2).sgt = k.from_sgt;
        game.hex(2, 3).rd = int8_t(k.to_rd);
        game.hex(2, 3).sgt = k.to_sgt;
        game.hex(2, 3).terrain = int8_t(k.to_terrain);
        as_init_zoc(game.bvf);
        EXPECT_EQ(as_get_move_c(game.bvf, 2, 2, 2, 2, 2, 3, 0), k.cost);
    }
}

TEST(StepCost, UnitsAndZonesOfControl)
{
    // Columns 0..9, rows 0..9. A Soviet unit at (5, 5) puts (5, 5) and its six neighbours
    // (4,5) (5,6) (6,6) (6,5) (6,4) (5,4) in its zone; the US is on the move.
    RulesGame game(10, 10);
    game.add_unit(1, SIDE_SOV, UT_TANK, 5, 5);
    game.add_unit(2, SIDE_US, UT_TANK, 2, 2);
    game.add_unit(3, SIDE_US, UT_TANK, 2, 3);   // friendly
    game.add_unit(4, SIDE_SOV, UT_TANK, 2, 1);  // enemy outside any other zone test
    game.hex(8, 8).unid = 77;                   // names no unit
    BVF* bvf = game.bvf;
    as_init_zoc(bvf);
    EXPECT_EQ(game.hex(5, 5).zoc, 1);
    EXPECT_EQ(game.hex(6, 4).zoc, 1);
    EXPECT_EQ(game.hex(4, 4).zoc, 0);
    EXPECT_EQ(game.hex(8, 8).zoc, 0);

    struct Case {
        int sr, sc, fr, fc, tr, tc, cost;
        const char* what;
    } cases[] = {
        {4, 4, 4, 4, 4, 5, 2, "entering a zone"},
        {4, 5, 4, 5, 3, 5, 2, "leaving a zone from the start hex"},
        {3, 5, 4, 5, 3, 5, -1, "leaving a zone entered on the way"},
        {4, 5, 4, 5, 5, 6, -1, "zone to zone from the start hex"},
        {4, 5, 4, 5, 5, 5, -1, "into the enemy"},
        {2, 2, 2, 2, 2, 3, 2, "through a friendly unit"},
        {2, 2, 2, 2, 2, 1, -1, "onto an enemy unit"},
        {8, 7, 8, 7, 8, 8, -1, "onto a unit missing from the list"},
        {-1, 0, 2, 2, -1, 3, -1, "off the map"},
        {2, 2, 2, 2, 10, 3, -1, "beyond the last row"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(as_get_move_c(bvf, k.sr, k.sc, k.fr, k.fc, k.tr, k.tc, 0), k.cost) << k.what;
    // Distance mode ignores units and zones.
    EXPECT_EQ(as_get_move_c(bvf, 4, 5, 4, 5, 5, 5, 1), 1);
    EXPECT_EQ(as_get_move_c(bvf, 2, 2, 2, 2, 2, 1, 1), 1);

    // Zones are those of the side not on the move.
    bvf->g.curside = SIDE_SOV;
    as_init_zoc(bvf);
    EXPECT_EQ(game.hex(5, 5).zoc, 0);
    EXPECT_EQ(game.hex(2, 2).zoc, 1);
    EXPECT_EQ(game.hex(1, 3).zoc, 1);
}

// ---- Path search --------------------------------------------------------------------

TEST(FindPath, DistanceModeAtTheLimitAndStartIsEnd)
{
    RulesGame game(20, 20);
    BVF* bvf = game.bvf;
    game.set_terrain(TER_WATER);  // impassable, but not in distance mode
    game.add_unit(1, SIDE_SOV, UT_TANK, 7, 10);
    PathRec p{};
    EXPECT_EQ(as_find_path(bvf, 10, 10, 7, 10, &p, 3, 1, 0), 1);
    EXPECT_EQ(p.dmax, 4);
    EXPECT_EQ(p.pos[0].r, 10);
    EXPECT_EQ(p.pos[3].r, 7);
    EXPECT_EQ(p.pos[4].r, -1);
    EXPECT_EQ(p.pos[4].c, -1);
    p.dmax = 42;
    EXPECT_EQ(as_find_path(bvf, 10, 10, 6, 10, &p, 3, 1, 0), 0);
    EXPECT_EQ(p.pos[0].r, -1);
    EXPECT_EQ(p.pos[0].c, -1);
    EXPECT_EQ(p.dmax, 42);  // left as it was

    EXPECT_EQ(as_find_path(bvf, 4, 4, 4, 4, &p, 0, 0, 0), 1);
    EXPECT_EQ(p.dmax, 1);
    EXPECT_EQ(p.pos[0].r, 4);
    EXPECT_EQ(p.pos[1].r, -1);

    EXPECT_EQ(co_hex_dist(bvf, 10, 10, 7, 10), 3);
    EXPECT_EQ(co_hex_dist(bvf, 0, 0, 0, 19), 19);
    EXPECT_EQ(co_hex_dist(bvf, 3, 3, 3, 3), 0);
    EXPECT_EQ(co_hex_dist(bvf, 0, 0, 20, 0), -1);  // off the map
}

TEST(FindPath, HexDistanceAgreesWithTheSearchUpToItsLimit)
{
    RulesGame game(40, 40);
    BVF* bvf = game.bvf;
    PathRec p{};
    for (int r = 0; r < 40; r += 3)
        for (int c = 0; c < 40; c += 1) {
            int d = co_hex_dist(bvf, 5, 6, r, c);
            int found = as_find_path(bvf, 5, 6, r, c, &p, 30, 1, 0);
            ASSERT_EQ(d, found ? p.dmax - 1 : -1) << r << "," << c;
            ASSERT_EQ(d >= 0, bfs_dist(bvf, 5, 6, r, c) <= 30);
        }
}

TEST(FindPath, PathsLongerThanARecordAreRefused)
{
    RulesGame game(80, 80);
    BVF* bvf = game.bvf;
    PathRec p{};
    // Row 0 to row 98 is out of the board; go along the board instead: (0, 0) to (79, 38)
    // is 79 + 19 = 98 steps in this layout; (79, 40) is 99.
    ASSERT_EQ(as_get_heur(bvf, 0, 0, 79, 38), 98);
    ASSERT_EQ(as_get_heur(bvf, 0, 0, 79, 40), 99);
    EXPECT_EQ(as_find_path(bvf, 0, 0, 79, 38, &p, 99, 1, 0), 1);
    EXPECT_EQ(p.dmax, 99);
    EXPECT_EQ(p.pos[99].r, -1);
    EXPECT_EQ(as_find_path(bvf, 0, 0, 79, 40, &p, 99, 1, 0), 0);
    EXPECT_EQ(p.pos[0].r, -1);
}

TEST(FindPath, MovementRules)
{
    RulesGame game(12, 12);
    BVF* bvf = game.bvf;
    game.add_unit(1, SIDE_US, UT_TANK, 6, 2);
    game.add_unit(2, SIDE_SOV, UT_TANK, 6, 6);
    game.add_unit(3, SIDE_US, UT_TANK, 6, 3);  // friendly, in the way
    PathRec p{};
    // An enemy hex is never the end of a move.
    EXPECT_EQ(as_find_path(bvf, 6, 2, 6, 6, &p, 20, 0, 0), 0);
    // A friendly hex is crossed: (6,2) -> (6,3) -> (6,4) costs 2 + 2.
    ASSERT_EQ(as_find_path(bvf, 6, 2, 6, 4, &p, 4, 0, 0), 1);
    EXPECT_EQ(p.dmax, 3);
    EXPECT_EQ(p.pos[1].r, 6);
    EXPECT_EQ(p.pos[1].c, 3);
    // A path ends where it enters a zone: (6, 8) lies beyond the enemy's zone and is
    // reached only around it, six steps straight being more than the ground allows.
    ASSERT_EQ(as_find_path(bvf, 6, 2, 6, 5, &p, 6, 0, 0), 1);  // (6,5) is in the zone
    EXPECT_EQ(as_find_path(bvf, 6, 2, 6, 8, &p, 12, 0, 0), 0);
    ASSERT_EQ(as_find_path(bvf, 6, 2, 6, 8, &p, 20, 0, 0), 1);
    EXPECT_GT(p.dmax, 7);
    for (int i = 1; i < p.dmax - 1; i++)
        EXPECT_EQ(game.hex(p.pos[i].r, p.pos[i].c).zoc, 0) << "crosses a zone at " << i;
    // Water blocks unless bridged.
    for (int r = 0; r < 12; r++)
        game.hex(r, 9).terrain = TER_WATER;
    EXPECT_EQ(as_find_path(bvf, 2, 8, 2, 10, &p, 20, 0, 0), 0);
    game.hex(2, 9).rd = 1;
    EXPECT_EQ(as_find_path(bvf, 2, 8, 2, 10, &p, 20, 0, 0), 1);
}

// ---- The search on plain linked open and closed lists -------------------------------

TEST(FindPath, SamePathsAsTheListSearchOnRandomBoards)
{
    std::mt19937 rng(20261218);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    int found = 0, ties_seen = 0;
    for (int round = 0; round < 1200; round++) {
        int rows = 6 + pick(16), cols = 6 + pick(20);
        RulesGame game(rows, cols);
        BVF* bvf = game.bvf;
        bvf->g.scn.parms.baseter = pick(4) == 0 ? 3 : 0;
        // Mostly uniform ground makes many paths of equal cost, which is where the order
        // of the lists shows.
        bool plain = pick(2) == 0;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++) {
                BoardHex& h = game.hex(r, c);
                h.terrain = int8_t(plain ? (pick(8) == 0 ? pick(12) : TER_CLEAR)
                                         : (pick(30) == 0 ? 12 : pick(12)));
                h.rd = int8_t(pick(4) == 0);
                h.sgt = pick(3) == 0 ? 1 + pick(4) : 0;
            }
        int nunits = pick(12);
        for (int i = 0; i < nunits; i++)
            game.add_unit(i + 1, pick(2) ? SIDE_US : SIDE_SOV, 1 + pick(7), pick(rows), pick(cols));
        if (pick(5) == 0)
            game.hex(pick(rows), pick(cols)).unid = 333;  // a unit missing from the list
        bvf->g.curside = pick(2) ? SIDE_US : SIDE_SOV;
        for (int q = 0; q < 8; q++) {
            int sr = pick(rows), sc = pick(cols), er = pick(rows), ec = pick(cols);
            int dflg = pick(5) == 0;
            int limit = pick(16);
            PathRec want{}, got{};
            int rw = ref_find_path(bvf, sr, sc, er, ec, &want, limit, dflg);
            int rg = as_find_path(bvf, sr, sc, er, ec, &got, limit, dflg, 0);
            ASSERT_EQ(rg, rw) << "round " << round << " query " << q;
            if (rw == 1) {
                found++;
                ASSERT_EQ(got.dmax, want.dmax) << "round " << round << " query " << q;
                for (int i = 0; i <= want.dmax; i++) {
                    ASSERT_EQ(got.pos[i].r, want.pos[i].r) << "round " << round << " pos " << i;
                    ASSERT_EQ(got.pos[i].c, want.pos[i].c) << "round " << round << " pos " << i;
                }
                if (want.dmax > 2 && as_get_dir(sr, sc, er, ec) != 0)
                    ties_seen++;
            } else {
                ASSERT_EQ(got.pos[0].r, -1);
            }
        }
    }
    // The comparison is only worth something when many searches succeed.
    EXPECT_GT(found, 2000);
    EXPECT_GT(ties_seen, 1000);
}

}  // namespace
