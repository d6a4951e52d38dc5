// Selection and reach marks, moves, assaults and bombardments ordered by clicks on the
// order entry view of a small headless game. Battles are worked out by hand in the
// comments; the die is fixed by seeding the generator before each one.
#include <gtest/gtest.h>

#include "game/frames.h"
#include "game/summary.h"
#include "orders_fixture.h"
#include "rules/astar.h"

namespace {

bool pool_free(const BVF* bvf)
{
    for (int i = 0; i < CDMAT_MAX; i++)
        if (bvf->cdmat[i].mvcost != -1)
            return false;
    return true;
}

}  // namespace

TEST_F(OrdersTest, SelectingMarksTheReachAndASecondClickDeselects)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    EXPECT_EQ(click(5, 4), 1);
    EXPECT_EQ(bvf->g.selr, 5);
    EXPECT_EQ(bvf->g.selc, 4);
    EXPECT_EQ(bvf->g.curr, 5);
    EXPECT_EQ(bvf->g.curc, 4);
    // Clear ground costs 2 a hex: 6 points reach the three rings around the tank.
    EXPECT_EQ(path_marks(), 6 + 12 + 18);
    EXPECT_EQ(hex(5, 4).path, nullptr);

    EXPECT_EQ(click(5, 4), 1);
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_EQ(bvf->g.selc, -1);
    EXPECT_EQ(path_marks(), 0);
    EXPECT_TRUE(pool_free(bvf));

    // A unit that has fired cannot be selected; an empty hex with nothing selected does nothing.
    tank->mode = MODE_FIRED;
    EXPECT_EQ(click(5, 4), 0);
    EXPECT_EQ(click(3, 3), 0);
    EXPECT_EQ(bvf->g.selr, -1);
}

TEST_F(OrdersTest, NoMovementLeftStillMarksAttacksButNotUnsightedEnemies)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
    tank->cmove = 0;
    add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);  // adjacent
    add_unit(3, SIDE_SOV, UT_FOOTINF, 5, 7);  // 3 hexes away in the open: the tank sights it
    add_unit(4, SIDE_SOV, UT_FOOTINF, 2, 4);  // 3 hexes away in a forest, seen only from 2
    hex(2, 4).terrain = TER_FOREST;
    ASSERT_EQ(as_hex_dist(5, 4, 5, 7), 3);
    ASSERT_EQ(as_hex_dist(5, 4, 2, 4), 3);

    EXPECT_EQ(click(5, 4), 1);
    EXPECT_EQ(path_marks(), 0);
    EXPECT_EQ(hex(5, 5).canfire, 2);
    EXPECT_EQ(hex(5, 7).canfire, 1);
    EXPECT_EQ(hex(2, 4).canfire, 0);
    EXPECT_EQ(canfire_marks(1) + canfire_marks(2), 2);
    EXPECT_TRUE(pool_free(bvf));  // enemy hexes keep no path record
}

TEST_F(OrdersTest, GarrisonAndSignpostGetNoMoves)
{
    for (int type : {UT_GARRISON, UT_FOOTINF}) {
        board(12, 12);
        bvf->g.selr = bvf->g.selc = -1;
        Unit* u = add_unit(1, SIDE_US, type, 5, 4);
        u->range = 1;
        add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
        EXPECT_EQ(click(5, 4), 1);
        EXPECT_EQ(path_marks() > 0, type != UT_GARRISON) << "type " << type;
        EXPECT_EQ(hex(5, 5).canfire, 2) << "type " << type;
    }
}

TEST_F(OrdersTest, RadiiBeyondTheRingsAreCut)
{
    board(44, 44);
    Unit* u = add_unit(1, SIDE_US, UT_TANK, 20, 20);
    u->cmove = 40;
    u->range = 30;
    add_unit(2, SIDE_SOV, UT_FOOTINF, 20, 41);  // 21 hexes away: beyond the last ring
    EXPECT_EQ(click(20, 20), 1);
    // 20 movement points over clear ground: every hex within 10.
    EXPECT_EQ(path_marks(), 3 * 10 * 11);
    EXPECT_EQ(hex(20, 41).canfire, 0);
}

TEST_F(OrdersTest, MovingPassesFriendsAndTakesObjectives)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 2);
    add_unit(2, SIDE_US, UT_FOOTINF, 5, 3);
    hex(5, 3).obj = SIDE_SOV;
    hex(4, 3).terrain = TER_WATER;  // leaves (5, 3) the one way of 4 points
    ASSERT_EQ(click(5, 2), 1);
    ASSERT_NE(hex(5, 4).path, nullptr);
    EXPECT_EQ(hex(5, 4).path->mvcost, 4);

    EXPECT_EQ(click(5, 4), 1);
    EXPECT_EQ(hex(5, 2).unid, 0);
    EXPECT_EQ(hex(5, 3).unid, 2);
    EXPECT_EQ(hex(5, 4).unid, 1);
    EXPECT_EQ(hex(5, 3).obj, SIDE_US);
    EXPECT_EQ(tank->cmove, 2);
    EXPECT_EQ(tank->facing, 2);  // the last step, from an odd column to the upper right
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_EQ(bvf->g.curr, 5);
    EXPECT_EQ(bvf->g.curc, 4);
    EXPECT_EQ(path_marks(), 0);
    EXPECT_TRUE(pool_free(bvf));
    EXPECT_EQ(tank->mode, MODE_READY);  // no enemy next to it: no assault
}

TEST_F(OrdersTest, MovingIntoAZoneOfControlEndsTheMoveWithAnAssault)
{
    // Two steps of clear ground sighted by the infantry: 3 points each.
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 3);
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 6);
    ASSERT_EQ(click(5, 3), 1);
    EXPECT_EQ(hex(4, 5).canfire, 2);  // the zone of control reaches round the infantry
    ASSERT_NE(hex(5, 5).path, nullptr);
    EXPECT_EQ(hex(5, 5).canfire, 2);
    next_die(3);
    // Tank 2+3+0+3+0+1+2 = 11 against infantry 2+3+0+0+2+1+0+0 = 8: table 3, no retreat.
    EXPECT_EQ(click(5, 5), 1);
    EXPECT_EQ(hex(5, 5).unid, 1);
    EXPECT_EQ(tank->cmove, 0);
    EXPECT_EQ(tank->mode, MODE_FIRED);
    EXPECT_EQ(tank->sp, 7);
    EXPECT_EQ(tank->ef, 5);
    EXPECT_EQ(inf->sp, 9);
    EXPECT_EQ(inf->ef, 5);
    EXPECT_EQ(inf->barrage, 1);
    EXPECT_EQ(hex(5, 6).unid, 2);
    EXPECT_EQ(hex(5, 5).firing + hex(5, 6).firing, 0);
    EXPECT_EQ(tank->fire, FIRE_NORMAL);
}

TEST_F(OrdersTest, BombardingASightedEnemyByClicks)
{
    Unit* art = add_unit(1, SIDE_US, UT_ARTILLERY, 5, 2);
    Unit* inf = add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
    ASSERT_EQ(click(5, 2), 1);
    ASSERT_EQ(hex(5, 5).canfire, 1);
    EXPECT_EQ(click(5, 5), 1);
    EXPECT_EQ(inf->ef, 5);
    EXPECT_EQ(inf->sp, 9);  // the artillery had not moved
    EXPECT_EQ(inf->barrage, 1);
    EXPECT_EQ(art->mode, MODE_FIRED);
    EXPECT_EQ(art->cmove, 0);
    EXPECT_EQ(art->sp, 10);
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_EQ(bvf->g.curr, 5);
    EXPECT_EQ(bvf->g.curc, 5);
    EXPECT_EQ(path_marks(), 0);
    EXPECT_EQ(hex(5, 5).firing, 0);
    // Fired: no second order from it.
    EXPECT_EQ(click(5, 2), 0);
}

// An order that cannot be given says why on the panel's second line: the enemy beyond the
// unit's range, the enemy in range that no unit of the side sights, the hex beyond its
// movement. The reason stays for the one panel drawn after the click.
TEST_F(OrdersTest, RefusedOrdersSayWhyInThePanel)
{
    add_unit(1, SIDE_US, UT_TANK, 5, 4);      // range 3, movement 6: three hexes of clear
    add_unit(3, SIDE_SOV, UT_FOOTINF, 5, 8);  // 4 hexes away in the open, sighted
    add_unit(4, SIDE_SOV, UT_FOOTINF, 2, 4);  // 3 hexes away in a forest, seen only from 2
    hex(2, 4).terrain = TER_FOREST;
    ASSERT_EQ(as_hex_dist(5, 4, 5, 8), 4);
    ASSERT_EQ(as_hex_dist(5, 4, 2, 4), 3);
    ASSERT_EQ(as_hex_dist(5, 4, 5, 0), 4);
    const struct {
        const char* what;
        int r, c;
        const char* why;
    } cases[] = {
        {"enemy beyond the range", 5, 8, "Out of range"},
        {"enemy in range, not sighted", 2, 4, "Not sighted by your units"},
        {"empty hex beyond the movement", 5, 0, "Cannot reach"},
    };
    Graphics* g = gfx_on_window(win);
    for (const auto& k : cases) {
        ASSERT_EQ(click(5, 4), 1) << k.what;  // selected
        ASSERT_EQ(bvf->g.selr, 5);
        EXPECT_EQ(click(k.r, k.c), 0) << k.what;
        bvf->hovr = bvf->hovc = -2;
        eord_sum_panel(win, g, -1, -1);
        EXPECT_STREQ(sum_panel_line(2), k.why) << k.what;
        // The next panel is the hex summary again.
        bvf->hovr = bvf->hovc = -2;
        eord_sum_panel(win, g, -1, -1);
        EXPECT_STREQ(sum_panel_line(2), "    ") << k.what;
        ASSERT_EQ(click(5, 4), 1);  // deselected
    }
    gfx_delete(g);
}

// Units that arrived at the start of the side's orders are counted on the panel and framed
// until the frames are taken away; a signpost or a unit of the other side is not.
TEST_F(OrdersTest, ArrivingReinforcementsAreAnnouncedAndFramed)
{
    add_unit(1, SIDE_US, UT_TANK, 5, 4);
    const int before = bvf->g.unl.dmax;
    add_unit(2, SIDE_US, UT_FOOTINF, 6, 6);
    add_unit(3, SIDE_US, UT_SIGN, 7, 7);
    add_unit(4, SIDE_SOV, UT_FOOTINF, 2, 2);
    bvf->g.curside = SIDE_US;
    eord_mark_rein(bvf, before);
    EXPECT_EQ(eord_rein_count(), 1);
    EXPECT_EQ(eord_framed(6, 6), 0);  // not before the person's orders begin
    eord_announce_rein(win);
    EXPECT_STREQ(sum_panel_line(1), "Reinforcements: 1 unit has arrived (framed on the map)");
    EXPECT_EQ(eord_framed(6, 6), 1);
    EXPECT_EQ(eord_framed(7, 7), 0);
    EXPECT_EQ(eord_framed(2, 2), 0);
    EXPECT_EQ(eord_framed(5, 4), 0);
    eord_clear_frames(win);
    EXPECT_EQ(eord_framed(6, 6), 0);
}
