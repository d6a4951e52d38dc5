// The zones of control laid once for a scope in which the board stands still give the
// very paths of searches that lay them afresh each time, on random boards.
#include "opponent_fixture.h"

#include <cstring>
#include <random>

#include "rules/astar.h"
#include "rules/paths.h"
#include "rules/sight.h"

namespace {

// Runs one seeded batch of path queries twice on each board, first with every search on its own
// and then inside an AsZocHold scope, and compares return codes, paths and costs. Two smaller
// tests read the zoc marks on the hexes directly: after the side changes within a scope, and after
// a scope has closed and a unit has been shifted. The marks depend on curside and on where the
// units stand, so each test sets both before it searches or lays zones.
class HoldTest : public OpponentTest {
protected:
    void random_board(std::mt19937& rng)
    {
        board(20, 24);
        // Clear ground is listed twice, so it turns up on about a quarter of the hexes and the
        // others on an eighth each.
        const int terrains[] = {TER_CLEAR, TER_CLEAR, TER_FOREST, TER_WATER,
                                TER_HILL,  TER_CITY,  TER_SWAMP,  TER_FARM};
        for (int r = 0; r < 20; r++)
            for (int c = 0; c < 24; c++) {
                hex(r, c).terrain = int8_t(terrains[rng() % 8]);
                hex(r, c).rd = rng() % 4 == 0;
            }
        int id = 1;
        for (int n = 0; n < 40; n++) {
            int r = int(rng() % 20), c = int(rng() % 24);
            // A drawn hex that is taken is skipped, not drawn again, so a board may hold fewer
            // than 40 units; ids still run without gaps.
            if (hex(r, c).unid)
                continue;
            add_unit(id++, rng() % 2 ? SIDE_US : SIDE_SOV, UT_TANK, r, c);
        }
        // Sight comes last because it depends on the terrain and units just placed.
        cos_sgt_brd(bvf);
    }
};

// Comparing the lengths first keeps the loop inside the used part of both records. The stored
// costs are left to the caller.
bool same_path(const PathRec& a, const PathRec& b)
{
    if (a.dmax != b.dmax)
        return false;
    for (int i = 0; i < a.dmax; i++)
        if (a.pos[i].r != b.pos[i].r || a.pos[i].c != b.pos[i].c)
            return false;
    return true;
}

TEST_F(HoldTest, HeldZonesGiveTheSamePathsAsFreshOnes)
{
    std::mt19937 rng(7);
    int found = 0;
    for (int board_no = 0; board_no < 6; board_no++) {
        random_board(rng);
        bvf->g.curside = board_no % 2 ? SIDE_SOV : SIDE_US;
        struct Query {
            int sr, sc, er, ec, limit;
        };
        std::vector<Query> qs;
        // Draws a value within 5 of v and clamps it to 0..n-1: with v 2 a draw of 0 gives -3,
        // which becomes 0.
        auto near = [&](int v, int n) {
            int x = v + int(rng() % 11) - 5;
            return x < 0 ? 0 : x >= n ? n - 1 : x;
        };
        for (int i = 0; i < 300; i++) {
            int sr = int(rng() % 20), sc = int(rng() % 24);
            // The braces evaluate from left to right, so the draws keep one order for the seed.
            // Limits run from 4 to 15.
            qs.push_back(Query{sr, sc, near(sr, 20), near(sc, 24), int(4 + rng() % 12)});
        }
        std::vector<PathRec> fresh(qs.size()), held(qs.size());
        std::vector<int> rc_fresh(qs.size()), rc_held(qs.size());
        // These searches must all finish before the hold below is made, or they would no longer be
        // fresh.
        for (size_t i = 0; i < qs.size(); i++) {
            const Query& q = qs[i];
            rc_fresh[i] = as_find_path(bvf, q.sr, q.sc, q.er, q.ec, &fresh[i], q.limit, 0, 0);
        }
        {
            AsZocHold hold(bvf);
            for (size_t i = 0; i < qs.size(); i++) {
                const Query& q = qs[i];
                rc_held[i] = as_find_path(bvf, q.sr, q.sc, q.er, q.ec, &held[i], q.limit, 0, 0);
                // What other work in the scope does between searches.
                if (i % 50 == 0)
                    co_hex_dist(bvf, q.sr, q.sc, q.er, q.ec);
            }
        }
        for (size_t i = 0; i < qs.size(); i++) {
            ASSERT_EQ(rc_held[i], rc_fresh[i]) << board_no << ":" << i;
            if (rc_fresh[i] == 1) {
                EXPECT_TRUE(same_path(held[i], fresh[i])) << board_no << ":" << i;
                EXPECT_EQ(eord_path_cost(bvf, &held[i]), eord_path_cost(bvf, &fresh[i]));
                found++;
            }
        }
    }
    // Guards against a test that passes because hardly any query has a path: there are 1800
    // queries in all.
    EXPECT_GT(found, 300);
}

TEST_F(HoldTest, ASideChangeInsideTheScopeLaysTheZonesForThatSide)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 4);
    add_unit(2, SIDE_SOV, UT_TANK, 8, 8);
    AsZocHold hold(bvf);
    // No search has run yet, so these marks come from making the hold itself.
    EXPECT_EQ(hex(8, 7).zoc, 1);  // around the Soviet tank
    EXPECT_EQ(hex(8, 3).zoc, 0);
    bvf->g.curside = SIDE_SOV;
    // Changing curside alone does not move the marks; this call has to replace them even though
    // the hold is still open.
    as_init_zoc(bvf);
    EXPECT_EQ(hex(8, 7).zoc, 0);
    EXPECT_EQ(hex(8, 3).zoc, 1);
}

TEST_F(HoldTest, ZonesAreLaidAfreshOnceTheScopeEnds)
{
    add_unit(1, SIDE_US, UT_TANK, 8, 4);
    add_unit(2, SIDE_SOV, UT_TANK, 8, 8);
    PathRec p;
    {
        AsZocHold hold(bvf);
        as_find_path(bvf, 8, 4, 8, 6, &p, 8, 0, 0);
    }
    // The board changes: the Soviet tank goes.
    hex(8, 8).unid = 0;
    // Unit 2 is moved by hand, so only a search that lays its zones again can mark (2, 3) and
    // clear (8, 7).
    hex(2, 2).unid = 2;
    as_find_path(bvf, 8, 4, 8, 6, &p, 8, 0, 0);
    EXPECT_EQ(hex(8, 7).zoc, 0);
    EXPECT_EQ(hex(2, 3).zoc, 1);
}

}  // namespace
