// The rules on the real scenarios: several turns of order-entry preparation on every
// scenario file, with the searches of the reach marking checked against the plain list
// search and the board kept sound (one unit a hex, every hex naming a unit of the list).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "fixture.h"
#include "rules/astar.h"
#include "rules/orders_start.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "state/setup.h"

namespace {

const char* const scenarios[] = {"tutor1.map", "first.map",   "tutor2.map",
                                 "small.map",  "contact.map", "charge.map",
                                 "rdf.map",    "baltic.map",  "test.map"};

void expect_board_sound(BVF* bvf, const std::string& where)
{
    const Board& b = bvf->g.brd;
    std::set<int> on_board;
    for (int r = 0; r < b.dmax; r++)
        for (int c = 0; c < b.omax; c++) {
            int id = b.hex[r][c].unid;
            if (id == 0)
                continue;
            ASSERT_GE(unl_find(&bvf->g.unl, id), 0) << where << " hex " << r << "," << c;
            ASSERT_TRUE(on_board.insert(id).second) << where << " id " << id << " twice";
        }
}

// The searches the reach marking makes for the unit on (ur, uc), each compared with the
// plain list search; the movement paths checked step by step.
void check_reach(BVF* bvf, int ur, int uc, const Unit& u, const std::string& where)
{
    int mradius = std::min(u.cmove, 20), fradius = std::min(u.range, 20);
    int radius = std::max(mradius, fradius);
    const RingTable* t = (uc & 1) ? bvf->odd : bvf->even;
    const Board& b = bvf->g.brd;
    for (int d = 1; d <= radius; d++) {
        const Ring& ring = t->ring[d];
        for (int i = 0; i < ring.dmax; i++) {
            int r = ur + ring.off[i].dr, c = uc + ring.off[i].dc;
            if (r < 0 || c < 0 || r >= b.dmax || c >= b.omax)
                continue;
            Unit* there = move_get_uni(bvf, r, c);
            if (there && there->side == u.side)
                continue;
            int dflg = there ? 1 : 0;
            int limit = there ? fradius : mradius;
            PathRec got{}, want{};
            int rw = ref_find_path(bvf, ur, uc, r, c, &want, limit, dflg);
            int rg = as_find_path(bvf, ur, uc, r, c, &got, limit, dflg, 0);
            ASSERT_EQ(rg, rw) << where << " to " << r << "," << c;
            if (rg != 1)
                continue;
            ASSERT_EQ(got.dmax, want.dmax) << where << " to " << r << "," << c;
            for (int k = 0; k < got.dmax; k++) {
                ASSERT_EQ(got.pos[k].r, want.pos[k].r) << where << " to " << r << "," << c;
                ASSERT_EQ(got.pos[k].c, want.pos[k].c) << where << " to " << r << "," << c;
            }
            if (dflg) {
                ASSERT_EQ(got.dmax - 1, d);
                continue;
            }
            for (int k = 1; k < got.dmax; k++) {
                const PathPos& a = got.pos[k - 1];
                const PathPos& p = got.pos[k];
                ASSERT_NE(move_get_dir(bvf, a.r, a.c, p.r, p.c), 0) << where;
                Unit* on = move_get_uni(bvf, p.r, p.c);
                ASSERT_TRUE(!on || on->side == u.side) << where << " enters an enemy";
                if (k < got.dmax - 1) {
                    ASSERT_EQ(b.hex[p.r][p.c].zoc, 0) << where << " goes on from a zone";
                }
            }
            ASSERT_LT(eord_path_cost(bvf, &got), PATH_BLOCKED) << where;
        }
    }
}

TEST(Scenarios, TurnsOfOrdersOnEveryScenario)
{
    RulesGame game(1, 1);
    BVF* bvf = game.bvf;
    int total_placed = 0;
    for (const char* name : scenarios) {
        std::string path = std::string(VM_SOURCE_DIR) + "/data/" + name;
        ASSERT_EQ(scnscr_setup_game(bvf, path.c_str()), 0) << path;
        int placed = 0;
        int start_units = bvf->g.unl.dmax;
        for (int turn = 1; turn <= 6; turn++) {
            bvf->g.scn.parms.turn = turn;
            for (char side : {SIDE_US, SIDE_SOV}) {
                std::string where = std::string(name) + " turn " + std::to_string(turn) + " " +
                                    side;
                eord_prepare(bvf, side);
                expect_board_sound(bvf, where);
                char enemy = side == SIDE_US ? SIDE_SOV : SIDE_US;
                for (int r = 0; r < bvf->g.brd.dmax; r++)
                    for (int c = 0; c < bvf->g.brd.omax; c++)
                        ASSERT_EQ(bvf->g.brd.hex[r][c].sgt, cos_sgt_hex(bvf, r, c, enemy, nullptr))
                            << where;
                // Due groups that still hold units found no free hex.
                const RGroupList& rl = bvf->g.scn.reinl;
                for (int i = 0; i < rl.dmax; i++) {
                    const RGroup& g = rl.g[i];
                    if (g.side != side || g.startturn < 1 || turn < g.startturn)
                        continue;
                    ASSERT_GT(g.sunl.dmax, 0) << where;
                    ASSERT_NE(bvf->g.brd.hex[g.down][g.over].unid, 0) << where;
                }
                // The reach of the side's first few movers, as the marking searches it.
                int checked = 0;
                for (int r = 0; r < bvf->g.brd.dmax && checked < 2; r++)
                    for (int c = 0; c < bvf->g.brd.omax && checked < 2; c++) {
                        Unit* u = move_get_uni(bvf, r, c);
                        if (!u || u->side != side || u->type == UT_SIGN || u->cmove == 0)
                            continue;
                        // Later turns look at units further into the list.
                        if ((r * 7 + c + turn) % 3 != 0)
                            continue;
                        check_reach(bvf, r, c, *u, where);
                        checked++;
                    }
            }
        }
        placed = bvf->g.unl.dmax - start_units;
        RecordProperty(name, placed);
        total_placed += placed;
    }
    // The scenarios bring reinforcements within their first six turns.
    EXPECT_GT(total_placed, 20);
}

}  // namespace
