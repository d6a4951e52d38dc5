// Every scenario played by clicks for its first turns: each unit of the side on the move
// is selected and then assaults or bombards a marked enemy, or moves to the reachable hex
// nearest an enemy. After every order the board must still hold each unit once, on one
// hex, and nothing of the order may be left behind (marks, blasts, fire frames).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/move_click.h"
#include "orders_fixture.h"
#include "rules/astar.h"
#include "rules/move.h"
#include "rules/orders_start.h"
#include "rules/sight.h"
#include "state/setup.h"

namespace fs = std::filesystem;

namespace {

// The parameter is the scenario's file name. The lists and counters below belong to one scenario's
// run.
class Autoplay : public OrdersTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Ids standing on the board; a duplicate fails the test.
    std::set<int> on_board()
    {
        std::set<int> ids;
        for (int r = 0; r < bvf->g.brd.dmax; r++)
            for (int c = 0; c < bvf->g.brd.omax; c++) {
                int id = hex(r, c).unid;
                if (id == 0)
                    continue;
                // insert reports false for an id already in the set, which means that the unit
                // stands on a second hex.
                EXPECT_TRUE(ids.insert(id).second) << "unit " << id << " on two hexes";
                EXPECT_NE(move_get_uni(bvf, r, c), nullptr) << "hex " << r << "," << c;
            }
        return ids;
    }

    // Compares the ids on the board before and after one order. An order may remove units but
    // never add one, and a removed id must also be gone from the unit list.
    void check_after_order(const std::set<int>& before, const char* what)
    {
        std::set<int> after = on_board();
        for (int id : after)
            EXPECT_TRUE(before.count(id)) << what << ": unit " << id << " appeared";
        for (int id : before)
            if (!after.count(id)) {
                // Gone from the board only by death, which leaves its entry with id -1.
                EXPECT_LT(unl_find(&bvf->g.unl, id), 0) << what << ": unit " << id << " lost";
            }
        // Goes through the whole list, dead entries included, so a unit killed by the order must
        // not be left with a negative value or a fire frame either.
        for (int i = 0; i < bvf->g.unl.dmax; i++) {
            const Unit& u = bvf->g.unl.u[i];
            EXPECT_GE(u.sp, 0);
            EXPECT_GE(u.ef, 0);
            EXPECT_GE(u.cmove, 0);
            EXPECT_EQ(u.fire, FIRE_NORMAL);
        }
        EXPECT_EQ(path_marks(), 0) << what;
        for (int r = 0; r < bvf->g.brd.dmax; r++)
            for (int c = 0; c < bvf->g.brd.omax; c++)
                EXPECT_EQ(hex(r, c).firing, 0) << what;
    }

    int enemy_dist(int r, int c)
    {
        // With no enemy left the result equals the starting best in order(), and since a hex must
        // score strictly lower, no move is chosen.
        int best = 1 << 30;
        for (const auto& [er, ec] : enemies)
            best = std::min(best, as_hex_dist(r, c, er, ec));
        return best;
    }

    // One order for the unit on (r, c); counts what was done.
    void order(int r, int c)
    {
        cos_sgt_brd(bvf);
        move_sel_unit(win, r, c);
        // The list is built afresh for each order, because the order before may have moved or
        // killed units.
        enemies.clear();
        for (int er = 0; er < bvf->g.brd.dmax; er++)
            for (int ec = 0; ec < bvf->g.brd.omax; ec++) {
                Unit* e = move_get_uni(bvf, er, ec);
                if (e && e->side != bvf->g.curside && e->type != UT_SIGN)
                    enemies.push_back({er, ec});
            }
        int tr = -1, tc = -1, best = 1 << 30, gr, gc;
        for (int hr = 0; hr < bvf->g.brd.dmax; hr++)
            for (int hc = 0; hc < bvf->g.brd.omax; hc++) {
                const BoardHex& h = hex(hr, hc);
                if (!cell_of(hr, hc, &gr, &gc))
                    continue;
                Unit* t = move_get_uni(bvf, hr, hc);
                int score;
                if (t && t->side != bvf->g.curside && h.canfire)
                    score = -1;  // an attack first
                else if (!t && h.path)
                    score = enemy_dist(hr, hc);
                else
                    continue;
                if (score < best) {
                    best = score;
                    tr = hr;
                    tc = hc;
                }
            }
        if (tr < 0) {
            // With nothing to attack and nowhere to go, a click on the unit's own hex drops the
            // selection, so the next unit starts without one.
            EXPECT_EQ(click(r, c), 1);  // deselect
            return;
        }
        const std::set<int> before = on_board();
        // best is below zero only when the chosen hex holds an enemy that can be attacked.
        const bool attack = best < 0;
        EXPECT_EQ(click(tr, tc), 1);
        attacks += attack;
        moves += !attack;
        EXPECT_EQ(bvf->g.selr, -1);
        check_after_order(before, attack ? "attack" : "move");
    }

    std::vector<std::pair<int, int>> enemies;
    int attacks = 0, moves = 0;
};

}  // namespace

TEST_P(Autoplay, FirstTurnsByClicks)
{
    const fs::path file = fs::path(VM_RUN_DIR) / GetParam();
    // A scenario file that is not in the run folder skips its case instead of failing it.
    if (!fs::exists(file))
        GTEST_SKIP() << file;
    ASSERT_EQ(scnscr_setup_game(bvf, file.c_str()), 0);
    bvf->g.curr = bvf->g.curc = 5;
    // A scenario of three turns plays three, and a longer one stops after four.
    const int turns = std::min(bvf->g.scn.parms.end, 4);
    for (int turn = 1; turn <= turns; turn++) {
        for (char side : {SIDE_US, SIDE_SOV}) {
            // No turn driver runs here. The state and the side's units are prepared by hand, and
            // only the orders of each side are played.
            bvf->st = side == SIDE_US ? ST_US_ORDERS : ST_SOV_ORDERS;
            eord_prepare(bvf, side);
            for (int i = 0; i < bvf->g.unl.dmax; i++) {
                const Unit& u = bvf->g.unl.u[i];
                if (u.id < 1 || u.side != side || u.type == UT_SIGN || u.mode == MODE_FIRED)
                    continue;
                for (int r = 0; r < bvf->g.brd.dmax; r++)
                    for (int c = 0; c < bvf->g.brd.omax; c++)
                        if (hex(r, c).unid == u.id && u.mode != MODE_FIRED) {
                            order(r, c);
                            // Throws both loops past their ends. A unit that moved to a hex
                            // further along the scan would otherwise be found again and given a
                            // second order.
                            r = c = 1 << 20;
                        }
                // Stops at the first broken order, since later ones would run on a damaged board
                // and bury the cause.
                if (HasFailure())
                    return;
            }
        }
    }
    // Every scenario must give at least one move. Attacks are only recorded, so a scenario without
    // any still passes.
    EXPECT_GT(moves, 0);
    RecordProperty("attacks", attacks);
    RecordProperty("moves", moves);
}

INSTANTIATE_TEST_SUITE_P(Orders, Autoplay,
                         ::testing::Values("tutor1.map", "first.map", "tutor2.map", "small.map",
                                           "contact.map", "charge.map", "rdf.map", "baltic.map",
                                           "test.map"),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the ending is cut off:
                             // "tutor1.map" becomes "tutor1".
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });
